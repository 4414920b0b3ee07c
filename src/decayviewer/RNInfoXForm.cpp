/*
 * A top-level window that shows one radionuclide: the decay chain diagram and ancestor grids on
 * one side of a splitter, and the spectrum with its fraction grids, or a no-data label, on the
 * other. A nuclide chosen in the panel reaches RNXChanged, which stores it in FSelRNX, makes it
 * the diagram's root and calls ShowRNX to refresh every page. A box clicked in the diagram goes
 * through RNBoxClick into FLastClickRNX and is shown without changing the root. The form registers
 * with the index, so that a reload first drops both pointers and then shows the panel's choice
 * again, and with the preference object; the destructor undoes both.
 */
#include "RNInfoXForm.h"
#include "RNInfoXFormParts.h"

#include "ConvertXForm.h"
#include "DecayPage.h"
#include "QSRNXDecayChainControl.h"
#include "QSRNXPanel.h"
#include "SpectrumView.h"
#include "grid/QSStringGrid.h"
#include "inputs/QSHeaderPanel.h"
#include "inputs/QSSplitter.h"
#include "nuclides/AbsorptionTypes.h"
#include "nuclides/DecayConverter.h"
#include "nuclides/RNXPreference.h"
#include "nuclides/RNXindex.h"
#include "text/HtmlRenderer.h"
#include "text/MarkupLabel.h"
#include "text/Utf8.h"

#include <QApplication>
#include <QClipboard>
#include <QEvent>
#include <QLabel>
#include <QMenu>
#include <QScreen>
#include <QShortcut>
#include <QTabWidget>
#include <QVBoxLayout>

namespace kam {

using namespace rninfo;

TRNInfoXForm::TRNInfoXForm(TRNXindex& index, TQSRNXPreference& preference, QWidget* owner)
    : QWidget(owner, Qt::Window), FIndex(index), FPreference(preference),
      FLanguage(preference.Language()) {
    setObjectName(QStringLiteral("RNInfoXForm"));
    // Running the converter and quitting go through these members, so RunConverter calls them
    // indirectly; these are the defaults.
    ExecConverter = [](TConvertXForm& form) { return form.exec(); };
    TerminateApplication = [] { QCoreApplication::exit(0); };
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(BuildTopBar());
    FMainSplitter = new TQSSplitter(Qt::Horizontal);
    FMainSplitter->setObjectName(QStringLiteral("MainSplitter"));
    FMainSplitter->setHandleWidth(5);
    FMainSplitter->addWidget(BuildDecayPanel());
    FMainSplitter->addWidget(BuildSpectrumPanel());
    FMainSplitter->setStretchFactor(0, 0);
    FMainSplitter->setStretchFactor(1, 1);
    layout->addWidget(FMainSplitter, 1);
    connect(FMainSplitter, &TQSSplitter::OnDblClick, this, &TRNInfoXForm::MainSplitterDblClick);
    BuildFractionsMenu();
    auto* copy = new QShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C), this);
    connect(copy, &QShortcut::activated, this, &TRNInfoXForm::CopyFocusedTable);
    // The fractions table starts empty, in contribution mode, before any nuclide is shown.
    FFractions.Fill(nullptr, TFractionsMode::fmContribution);
    ApplyLanguage();
    FPreference.SetRNInfoXForm(this);
    // The index calls back into this form: the first callback drops the pointers into the index,
    // and the second shows the panel's selection again.
    FIndex.RegisterRNXControl(
        this, [this](TRNXindex&) { IndexUpdating(); }, [this](TRNXindex&) { IndexUpdated(); });

    // Designed size, centred on the screen, never larger than the screen.
    const QSize available = screen() ? screen()->availableSize() : QSize(DesignWidth, DesignHeight);
    // The minimum and initial sizes are capped by the screen's available area: with 1024×560
    // available, the minimum becomes 800×560.
    setMinimumSize(std::min(800, available.width()), std::min(600, available.height()));
    resize(std::min(DesignWidth, available.width()), std::min(DesignHeight, available.height()));
    if (screen())
        move(screen()->availableGeometry().center() - rect().center());
    // Splitter sizes are set after the resize, so width() and height() already give the window's
    // final size. The right side starts hidden until a nuclide with spectrum data is shown.
    FMainSplitter->setSizes({DecayPanelWidth, width() - DecayPanelWidth});
    FDecaySplitter->setSizes({height() - AncPanelHeight, AncPanelHeight});
    FSpectrumSplitter->setSizes({height() - FracGridsHeight, FracGridsHeight});
    SetSpectrumVisible(false);
}

TRNInfoXForm::~TRNInfoXForm() {
    FIndex.UnregisterRNXControl(this);
    // The preference is cleared only if it still points to this form, so another form registered
    // there later is left alone.
    if (FPreference.RNInfoXForm() == this)
        FPreference.SetRNInfoXForm(nullptr);
}

// ---- showing a radionuclide ----

QString TRNInfoXForm::RNName() const {
    return QString::fromStdString(FPanel->RNXname().str());
}

void TRNInfoXForm::SetRNName(const QString& name) {
    // Names are trimmed, then ignored when the index lacks them or the panel's filter leaves them
    // out of its full list.
    const std::string text = name.trimmed().toStdString();
    const TRNXnode* record = FIndex.FindRNX(text);
    if (!record || !FPanel->Filter().InFullRNXList(*record))
        return;
    // RNXChanged also runs when FLastClickRNX is set, bringing the view back from a clicked box to
    // the panel's nuclide.
    FPanel->SetRNXname(record->RNXname.str());
    // A name chosen already raises no change; show it anyway when nothing is shown yet.
    if (!FSelRNX || FLastClickRNX)
        RNXChanged(FPanel->GetBasicRNX());
}

void TRNInfoXForm::RNXChanged(const TBasicRNX* rnx) {
    // The panel's choice is looked up again by name in the index, so only a node the index holds
    // becomes FSelRNX; a null or unknown choice changes nothing. The highlight is always cleared,
    // but the diagram's root is replaced only when it differs.
    const TRNXnode* record = rnx ? FIndex.FindRNX(rnx->RNXname.str()) : nullptr;
    if (!record)
        return;
    FLastClickRNX = nullptr;
    FSelRNX = record;
    FDiagram->ClearHighlight();
    if (FDiagram->RNXnode() != record)
        FDiagram->SetRNXnode(record);
    ShowRNX(*record);
}

std::string TRNInfoXForm::FocusedTableText() const {
    // The table to copy is the one whose area holds the keyboard focus, tried in this order. Focus
    // anywhere else gives an empty string, which CopyFocusedTable treats as nothing to copy.
    const QWidget* focus = QApplication::focusWidget();
    const auto within = [focus](const QWidget* area) {
        return focus && area && (focus == area || area->isAncestorOf(focus));
    };
    if (within(FSpectrumView))
        return FSpectrumView->Grid()->GridToStr(true);
    if (within(FDecayPage))
        return FDecayPage->TableText();
    if (within(FFracPanel)) {
        // The caption, then the grids, as the fractions table command prints them.
        std::string text = FFracPanel->Caption().toStdString() + "\r\n";
        for (const TQSStringGrid* grid : FFractionGrids)
            text += grid->GridToStr(false);
        return text;
    }
    for (const TQSStringGrid* grid : {FDirectAnc, FMainAnc, FOtherAnc}) {
        if (within(grid))
            return grid->GridToStr(true);
    }
    return {};
}

void TRNInfoXForm::ShowDecayPage() {
    // Also focuses the grid, so Ctrl+Shift+C then copies the decay table.
    FRightPages->setCurrentWidget(FDecayPage);
    FDecayPage->Grid()->setFocus();
}

void TRNInfoXForm::CopyFocusedTable() {
    const std::string text = FocusedTableText();
    if (!text.empty())
        QApplication::clipboard()->setText(QString::fromStdString(text));
}

void TRNInfoXForm::RNBoxClick(const TRNXnode& node) {
    // A click shows the box's nuclide without touching FSelRNX or the diagram's root, and the
    // chart title then follows the clicked box.
    FLastClickRNX = &node;
    ShowRNX(node);
}

void TRNInfoXForm::ShowRNX(const TRNXnode& node) {
    // ShowSpectrum must come before ShowFractions: on first use it fills the index's
    // SpectrumDataList, which ShowFractions reads by the node's Index.
    RefreshOffered();
    ShowKerma(node);
    ShowSpectrum(node);
    FDecayPage->ShowRNX(node);
    ShowFractions();
    ShowAncestors(node);
    ShowAbsorptionTypes(node);
}

void TRNInfoXForm::ShowKerma(const TRNXnode& node) {
    FKermaConstant->setText(FromUtf8(KermaText(node.AirKermaRateConstant)));
    FKermaCoefficient->setText(FromUtf8(KermaText(node.AirKermaCoefficient)));
}

void TRNInfoXForm::ShowSpectrum(const TRNXnode& node) {
    // The spectrum view reports whether there is data, and that alone decides whether the spectrum
    // and fraction panels or the no-data label are shown.
    FHasSpectrumData = FSpectrumView->ShowSpectrum(FIndex, node);
    SetSpectrumVisible(FHasSpectrumData);
    ShowChartTitle();
    // The summary of every radionuclide, once.
    if (FIndex.SpectrumDataList.empty())
        FIndex.ComputeSpectrumData();
}

void TRNInfoXForm::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    // Export buttons on the chart are removed each time the window becomes active.
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        FSpectrumView->RemoveChartExportButtons();
}

void TRNInfoXForm::SetSpectrumVisible(bool visible) {
    FSpectrumView->setVisible(visible);
    FNoData->setVisible(!visible);
    FFracPanel->setVisible(visible);
}

// The chart is titled by the last clicked box, or else the diagram's root.
void TRNInfoXForm::ShowChartTitle() {
    const TRNXnode* titled = FLastClickRNX ? FLastClickRNX : FSelRNX;
    // With nothing shown yet, the title stays as it is.
    if (titled)
        FSpectrumView->SetChartTitle(*titled, FDiagram->RNXView());
}

void TRNInfoXForm::SetFractionsMode(TFractionsMode mode) {
    // Menu actions carry their mode as integer data, so exactly the matching action is checked.
    for (QAction* action : FFractionsMenu->actions())
        action->setChecked(action->data().toInt() == static_cast<int>(mode));
    // The mode is stored with an empty summary first; ShowFractions then fills in the shown
    // nuclide's data in that mode.
    FFractions.Fill(nullptr, mode);
    ShowFractions();
}

void TRNInfoXForm::ShowFractions() {
    const TRNXnode* shown = ShownRNX();
    const TQSRNXSpectrumData* summary = nullptr;
    // A node whose Index lies outside SpectrumDataList, as when the list is still empty, gets a
    // null summary, as at construction.
    if (shown && shown->Index >= 0 &&
        shown->Index < static_cast<int>(FIndex.SpectrumDataList.size()))
        summary = &FIndex.SpectrumDataList[static_cast<std::size_t>(shown->Index)];
    FFractions.Fill(summary, FFractions.Mode());
    FFracPanel->SetCaption(FromUtf8(TFractionsTable::ModeText(FFractions.Mode(), FLanguage)));
    // Every column of each fraction grid is written from row 1 down, below its first row.
    for (int grid = 0; grid < TFractionsTable::GridCount; ++grid)
        for (int col = 0; col < TFractionsTable::ColCount(grid); ++col)
            FFractionGrids[grid]->Model().SetCells(col, 1, FFractions.Cell(grid, col));
}

void TRNInfoXForm::ShowAncestors(const TRNXnode& node) {
    // The direct grid keeps its first two rows. Rows from 2 on are filled from Direct, and any
    // rows past its end are blanked so nothing stays from the last nuclide: 5 rows and 2 entries
    // fill rows 2 and 3 and blank row 4.
    FAncestors.Fill(FIndex, &node, FLanguage);
    FAncPanel->SetCaption(QString::fromStdString(FAncestors.Header()));
    TQSGridModel& d = FDirectAnc->Model();
    d.SetRowCount(FAncestors.DirectRowCount());
    for (int row = 2; row < d.RowCount(); ++row) {
        const auto at = static_cast<std::size_t>(row - 2);
        const bool filled = at < FAncestors.Direct().size();
        d.SetCells(0, row, filled ? FAncestors.Direct()[at].Name : std::string());
        d.SetCells(1, row, filled ? FAncestors.Direct()[at].HalfLife : std::string());
        d.SetCells(2, row, filled ? FAncestors.Direct()[at].Yield : std::string());
    }
    // The main and other grids hold names from row 1 down, with blanks past the end of the list,
    // and scroll back to their first data row.
    const auto fillNames = [](TQSStringGrid* grid, const std::vector<std::string>& names,
                              int rows) {
        TQSGridModel& m = grid->Model();
        m.SetRowCount(rows);
        for (int row = 1; row < rows; ++row) {
            const auto at = static_cast<std::size_t>(row - 1);
            m.SetCells(0, row, at < names.size() ? names[at] : std::string());
        }
        m.SetTopRow(1);
    };
    fillNames(FMainAnc, FAncestors.Main(), FAncestors.MainRowCount());
    // Other ancestors are listed only when there are main ones; otherwise that grid is blanked.
    fillNames(FOtherAnc,
              FAncestors.Main().empty() ? std::vector<std::string>{} : FAncestors.Others(),
              FAncestors.OthersRowCount());
}

void TRNInfoXForm::ShowAbsorptionTypes(const TRNXnode& node) {
    const std::string types = GetAbsorptionTypesText(node.Element);
    // The caption hides when the element has no absorption types text, and the label resizes to
    // fit its new text.
    FRefTypesCaption->setVisible(!types.empty());
    FRefTypesText->setText(FromUtf8(types));
    FRefTypesText->adjustSize();
}

void TRNInfoXForm::RefreshOffered() {
    // The offered names are the panel's full list as a set, so duplicates collapse.
    std::vector<std::string> names;
    FPanel->FullRNXList(names);
    FOffered = std::set<std::string>(names.begin(), names.end());
}

void TRNInfoXForm::IndexUpdating() {
    // Reached through the index's first callback. Both pointers point into the index, so they are
    // dropped before it changes.
    FSelRNX = nullptr;
    FLastClickRNX = nullptr;
}

void TRNInfoXForm::IndexUpdated() {
    // Shows the panel's current choice again, found in the updated index.
    RNXChanged(FPanel->GetBasicRNX());
}

// ---- layout handlers ----

int TRNInfoXForm::AncPanelRestoredHeight() const {
    const TQSGridModel& d = FDirectAnc->Model();
    // Each row takes its default height plus one pixel, then come the header and 4 pixels: 5 rows
    // of 18 with a 20-pixel header give 19 × 5 + 20 + 4 = 119.
    return (d.DefaultRowHeight + 1) * d.RowCount() + FAncPanel->HeaderHeight() + 4;
}

int TRNInfoXForm::FracPanelRestoredHeight() const {
    // The header plus 46 pixels, plus each grid and sub-header at its actual height when visible
    // and nonzero, or else at its minimum height.
    int height = FFracPanel->HeaderHeight() + 46;
    for (QWidget* part :
         {static_cast<QWidget*>(FFractionGrids[0]), static_cast<QWidget*>(FBetaFracHeader),
          static_cast<QWidget*>(FFractionGrids[1]), static_cast<QWidget*>(FGammaFracHeader)})
        height += part->height() > 0 && part->isVisible() ? part->height() : part->minimumHeight();
    return height;
}

void TRNInfoXForm::MainSplitterDblClick() {
    // A double click on the main handle splits the window in half.
    FMainSplitter->SetWidgetSize(0, width() / 2);
}

void TRNInfoXForm::DecaySplitterDblClick() {
    // The computed height replaces the stored one before the pane is resized.
    AncPanelHeight = AncPanelRestoredHeight();
    FDecaySplitter->SetWidgetSize(1, AncPanelHeight);
}

void TRNInfoXForm::SpectrumSplitterDblClick() {
    FracGridsHeight = FracPanelRestoredHeight();
    FSpectrumSplitter->SetWidgetSize(1, FracGridsHeight);
}

// ---- converter ----

std::filesystem::path TRNInfoXForm::DecayDataFolder() const {
    // The index folder is used only when data was not loaded from the resource and the folder is
    // known. Otherwise the working directory is used, which current_path returns as an empty path
    // on error.
    if (!FIndex.LoadFromResource() && !FIndex.IndexDir().empty())
        return std::filesystem::path(FIndex.IndexDir());
    std::error_code error;
    return std::filesystem::current_path(error);
}

void TRNInfoXForm::RunConverter() {
    const std::filesystem::path folder = DecayDataFolder();
    // Target files that exist with zero size are deleted before conversion, and every filesystem
    // error is swallowed through the error code.
    for (const char* name : ConverterTargets) {
        std::error_code error;
        const auto path = folder / name;
        if (std::filesystem::is_regular_file(path, error) &&
            std::filesystem::file_size(path, error) == 0 && !error)
            std::filesystem::remove(path, error);
    }
    TConvertXForm form(FIndex, folder, this);
    const int result = ExecConverter(form);
    // Aborting the dialog ends the application through the hook; a dialog that converted nothing
    // leaves the window as it is.
    if (result == TConvertXForm::AbortResult) {
        TerminateApplication();
        return;
    }
    if (!form.Converted())
        return;
    FPanel->update();
    // The spectra were rewritten after the index was reloaded: show them.
    if (FSelRNX)
        RNXChanged(FSelRNX);
}

} // namespace kam
