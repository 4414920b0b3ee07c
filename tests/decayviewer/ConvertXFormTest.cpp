#include "ConvertXForm.h"

#include "DecayFixtures.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QtTest>

#include <fstream>
#include <iterator>

using namespace kam;
using namespace kam::testing_fixtures;

namespace {

using S = TConverterStep;
constexpr S Steps[] = {S::Index, S::Spectra, S::Beta, S::Auger, S::Neutrons};
constexpr const char* Sources[] = {"velt-07.ndx", "velt-07.rad", "velt-07.bet", "velt-07.ack",
                                   "velt-07.nsf"};

std::string Bytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A scratch folder holding the demonstration sources, and the index when asked.
class Scratch {
public:
    explicit Scratch(bool withIndex) {
        FPath = std::filesystem::path(
            QDir::temp()
                .filePath(QStringLiteral("kam_convertx_%1").arg(QCoreApplication::applicationPid()))
                .toStdString());
        std::filesystem::remove_all(FPath);
        std::filesystem::create_directories(FPath);
        const std::filesystem::path shipped = KAM_DATA_FOLDER;
        for (const char* source : Sources)
            std::filesystem::copy_file(shipped / source, FPath / source);
        if (withIndex)
            std::filesystem::copy_file(shipped / IndexFileName, FPath / IndexFileName);
    }
    ~Scratch() {
        std::error_code ignored;
        std::filesystem::remove_all(FPath, ignored);
    }
    const std::filesystem::path& Path() const { return FPath; }

private:
    std::filesystem::path FPath;
};

QByteArray ReadAll(const std::filesystem::path& path) {
    QFile file(QString::fromStdString(path.string()));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

class ConvertXFormTest : public QObject {
    Q_OBJECT

private slots:
    void startsWithEveryKindTickedAndItsTexts() {
        const Scratch scratch(true);
        TRNXindex index;
        index.LoadRNXIndex(scratch.Path().string(), false);
        TConvertXForm form(index, scratch.Path());
        QCOMPARE(form.windowTitle(), QStringLiteral("Converter"));
        for (std::size_t s = 0; s < std::size(Steps); ++s) {
            QVERIFY(form.KindBox(Steps[s])->isChecked());
            QCOMPARE(form.SourceEdit(Steps[s])->text(), QString::fromLatin1(Sources[s]));
            QCOMPARE(form.TargetLabel(Steps[s])->text(), QString::fromLatin1(ConverterTargets[s]));
            QVERIFY(!form.ImageResult(Steps[s]));
        }
        QCOMPARE(form.KindBox(S::Beta)->text(), QStringLiteral("Beta-spectra"));
        QVERIFY(form.BackupBox()->isChecked());
        QCOMPARE(form.BackupBox()->text(), QStringLiteral("Create backup copy"));
        QCOMPARE(form.StartButton()->text(), QStringLiteral("&Start converting"));
        QCOMPARE(form.CloseButton()->text(), QStringLiteral("&Close converter"));
        QCOMPARE(form.ExitButton()->text(), QStringLiteral("E&xit from program"));
        QVERIFY(form.AdvancedButton()->isEnabled());
        QVERIFY(form.ListShown());
        QCOMPARE(form.height(), TConvertXForm::HeightWithList);
        QCOMPARE(form.List()->count(), index.RecordCount());
        QCOMPARE(form.List()->item(0)->checkState(), Qt::Checked);
        QVERIFY(form.ProgressBar()->isHidden());
        QStringList menu;
        for (QAction* action : form.ListMenu()->actions())
            menu << (action->isSeparator() ? QStringLiteral("-") : action->text());
        QCOMPARE(menu, (QStringList{"Check all", "Uncheck all", "-", "Read from file..."}));
        form.AdvancedButton()->click();
        QVERIFY(!form.ListShown());
        QCOMPARE(form.height(), TConvertXForm::HeightWithoutList);
    }

    void enablingRulesWithoutAnIndex() {
        const Scratch scratch(false);
        TRNXindex index;
        TConvertXForm form(index, scratch.Path());
        QVERIFY(!form.AdvancedButton()->isEnabled());
        QVERIFY(!form.ListShown());
        QCOMPARE(form.height(), TConvertXForm::HeightWithoutList);
        // The index cannot be left out while the folder has none.
        form.KindBox(S::Index)->setChecked(false);
        QVERIFY(form.KindBox(S::Index)->isChecked());
        form.KindBox(S::Spectra)->setChecked(false);
        QVERIFY(!form.SourceEdit(S::Spectra)->isEnabled());
        QVERIFY(!form.TargetLabel(S::Spectra)->isEnabled());
        QVERIFY(form.StartButton()->isEnabled());
        // "Close" does nothing without the index, the lines and the beta spectra.
        form.show();
        form.CloseButton()->click();
        QVERIFY(form.isVisible());
        QCOMPARE(form.result(), 0);
        form.ExitButton()->click();
        QCOMPARE(form.result(), TConvertXForm::AbortResult);
    }

    void startIsDisabledWithNoKindTicked() {
        const Scratch scratch(true);
        TRNXindex index;
        index.LoadRNXIndex(scratch.Path().string(), false);
        TConvertXForm form(index, scratch.Path());
        for (S step : Steps)
            form.KindBox(step)->setChecked(false);
        QVERIFY(!form.StartButton()->isEnabled());
        form.KindBox(S::Auger)->setChecked(true);
        QVERIFY(form.StartButton()->isEnabled());
    }

    void convertingTheDemonstrationSourcesReproducesTheShippedFiles() {
        RecordingSink sink;
        const Scratch scratch(true);
        TRNXindex index;
        index.LoadRNXIndex(scratch.Path().string(), false);
        TConvertXForm form(index, scratch.Path());
        form.show();
        form.StartButton()->click();
        QVERIFY2(sink.Messages.empty(),
                 sink.Messages.empty() ? "" : sink.Messages.front().Text.c_str());
        const std::filesystem::path shipped = KAM_DATA_FOLDER;
        for (std::size_t s = 0; s < std::size(Steps); ++s) {
            QCOMPARE(form.ImageResult(Steps[s]), std::optional<bool>(true));
            QVERIFY(form.ResultImage(Steps[s])->isVisible());
            QVERIFY2(Bytes(scratch.Path() / ConverterTargets[s]) ==
                         Bytes(shipped / ConverterTargets[s]),
                     ConverterTargets[s]);
        }
        // The old index was kept as a backup.
        QVERIFY(std::filesystem::exists(scratch.Path() / "Index.bak"));
        QVERIFY(form.Converted());
        QVERIFY(form.RefreshSelector());
        QVERIFY(form.LastProgress() > 0);
        QVERIFY(form.ProgressBar()->isHidden());
        QVERIFY(form.StartButton()->isEnabled());
        form.CloseButton()->click();
        QCOMPARE(form.result(), int(QDialog::Accepted));
    }

    void aFailedStepAsksBeforeTheNextOne() {
        RecordingSink sink;
        sink.Answer = MessageAnswer::No;
        const Scratch scratch(true);
        std::filesystem::remove(scratch.Path() / "velt-07.rad");
        TRNXindex index;
        index.LoadRNXIndex(scratch.Path().string(), false);
        const QByteArray indexBefore = ReadAll(scratch.Path() / IndexFileName);
        TConvertXForm form(index, scratch.Path());
        form.StartButton()->click();
        QCOMPARE(ReadAll(scratch.Path() / IndexFileName), indexBefore);
        QCOMPARE(form.ImageResult(S::Index), std::optional<bool>(true));
        QCOMPARE(form.ImageResult(S::Spectra), std::optional<bool>(false));
        QVERIFY(!form.ImageResult(S::Beta));
        QVERIFY(!form.ResultImage(S::Beta)->isVisible());
        QVERIFY(form.LastResult().Stopped);
        QCOMPARE(sink.Messages.size(), std::size_t(2));
        QCOMPARE(sink.Messages[0].Text,
                 std::string("Error during converting of file 'velt-07.rad'.\nContinue ?"));
        QCOMPARE(sink.Messages[0].Buttons, MessageButtons::YesNo);
        // The index step succeeded, but nothing of a failed conversion replaces a file.
        QCOMPARE(sink.Messages[1].Text, NothingReplacedText(scratch.Path()));
        QVERIFY(!form.Converted());
    }

    void theListIsTickedByMenuAndFromAFile() {
        const Scratch scratch(true);
        TRNXindex index;
        index.LoadRNXIndex(scratch.Path().string(), false);
        TConvertXForm form(index, scratch.Path());
        form.ListMenu()->actions()[1]->trigger(); // Uncheck all
        for (int i = 0; i < form.List()->count(); ++i)
            QCOMPARE(form.List()->item(i)->checkState(), Qt::Unchecked);
        const auto file = scratch.Path() / "names.txt";
        std::ofstream(file) << "Cs-137\nCo-60\nNo-such\n";
        form.ChooseNamesFile = [&] { return QString::fromStdString(file.string()); };
        form.ListMenu()->actions()[3]->trigger(); // Read from file...
        QStringList ticked;
        for (int i = 0; i < form.List()->count(); ++i)
            if (form.List()->item(i)->checkState() == Qt::Checked)
                ticked << form.List()->item(i)->text();
        ticked.sort();
        QCOMPARE(ticked, (QStringList{"Co-60", "Cs-137"}));
        form.ListMenu()->actions()[0]->trigger(); // Check all
        for (int i = 0; i < form.List()->count(); ++i)
            QCOMPARE(form.List()->item(i)->checkState(), Qt::Checked);
    }

    void onlyTheTickedRadionuclidesGetSpectra() {
        RecordingSink sink;
        const Scratch scratch(true);
        TRNXindex index;
        index.LoadRNXIndex(scratch.Path().string(), false);
        TConvertXForm form(index, scratch.Path());
        form.CheckAll(false);
        form.List()
            ->findItems(QStringLiteral("Co-60"), Qt::MatchExactly)
            .front()
            ->setCheckState(Qt::Checked);
        form.BackupBox()->setChecked(false);
        form.StartButton()->click();
        QCOMPARE(form.ImageResult(S::Spectra), std::optional<bool>(true));
        TRNXindex written;
        written.LoadRNXIndex(scratch.Path().string(), false);
        QVERIFY(written.FindRNX("Co-60")->NLines > 0);
        QCOMPARE(int(written.FindRNX("Cs-137")->NLines), 0);
        QVERIFY(!std::filesystem::exists(scratch.Path() / "Index.bak"));
    }
};

QTEST_MAIN(ConvertXFormTest)
#include "ConvertXFormTest.moc"
