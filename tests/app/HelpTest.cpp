#include "help/ChmHelpFile.h"
#include "help/HelpWindow.h"

#include <QDir>
#include <QTest>
#include <QTreeWidget>

using namespace kam;

namespace {
const std::filesystem::path HelpFile =
    std::filesystem::path(KAM_DATA_FOLDER) / "KAMDataViewerHelp.chm";
}

class HelpTest : public QObject {
    Q_OBJECT
private slots:
    void topicNumbersMapToPages_data();
    void topicNumbersMapToPages();
    void locatorsNamePageAndAnchor();
    void contentsListTheTopics();
    void windowShowsATopicAtItsAnchor();
    void linksInsideTheFileAreFollowed();
    void aMissingFileIsNoCrash();
    void clickedLinksStayInTheHelpOrGoOut();
};

void HelpTest::topicNumbersMapToPages_data() {
    QTest::addColumn<int>("topic");
    QTest::addColumn<QString>("path");
    QTest::newRow("legal notice") << 1002 << "/HTML/LegalNotice.htm";
    QTest::newRow("radionuclides") << 1003 << "/HTML/Radionuclides.htm";
    QTest::newRow("materials") << 1004 << "/HTML/Materials.htm";
    QTest::newRow("dose per content") << 1005 << "/HTML/DosePerContent.htm";
    QTest::newRow("key terms") << 1006 << "/HTML/KeyTerms.htm";
    QTest::newRow("main window") << 1007 << "/HTML/MainWindow.htm";
    QTest::newRow("dose per intake") << 1008 << "/HTML/DosePerIntake.htm";
    QTest::newRow("task group") << 1009 << "/HTML/ZOTTaskGroup.htm";
    QTest::newRow("add radionuclides") << 1010 << "/HTML/AddRadionuclides.htm";
    QTest::newRow("radon") << 1011 << "/HTML/Radon.htm";
}

void HelpTest::topicNumbersMapToPages() {
    QFETCH(int, topic);
    QFETCH(QString, path);
    const TChmHelpFile file(HelpFile);
    QVERIFY(file.IsOpen());
    const auto found = file.TopicPath(topic);
    QVERIFY(found.has_value());
    QCOMPARE(QString::fromStdString(*found), path);
    QVERIFY(!file.TopicPath(4711).has_value());
}

void HelpTest::locatorsNamePageAndAnchor() {
    const auto amad = TChmHelpFile::ParseTopicLocator("::HTML\\KeyTerms.htm#b_AMAD");
    QCOMPARE(QString::fromStdString(amad.Path), QString("/HTML/KeyTerms.htm"));
    QCOMPARE(QString::fromStdString(amad.Anchor), QString("b_AMAD"));
    const auto withFile = TChmHelpFile::ParseTopicLocator(
        "C:\\Viewer\\KAMDataViewerHelp.chm::HTML\\DPUM.htm#b_DispData");
    QCOMPARE(QString::fromStdString(withFile.Path), QString("/HTML/DPUM.htm"));
    QCOMPARE(QString::fromStdString(withFile.Anchor), QString("b_DispData"));
}

void HelpTest::contentsListTheTopics() {
    const TChmHelpFile file(HelpFile);
    const auto contents = file.Contents();
    QVERIFY(contents.size() >= 10);
    QCOMPARE(QString::fromStdString(contents.front().Path), QString("/HTML/Contents.htm"));
    bool nested = false;
    for (const auto& entry : contents) {
        QVERIFY2(file.HasObject(entry.Path), entry.Path.c_str());
        nested |= entry.Level > 0;
    }
    QVERIFY(nested);
    QCOMPARE(QString::fromStdString(file.DefaultTopic()), QString("/HTML/Contents.htm"));
}

void HelpTest::windowShowsATopicAtItsAnchor() {
    THelpWindow window;
    QVERIFY(window.Open(HelpFile));
    QVERIFY(window.ShowLocator("::HTML\\KeyTerms.htm#b_AMAD"));
    QCOMPARE(window.Browser()->source().path(), QString("/HTML/KeyTerms.htm"));
    QCOMPARE(window.Browser()->source().fragment(), QString("b_AMAD"));
    QVERIFY(window.Browser()->toPlainText().contains("activity median aerodynamic diameter"));
    QVERIFY(window.ShowTopic(1006));
    QVERIFY(window.Browser()->toPlainText().contains("Key terms"));
    QVERIFY(!window.ShowLocator("::HTML\\Nowhere.htm"));
}

void HelpTest::linksInsideTheFileAreFollowed() {
    THelpWindow window;
    QVERIFY(window.Open(HelpFile));
    QVERIFY(window.ShowContents());
    window.Browser()->setSource(window.Browser()->source().resolved(QUrl("Radon.htm")));
    QVERIFY(window.Browser()->toPlainText().contains("thoron"));
}

void HelpTest::aMissingFileIsNoCrash() {
    THelpWindow window;
    QVERIFY(!window.Open("/no/such/help.chm"));
    QVERIFY(!window.ShowTopic(1006));
    QVERIFY(!window.ShowContents());
    const TChmHelpFile file("/no/such/help.chm");
    QVERIFY(!file.ReadObject("/HTML/KeyTerms.htm"));
    QVERIFY(file.Contents().empty());
}

void HelpTest::clickedLinksStayInTheHelpOrGoOut() {
    THelpWindow window;
    QVERIFY(window.Open(HelpFile));
    QVERIFY(window.ShowContents());
    QList<QUrl> external;
    window.Browser()->OpenExternal = [&external](const QUrl& url) { external << url; };
    emit window.Browser()->anchorClicked(QUrl("Radon.htm"));
    QCOMPARE(window.Browser()->source().path(), QString("/HTML/Radon.htm"));
    QVERIFY(window.Browser()->toPlainText().contains("thoron"));
    auto* contents = window.findChild<QTreeWidget*>();
    QVERIFY(contents && contents->currentItem());
    QCOMPARE(contents->currentItem()->data(0, Qt::UserRole).toString(), QString("/HTML/Radon.htm"));
    // A picture of the window after the link, to look at.
    window.resize(900, 600);
    QDir().mkpath(KAM_APP_PICTURES);
    QVERIFY(window.grab().save(KAM_APP_PICTURES "/help-after-link.png"));
    emit window.Browser()->anchorClicked(QUrl("KeyTerms.htm#b_AMAD"));
    QCOMPARE(window.Browser()->source().path(), QString("/HTML/KeyTerms.htm"));
    QVERIFY(external.isEmpty());
    emit window.Browser()->anchorClicked(QUrl("https://example.org/page"));
    QCOMPARE(external, QList<QUrl>{QUrl("https://example.org/page")});
    QCOMPARE(window.Browser()->source().path(), QString("/HTML/KeyTerms.htm"));
}

QTEST_MAIN(HelpTest)
#include "HelpTest.moc"
