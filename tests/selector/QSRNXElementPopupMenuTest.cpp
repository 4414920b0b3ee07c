#include "QSRNXElementPopupMenu.h"
#include "SelectorFixtures.h"

#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QSignalSpy>
#include <QTest>

using namespace kam;
using namespace kam::testing_fixtures;
using E = TRNXElement;

Q_DECLARE_METATYPE(kam::TRNXElement)

class QSRNXElementPopupMenuTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cellTable_data();
    void cellTable();
    void enabledSets();
    void currentMovesWhenNoLongerEnabled();
    void changesDiscardTheBuiltPopup();
    void cellColours();
    void highlightShowsTheElementName();
    void keyboardMovesAndChooses();

private:
    QRgb Pixel(TQSRNXElementPopupMenu& popup, TRNXElement element, QPoint offset = {5, 5});
    TRNXindex index;
};

void QSRNXElementPopupMenuTest::initTestCase() {
    qRegisterMetaType<kam::TRNXElement>();
    index.ReadRecords(IndexBytes(SelectorNodes()));
}

void QSRNXElementPopupMenuTest::cellTable_data() {
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("symbol");
    QTest::newRow("H") << 0 << 0 << "H";
    QTest::newRow("blank after H") << 0 << 1 << "";
    QTest::newRow("He") << 0 << 7 << "He";
    QTest::newRow("Ni") << 3 << 9 << "Ni";
    QTest::newRow("La") << 7 << 2 << "La";
    QTest::newRow("Db") << 9 << 4 << "Db";
    QTest::newRow("separator") << 10 << 0 << "";
    QTest::newRow("Ce") << 11 << 0 << "Ce";
    QTest::newRow("Lu") << 12 << 6 << "Lu";
    QTest::newRow("second separator") << 13 << 3 << "";
    QTest::newRow("Th") << 14 << 0 << "Th";
    QTest::newRow("Lr") << 15 << 6 << "Lr";
    QTest::newRow("blank after Lr") << 15 << 7 << "";
}

void QSRNXElementPopupMenuTest::cellTable() {
    QFETCH(int, row);
    QFETCH(int, column);
    QFETCH(QString, symbol);
    const TRNXElement element = TQSRNXElementPopupMenu::CellElement(row, column);
    QCOMPARE(element == E::_NoRNXElement
                 ? QString()
                 : QString::fromStdString(std::string(ElementSymbol(element))),
             symbol);
    QCOMPARE(TQSRNXElementPopupMenu::IsSeparatorRow(row), row == 10 || row == 13);
    // Every element of the table appears exactly once: 105 cells.
    int cells = 0;
    for (int r = 0; r < TQSRNXElementPopupMenu::Rows; ++r)
        for (int c = 0; c < TQSRNXElementPopupMenu::Columns; ++c)
            cells += TQSRNXElementPopupMenu::CellElement(r, c) != E::_NoRNXElement;
    QCOMPARE(cells, 105);
}

void QSRNXElementPopupMenuTest::enabledSets() {
    TQSRNXElementPopupMenu popup(&index);
    QVERIFY(popup.IsElementEnabled(E::_Pu));
    TQSRNXElementFilter filter;
    filter.EnableElementType = TQSRNXEnableElementType::eeElementsInRNXBase;
    popup.SetElementFilter(filter);
    QVERIFY(popup.IsElementEnabled(E::_Xe));
    QVERIFY(!popup.IsElementEnabled(E::_Pu));
    filter.EnableElementType = TQSRNXEnableElementType::eeCustom;
    filter.CustomSet.Include(E::_Pu);
    popup.SetElementFilter(filter);
    QVERIFY(popup.IsElementEnabled(E::_Pu));
    QVERIFY(!popup.IsElementEnabled(E::_Xe));
}

void QSRNXElementPopupMenuTest::currentMovesWhenNoLongerEnabled() {
    TQSRNXElementPopupMenu popup(&index);
    popup.SetCurrentElement(E::_Xe);
    TQSRNXElementFilter filter;
    filter.EnableElementType = TQSRNXEnableElementType::eeCustom;
    filter.CustomSet.Include(E::_U);
    filter.CustomSet.Include(E::_Co);
    filter.CustomSet.Include(E::_Md); // beyond the first 100
    popup.SetElementFilter(filter);
    QCOMPARE(popup.CurrentElement(), E::_Co);
    filter.CustomSet.Include(E::_Xe);
    popup.SetCurrentElement(E::_Xe);
    popup.SetElementFilter(filter);
    QCOMPARE(popup.CurrentElement(), E::_Xe);
}

void QSRNXElementPopupMenuTest::changesDiscardTheBuiltPopup() {
    TQSRNXElementPopupMenu popup(&index);
    popup.Popup(QPoint(0, 0));
    popup.hide();
    popup.Popup(QPoint(0, 0));
    popup.hide();
    QCOMPARE(popup.BuildCount(), 1);
    popup.SetLanguage(TQSLanguage::l_Russian);
    popup.Popup(QPoint(0, 0));
    popup.hide();
    QCOMPARE(popup.BuildCount(), 2);
    TQSRNXElementFilter filter;
    filter.EnableElementType = TQSRNXEnableElementType::eeElementsInRNXBase;
    popup.SetElementFilter(filter);
    popup.Popup(QPoint(0, 0));
    popup.hide();
    QCOMPARE(popup.BuildCount(), 3);
}

QRgb QSRNXElementPopupMenuTest::Pixel(TQSRNXElementPopupMenu& popup, TRNXElement element,
                                      QPoint offset) {
    QImage image(popup.sizeHint(), QImage::Format_RGB32);
    QPainter painter(&image);
    popup.Draw(painter);
    painter.end();
    return image.pixel(popup.ElementRect(element).topLeft() + offset);
}

void QSRNXElementPopupMenuTest::cellColours() {
    TQSRNXElementGroups groups;
    TQSRNXElementPopupMenu popup(&index);
    popup.SetElementGroups(&groups);
    TQSRNXElementFilter filter;
    filter.EnableElementType = TQSRNXEnableElementType::eeElementsInRNXBase;
    popup.SetElementFilter(filter);
    popup.SetCurrentElement(E::_Co);
    // Plain enabled cell: its group colour (0x00BBGGRR).
    QCOMPARE(Pixel(popup, E::_Xe), qRgb(0xFF, 0x99, 0xCC));
    // The current cell and the highlighted one: lightened to (3c + 255) / 4.
    QCOMPARE(Pixel(popup, E::_Co),
             qRgb((3 * 0x99 + 255) / 4, (3 * 0xCC + 255) / 4, (3 * 0x00 + 255) / 4));
    popup.SetHighlightedElement(E::_Cs);
    QCOMPARE(Pixel(popup, E::_Cs), qRgb(255, (3 * 0xCC + 255) / 4, (3 * 0x99 + 255) / 4));
    // The current cell's sunken frame is dark at the top left.
    QVERIFY(qGray(Pixel(popup, E::_Co, {0, 0})) < qGray(Pixel(popup, E::_Co, {5, 5})));
    // A disabled cell is button-face.
    QCOMPARE(QColor(Pixel(popup, E::_Pu, {1, 1})), popup.palette().color(QPalette::Button));
    groups.SetColor(TQSRNXElementGroups::NobleGasses, 0x00000080);
    QCOMPARE(Pixel(popup, E::_Xe), qRgb(0x80, 0, 0));
}

void QSRNXElementPopupMenuTest::highlightShowsTheElementName() {
    TQSRNXElementPopupMenu popup(&index);
    popup.SetLanguage(TQSLanguage::l_Ukrainian);
    popup.Popup(QPoint(50, 300));
    QVERIFY(QTest::qWaitForWindowExposed(&popup));
    QTest::mouseMove(&popup, popup.ElementRect(E::_Fe).center());
    QCOMPARE(popup.HighlightedElement(), E::_Fe);
    QLabel* hint = popup.HintWindow();
    QVERIFY(hint);
    QCOMPARE(hint->text(), QStringLiteral("Залiзо"));
    QVERIFY(hint->maximumWidth() <= 200);
    const QRect cell = popup.ElementRect(E::_Fe);
    const QPoint cellTop = popup.mapToGlobal(QPoint(cell.center().x(), cell.top()));
    // Where the hint window was put (a window system may add its frame around it).
    const QPoint placed = hint->pos();
    QVERIFY(placed.y() + hint->height() < cellTop.y());
    QVERIFY(qAbs(placed.x() + hint->width() / 2 - cellTop.x()) <= 1);
    QTest::mouseMove(&popup, popup.CellRect(0, 3).center()); // a blank cell
    QCOMPARE(popup.HighlightedElement(), E::_NoRNXElement);
    QCOMPARE(popup.HintWindow(), nullptr);
    popup.hide();
}

void QSRNXElementPopupMenuTest::keyboardMovesAndChooses() {
    TQSRNXElementPopupMenu popup(&index);
    TQSRNXElementFilter filter;
    filter.EnableElementType = TQSRNXEnableElementType::eeElementsInRNXBase;
    popup.SetElementFilter(filter);
    popup.SetCurrentElement(E::_H);
    QSignalSpy chosen(&popup, &TQSRNXElementPopupMenu::OnChoiceElement);
    popup.Popup(QPoint(0, 0));
    // Down from H steps over the cells of elements without records (Li to Ag) to Cs.
    QTest::keyClick(&popup, Qt::Key_Down);
    QCOMPARE(popup.HighlightedElement(), E::_Cs);
    QTest::keyClick(&popup, Qt::Key_Right);
    // Nothing else enabled in its row.
    QCOMPARE(popup.HighlightedElement(), E::_Cs);
    QTest::keyClick(&popup, Qt::Key_Up);
    QCOMPARE(popup.HighlightedElement(), E::_H);
    QTest::keyClick(&popup, Qt::Key_Return);
    QCOMPARE(chosen.count(), 1);
    QCOMPARE(chosen.at(0).at(0).value<kam::TRNXElement>(), E::_H);
    QVERIFY(!popup.isVisible());
}

QTEST_MAIN(QSRNXElementPopupMenuTest)
#include "QSRNXElementPopupMenuTest.moc"
