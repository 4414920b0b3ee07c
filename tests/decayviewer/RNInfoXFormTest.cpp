#include "RNInfoXForm.h"
#include "SpectrumView.h"

#include "BuiltInDecayData.h"
#include "ConvertXForm.h"
#include "DecayFixtures.h"
#include "DemoDecayIndex.h"
#include "KamdataRunner.h"
#include "QSRNXDecayChainControl.h"
#include "QSRNXPanel.h"
#include "grid/QSStringGrid.h"
#include "inputs/QSHeaderPanel.h"
#include "inputs/QSSplitter.h"
#include "nuclides/RNXPreference.h"
#include "text/MarkupLabel.h"

#include <QAction>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTabWidget>
#include <QtTest>

#include <fstream>

using namespace kam;
using namespace kam::testing_fixtures;

namespace {

std::string Cells(const TQSStringGrid& grid, int row) {
    std::string text;
    for (int col = 0; col < grid.Model().ColCount(); ++col)
        text += (col ? "|" : "") + grid.Model().Cells(col, row);
    return text;
}

// Whether the grid draws the name in a row of its title column bold.
bool NameIsBold(TQSStringGrid& grid, int row) {
    TQSDrawCellFormat format;
    TRect rect;
    TQSGridDrawState state = 0;
    std::string text = grid.Model().Cells(0, row);
    grid.OnGetFixedCellFormat(0, row, format, rect, state, text);
    return format.Font.Bold;
}

// A left click in the middle of a grid cell.
void ClickCell(TQSStringGrid& grid, int col, int row) {
    const TRect rect = grid.Model().CellRect(col, row);
    const QPointF at(rect.Left + rect.Width() / 2.0, rect.Top + rect.Height() / 2.0);
    for (const auto type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        QMouseEvent event(type, at, grid.viewport()->mapToGlobal(at), Qt::LeftButton,
                          type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton,
                          Qt::NoModifier);
        QApplication::sendEvent(grid.viewport(), &event);
    }
}

// A scratch folder holding only an index of Cs-137, whose lines no spectrum file holds.
class ScratchIndex {
public:
    ScratchIndex() {
        FPath =
            QDir::temp()
                .filePath(QStringLiteral("kam_rninfox_%1").arg(QCoreApplication::applicationPid()))
                .toStdString();
        std::filesystem::remove_all(FPath);
        std::filesystem::create_directories(FPath);
        TRNXnode cs =
            MakeNode("Cs-137", 30.1671f, TQSTimeUnit::tuYear, {TRNXAllRadType::rtx_BetaMinus}, {});
        cs.NLines = 3;
        const std::vector<std::uint8_t> bytes = IndexBytes({cs});
        std::ofstream(FPath / IndexFileName, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()),
                   static_cast<std::streamsize>(bytes.size()));
        Index.LoadRNXIndex(FPath.string(), false);
    }
    ~ScratchIndex() {
        std::error_code ignored;
        std::filesystem::remove_all(FPath, ignored);
    }
    const std::filesystem::path& Path() const { return FPath; }
    TRNXindex Index;

private:
    std::filesystem::path FPath;
};

} // namespace

class RNInfoXFormTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<TRNInfoXForm> Make(TQSLanguage language = TQSLanguage::l_English,
                                       TRNXindex& index = DemoIndex()) {
        FPreference.SetLanguage(language);
        auto form = std::make_unique<TRNInfoXForm>(index, FPreference);
        form->show();
        QCoreApplication::processEvents();
        return form;
    }

    TQSRNXPreference FPreference{"/nowhere/kamdataviewer"};

private slots:
    void createdWithTheLayoutAndTextsOfItsLanguage() {
        auto form = Make();
        QCOMPARE(form->windowTitle(), QStringLiteral("Radionuclide information"));
        QCOMPARE(FPreference.RNInfoXForm(), form.get());
        QCOMPARE(form->Language(), TQSLanguage::l_English);
        // The designed geometry, widened only as far as the longest mass needs.
        const int widening = form->Panel()->WidthsNShifts().WidthAMass - 54;
        QVERIFY(widening >= 0);
        QCOMPARE(form->Panel()->geometry(), QRect(78, 4, 193 + widening, 22));
        QVERIFY(form->Panel()->Filter().Advanced().Enabled());
        QCOMPARE(form->Panel()->WidthsNShifts().IndentLeft, 0);
        QCOMPARE(form->Panel()->WidthsNShifts().WidthElementDropDown, 121 + widening);
        QCOMPARE(form->ConverterButton()->text(), QStringLiteral("Converter"));
        QCOMPARE(form->FractionsMode(), TFractionsMode::fmContribution);
        QCOMPARE(form->FracPanel()->Caption(),
                 QStringLiteral("Contribution to total equilibrium dose constant"));
        QCOMPARE(form->FractionsMenu()->actions().size(), 3);
        QCOMPARE(Cells(*form->FractionGrid(1), 0),
                 std::string("β+|β-|Internal conversion electrons|Auger electrons|Delayed beta "
                             "particles"));
        QCOMPARE(form->FractionGrid(0)->Model().GetCellHint(0, 0)->Text,
                 std::string("Alpha particles"));
        QCOMPARE(Cells(*form->DirectAncGrid(), 1), std::string("Radionuclide|T1/2|Yield"));
        QCOMPARE(form->DirectAncGrid()->Model().Cells(0, 0), std::string("Direct"));
        QCOMPARE(form->MainAncGrid()->Model().Cells(0, 0), std::string("Main"));
        QCOMPARE(form->OtherAncGrid()->Model().Cells(0, 0), std::string("Others"));
        QCOMPARE(form->MainSplitter()->Hint(),
                 QStringLiteral("Press left mouse button and drag to new location"));
        QCOMPARE(form->NoDataLabel()->text(), QStringLiteral("No data!"));
        const auto captions = form->findChildren<TMarkupLabel*>();
        QStringList texts;
        for (const TMarkupLabel* label : captions)
            texts << label->Text();
        QVERIFY(texts.contains(QStringLiteral("Air kerma-rate constant (Г<sub>10</sub>)")));
        QVERIFY(texts.contains(QStringLiteral("Air kerma coefficient (K<sub>air</sub>)")));
        QVERIFY(texts.contains(QStringLiteral("Gy-m<sup>2</sup> (Bq s)<sup>-1</sup>")));
        // Nothing chosen yet: nothing to show.
        QVERIFY(form->NoDataLabel()->isVisible());
        QVERIFY(!form->FracPanel()->isVisible());
        QCOMPARE(form->MainSplitter()->sizes().front(), 350);
    }

    void anIsomersMassIsShownWhole() {
        auto form = Make();
        form->SetRNName(QStringLiteral("Ba-137m"));
        const QComboBox* box = form->Panel()->MassBox();
        QCOMPARE(box->currentText(), QStringLiteral("137m"));
        QStyleOptionComboBox option;
        option.initFrom(box);
        const QRect field = box->style()->subControlRect(QStyle::CC_ComboBox, &option,
                                                         QStyle::SC_ComboBoxEditField, box);
        QVERIFY2(field.width() >= box->fontMetrics().horizontalAdvance(box->currentText()),
                 qPrintable(QString::number(field.width())));
        // Nothing after the panel moved under it.
        QVERIFY(form->ConverterButton()->x() >= form->Panel()->geometry().right());
    }

    void russianTextsAndTheWiderAbsorptionCaption() {
        auto form = Make(TQSLanguage::l_Russian);
        QCOMPARE(form->windowTitle(), QStringLiteral("Характеристики радионуклидов"));
        QCOMPARE(form->NoDataLabel()->text(), QStringLiteral("Нет данных!"));
        form->SetRNName(QStringLiteral("I-131"));
        QCOMPARE(form->RefTypesText()->x(), 235);
        QCOMPARE(form->RefTypesCaption()->text(),
                 QStringLiteral("Референтные типы системного поступления:"));
        QCOMPARE(form->FracPanel()->Caption(),
                 QStringLiteral("Вклад в суммарную константу равновесной дозы"));
    }

    void showsARadionuclideChosenInThePanel() {
        auto form = Make();
        form->SetRNName(QStringLiteral("Co-60"));
        QCOMPARE(form->RNName(), QStringLiteral("Co-60"));
        QVERIFY(form->SelRNX() && form->SelRNX()->RNXname == "Co-60");
        QCOMPARE(form->Diagram()->RNXnode(), form->SelRNX());
        QVERIFY(!form->LastClickRNX());
        QCOMPARE(
            form->KermaConstantLabel()->text(),
            QString::fromStdString(KermaText(DemoIndex().FindRNX("Co-60")->AirKermaRateConstant)));
        QVERIFY(form->FracPanel()->isVisible());
        QVERIFY(form->HasSpectrumData());
        QVERIFY(form->SpectrumView()->isVisibleTo(form.get()));
        QVERIFY(form->SpectrumView()->PagesShown());
        QVERIFY(!form->NoDataLabel()->isVisibleTo(form.get()));
        form->SetRNName(QStringLiteral("Cs-137"));
        QCOMPARE(form->KermaConstantLabel()->text(), QStringLiteral("0"));
        // A name the index does not hold changes nothing.
        form->SetRNName(QStringLiteral("Xx-999"));
        QCOMPARE(form->RNName(), QStringLiteral("Cs-137"));
    }

    void fractionGridsCopyAsTheTableCommandPrints() {
        auto form = Make();
        form->SetRNName(QStringLiteral("Co-60"));
        for (int mode = 1; mode <= 3; ++mode) {
            form->FractionsMenu()->actions()[mode - 1]->trigger();
            QCOMPARE(static_cast<int>(form->FractionsMode()), mode);
            std::string copy = form->FracPanel()->Caption().toStdString() + "\r\n";
            for (int grid = 0; grid < TFractionsTable::GridCount; ++grid)
                copy += form->FractionGrid(grid)->GridToStr(false);
            const KamdataResult printed = RunKamdata(
                {"table", "fractions", "Co-60", "--mode", std::to_string(mode)}, "nowhere",
                "nowhere", [](CommandContext& c) { c.BuiltInDecayData = &BuiltInDecayData(); });
            QCOMPARE(printed.ExitCode, 0);
            QCOMPARE(copy, printed.Out);
        }
        QVERIFY(form->FractionsMenu()->actions()[2]->isChecked());
        QVERIFY(!form->FractionsMenu()->actions()[0]->isChecked());
    }

    void ctrlShiftCCopiesTheTableWithTheFocus() {
        auto form = Make();
        form->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(form.get()));
        form->SetRNName(QStringLiteral("Ba-137m"));
        const auto copied = [&](QWidget* focus) {
            focus->setFocus();
            QApplication::clipboard()->clear();
            QTest::keyClick(focus, Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
            return QApplication::clipboard()->text().toStdString();
        };
        const auto printed = [](std::vector<std::string> arguments) {
            return RunKamdata(arguments, "nowhere", "nowhere",
                              [](CommandContext& c) { c.BuiltInDecayData = &BuiltInDecayData(); })
                .Out;
        };
        form->SpectrumView()->Pages()->setCurrentIndex(1); // the table page
        QCOMPARE(QString::fromStdString(copied(form->SpectrumView()->Grid())),
                 QString::fromStdString(printed({"table", "spectrum", "Ba-137m"})));
        QCOMPARE(copied(form->FractionGrid(1)), printed({"table", "fractions", "Ba-137m"}));
        QCOMPARE(copied(form->DirectAncGrid()),
                 std::string("Direct\t\t\r\nRadionuclide\tT1/2\tYield\r\n"
                             "Cs-137\t30.1671 y\t0.94399\r\n"));
        // Nothing is copied where no table has the focus.
        QCOMPARE(copied(form->ConverterButton()), std::string());
    }

    void ancestorHeadersForOneSeveralAndNone() {
        auto form = Make();
        form->SetRNName(QStringLiteral("Ba-137m"));
        QCOMPARE(form->AncPanel()->Caption(), QStringLiteral("Probable ancestor for Ba-137m"));
        QCOMPARE(form->DirectAncGrid()->Model().RowCount(), 3);
        QCOMPARE(Cells(*form->DirectAncGrid(), 2), std::string("Cs-137|30.1671 y|0.94399"));
        // A direct ancestor that is also a most distant one is drawn bold.
        form->SetRNName(QStringLiteral("U-238"));
        QCOMPARE(Cells(*form->DirectAncGrid(), 2).substr(0, 7), std::string("Pu-242|"));
        QVERIFY(NameIsBold(*form->DirectAncGrid(), 2));
        form->SetRNName(QStringLiteral("Pb-210"));
        QCOMPARE(form->AncPanel()->Caption(), QStringLiteral("Probable ancestors for Pb-210"));
        QVERIFY(!NameIsBold(*form->DirectAncGrid(), 2)); // Po-214 has ancestors of its own
        QCOMPARE(form->DirectAncGrid()->Model().RowCount(),
                 2 + static_cast<int>(form->Ancestors().Direct().size()));
        QVERIFY(form->Ancestors().Direct().size() >= 2);
        QCOMPARE(form->MainAncGrid()->Model().RowCount(),
                 1 + static_cast<int>(form->Ancestors().Main().size()));
        QCOMPARE(form->MainAncGrid()->Model().Cells(0, 1), form->Ancestors().Main().front());
        form->SetRNName(QStringLiteral("Cs-137"));
        QCOMPARE(form->AncPanel()->Caption(), QStringLiteral("Cs-137 has no probable ancestors"));
        QCOMPARE(form->DirectAncGrid()->Model().RowCount(), 3);
        QCOMPARE(Cells(*form->DirectAncGrid(), 2), std::string("||"));
        QCOMPARE(form->MainAncGrid()->Model().RowCount(), 2);
        QCOMPARE(form->OtherAncGrid()->Model().RowCount(), 2);
    }

    void aChainBoxClickShowsThatNuclideWhileThePanelKeepsTheRoot() {
        auto form = Make();
        form->SetRNName(QStringLiteral("Cs-137"));
        const TRNXnode* root = form->SelRNX();
        const TRNXnode* ba = DemoIndex().FindRNX("Ba-137m");
        emit form->Diagram()->OnRNBoxClick(*ba);
        QCOMPARE(form->LastClickRNX(), ba);
        QCOMPARE(form->ShownRNX(), ba);
        QCOMPARE(form->SelRNX(), root);
        QCOMPARE(form->RNName(), QStringLiteral("Cs-137"));
        QCOMPARE(form->Diagram()->RNXnode(), root);
        QCOMPARE(form->AncPanel()->Caption(), QStringLiteral("Probable ancestor for Ba-137m"));
        QCOMPARE(form->KermaConstantLabel()->text(),
                 QString::fromStdString(KermaText(ba->AirKermaRateConstant)));
        TFractionsTable expected;
        expected.Fill(&DemoIndex().SpectrumDataList[static_cast<std::size_t>(ba->Index)],
                      TFractionsMode::fmContribution);
        QCOMPARE(form->FractionGrid(2)->Model().Cells(0, 1), expected.Cell(2, 0));
        // A panel change forgets the click.
        form->SetRNName(QStringLiteral("Co-60"));
        QVERIFY(!form->LastClickRNX());
        // Choosing the panel's own radionuclide again shows it again.
        form->SetRNName(QStringLiteral("Cs-137"));
        emit form->Diagram()->OnRNBoxClick(*ba);
        form->SetRNName(QStringLiteral("Cs-137"));
        QVERIFY(!form->LastClickRNX());
        QCOMPARE(form->ShownRNX(), form->SelRNX());
        QCOMPARE(form->AncPanel()->Caption(), QStringLiteral("Cs-137 has no probable ancestors"));
    }

    void absorptionTypesOfTheElement_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("types");
        QTest::newRow("iodine") << "I-131"
                                << "V, F*, M, S";
        QTest::newRow("thorium") << "Th-232"
                                 << "F, M, S*";
        QTest::newRow("krypton") << "Kr-85"
                                 << "";
    }

    void absorptionTypesOfTheElement() {
        QFETCH(QString, name);
        QFETCH(QString, types);
        auto form = Make();
        form->SetRNName(name);
        QCOMPARE(form->RefTypesText()->text(), types);
        QCOMPARE(form->RefTypesText()->x(), 147);
        QCOMPARE(form->RefTypesCaption()->isVisible(), !types.isEmpty());
        QCOMPARE(form->RefTypesCaption()->text(), QStringLiteral("Type(s) of materials:"));
    }

    void pressingAnOfferedAncestorSelectsIt() {
        auto form = Make();
        form->SetRNName(QStringLiteral("Ba-137m"));
        ClickCell(*form->DirectAncGrid(), 0, 2);
        QCOMPARE(form->RNName(), QStringLiteral("Cs-137"));
        form->SetRNName(QStringLiteral("Pb-210"));
        const std::string main = form->MainAncGrid()->Model().Cells(0, 1);
        ClickCell(*form->MainAncGrid(), 0, 1);
        QCOMPARE(form->RNName().toStdString(), main);
        // A name the panel does not offer cannot be pressed.
        form->Panel()->Filter().SetRNXList({"Ba-137m", "Co-60"});
        form->Panel()->Filter().SetUseRNXFilter(true);
        form->SetRNName(QStringLiteral("Ba-137m"));
        QCOMPARE(form->RNName(), QStringLiteral("Ba-137m"));
        ClickCell(*form->DirectAncGrid(), 0, 2);
        QCOMPARE(form->RNName(), QStringLiteral("Ba-137m"));
    }

    void splitterAndHeaderHandlersRestoreTheDesignedHeights() {
        auto form = Make();
        form->SetRNName(QStringLiteral("Pb-210"));
        QCoreApplication::processEvents();
        const int header = form->AncPanel()->HeaderHeight();
        QCOMPARE(header, 16);
        form->AncPanel()->Toggle(); // minimise
        QCOMPARE(form->AncPanel()->height(), header);
        form->AncPanel()->Toggle(); // restore
        const int rows = form->DirectAncGrid()->Model().RowCount();
        QCOMPARE(form->AncPanel()->height(), (18 + 1) * rows + header + 4);
        QCOMPARE(form->AncPanelRestoredHeight(), (18 + 1) * rows + header + 4);
        form->FracPanel()->Toggle();
        QCOMPARE(form->FracPanel()->height(), 16);
        emit form->SpectrumSplitter()->OnDblClick();
        QCOMPARE(form->FracPanel()->height(), form->FracPanelRestoredHeight());
        emit form->MainSplitter()->OnDblClick();
        QCOMPARE(form->MainSplitter()->sizes().front(), form->width() / 2);
    }

    void withoutSpectraTheNoDataCaptionShowsAndFractionsAreUnknown() {
        RecordingSink sink;
        ScratchIndex scratch;
        auto form = Make(TQSLanguage::l_English, scratch.Index);
        form->SetRNName(QStringLiteral("Cs-137"));
        QVERIFY(!form->HasSpectrumData());
        QVERIFY(form->NoDataLabel()->isVisible());
        QVERIFY(!form->FracPanel()->isVisible());
        QCOMPARE(form->FractionGrid(0)->Model().Cells(0, 1), std::string("?"));
        QCOMPARE(form->KermaConstantLabel()->text(), QStringLiteral("0"));
        // The missing lines file is reported once.
        QCOMPARE(sink.Messages.size(), std::size_t(1));
        QCOMPARE(sink.Messages[0].Text, std::string("Spectra file not found!"));
    }

    void converterDeletesEmptyFilesAndExitEndsTheProgram() {
        ScratchIndex scratch;
        std::ofstream(scratch.Path() / BetaFileName).close(); // empty
        auto form = Make(TQSLanguage::l_English, scratch.Index);
        QCOMPARE(form->DecayDataFolder(), std::filesystem::path(scratch.Index.IndexDir()));
        bool advancedEnabled = false, terminated = false;
        form->ExecConverter = [&](TConvertXForm& converter) {
            advancedEnabled = converter.AdvancedButton()->isEnabled();
            return TConvertXForm::AbortResult;
        };
        form->TerminateApplication = [&] { terminated = true; };
        form->ConverterButton()->click();
        QVERIFY(!std::filesystem::exists(scratch.Path() / BetaFileName));
        QVERIFY(std::filesystem::exists(scratch.Path() / IndexFileName));
        QVERIFY(advancedEnabled);
        QVERIFY(terminated);
        // Closed with the converter's own close, nothing ends.
        terminated = false;
        form->ExecConverter = [](TConvertXForm&) { return int(QDialog::Accepted); };
        form->ConverterButton()->click();
        QVERIFY(!terminated);
        form.reset();
    }

    void aConversionReloadsTheIndexUnderTheWindow() {
        RecordingSink sink;
        ScratchIndex scratch;
        const std::filesystem::path shipped = KAM_DATA_FOLDER;
        for (const char* source :
             {"velt-07.ndx", "velt-07.rad", "velt-07.bet", "velt-07.ack", "velt-07.nsf"})
            std::filesystem::copy_file(shipped / source, scratch.Path() / source);
        auto form = Make(TQSLanguage::l_English, scratch.Index);
        form->SetRNName(QStringLiteral("Cs-137"));
        QVERIFY(!form->HasSpectrumData());
        form->ExecConverter = [](TConvertXForm& converter) {
            converter.StartConverting();
            converter.CloseConverter();
            return converter.result();
        };
        form->ConverterButton()->click();
        // The records were read anew: the window shows the new Cs-137 with its lines, the one
        // radionuclide the converter's list held and so converted.
        QCOMPARE(scratch.Index.RecordCount(), DemoIndex().RecordCount());
        QCOMPARE(form->RNName(), QStringLiteral("Cs-137"));
        QCOMPARE(form->SelRNX(), scratch.Index.FindRNX("Cs-137"));
        QCOMPARE(form->Diagram()->RNXnode(), form->SelRNX());
        QVERIFY(form->HasSpectrumData());
        QVERIFY(form->FracPanel()->isVisible());
        // The fractions come from a summary of the new files, as the shipped ones give them.
        const TRNXnode* demoCs = DemoIndex().FindRNX("Cs-137");
        if (DemoIndex().SpectrumDataList.empty())
            DemoIndex().ComputeSpectrumData();
        TFractionsTable expected;
        expected.Fill(&DemoIndex().SpectrumDataList[static_cast<std::size_t>(demoCs->Index)],
                      TFractionsMode::fmContribution);
        QCOMPARE(form->FractionGrid(0)->Model().Cells(1, 1), expected.Cell(0, 1));
        QCOMPARE(form->FractionGrid(1)->Model().Cells(1, 1), expected.Cell(1, 1));
        QVERIFY(expected.Cell(0, 1) != "?" && expected.Cell(0, 1) != "0");
        form->SetRNName(QStringLiteral("Co-60"));
        QVERIFY(!form->HasSpectrumData());
        QCOMPARE(
            form->KermaConstantLabel()->text(),
            QString::fromStdString(KermaText(DemoIndex().FindRNX("Co-60")->AirKermaRateConstant)));
    }
};

QTEST_MAIN(RNInfoXFormTest)
#include "RNInfoXFormTest.moc"
