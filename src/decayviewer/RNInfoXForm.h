#pragma once

#include "nuclides/EmissionData.h"
#include "views/AncestorsTable.h"
#include "views/FractionsTable.h"
#include "views/RNInfoXTexts.h"

#include <QWidget>

#include <filesystem>
#include <functional>
#include <set>
#include <string>

class QLabel;
class QMenu;
class QPushButton;
class QTabWidget;

namespace kam {

class TConvertXForm;
class TDecayPage;
class TMarkupLabel;
class TQSHeaderPanel;
class TQSRNXDecayChainControl;
class TQSRNXPanel;
class TQSRNXPreference;
class TQSSplitter;
class TQSStringGrid;
class TRNXindex;
class TSpectrumView;
class TRNXnode;
struct TBasicRNX;

// The decay data viewer: for one radionuclide of the index its decay chain, its ancestors,
// the absorption types of its element, its spectrum with the energy fractions below it, and
// its air kerma constants. One exists per process; closing hides it.
class TRNInfoXForm : public QWidget {
    Q_OBJECT
public:
    // The window takes its language from the decay data preference and registers there.
    TRNInfoXForm(TRNXindex& index, TQSRNXPreference& preference, QWidget* owner = nullptr);
    ~TRNInfoXForm() override;

    // The panel's radionuclide; a name the panel does not offer is ignored.
    QString RNName() const;
    void SetRNName(const QString& name);
    TQSLanguage Language() const { return FLanguage; }

    // The radionuclide chosen in the panel, the chain box clicked last (none after a panel
    // change) and the one whose data are shown.
    const TRNXnode* SelRNX() const { return FSelRNX; }
    const TRNXnode* LastClickRNX() const { return FLastClickRNX; }
    // The whole table that has the keyboard focus, as the table commands print it; empty when
    // no table has it. Ctrl+Shift+C puts it on the clipboard.
    std::string FocusedTableText() const;
    void CopyFocusedTable();
    const TRNXnode* ShownRNX() const { return FLastClickRNX ? FLastClickRNX : FSelRNX; }

    TFractionsMode FractionsMode() const { return FFractions.Mode(); }
    void SetFractionsMode(TFractionsMode mode);
    const TFractionsTable& Fractions() const { return FFractions; }
    const TAncestorsTable& Ancestors() const { return FAncestors; }

    // The spectrum pages, filled at each showing and shown only while there are data.
    TSpectrumView* SpectrumView() const { return FSpectrumView; }
    // The decay calculator's page beside the spectrum; it follows the shown radionuclide.
    TDecayPage* DecayPage() const { return FDecayPage; }
    QTabWidget* RightPages() const { return FRightPages; }
    void ShowDecayPage();
    bool HasSpectrumData() const { return FHasSpectrumData; }

    // The folder of the decay data files, where the converter works.
    std::filesystem::path DecayDataFolder() const;
    // The converter window, modal; returns its result. Tests replace it.
    std::function<int(TConvertXForm& form)> ExecConverter;
    // Ends the program after "Exit from program" in the converter.
    std::function<void()> TerminateApplication;
    void RunConverter();

    // Parts, for the layout handlers' owners and for tests.
    TQSRNXPanel* Panel() const { return FPanel; }
    TQSRNXDecayChainControl* Diagram() const { return FDiagram; }
    TQSStringGrid* DirectAncGrid() const { return FDirectAnc; }
    TQSStringGrid* MainAncGrid() const { return FMainAnc; }
    TQSStringGrid* OtherAncGrid() const { return FOtherAnc; }
    TQSStringGrid* FractionGrid(int grid) const { return FFractionGrids[grid]; }
    TQSHeaderPanel* AncPanel() const { return FAncPanel; }
    TQSHeaderPanel* FracPanel() const { return FFracPanel; }
    TQSSplitter* MainSplitter() const { return FMainSplitter; }
    TQSSplitter* DecaySplitter() const { return FDecaySplitter; }
    TQSSplitter* SpectrumSplitter() const { return FSpectrumSplitter; }
    QLabel* KermaConstantLabel() const { return FKermaConstant; }
    QLabel* KermaCoefficientLabel() const { return FKermaCoefficient; }
    QLabel* RefTypesCaption() const { return FRefTypesCaption; }
    QLabel* RefTypesText() const { return FRefTypesText; }
    QLabel* NoDataLabel() const { return FNoData; }
    QPushButton* ConverterButton() const { return FConverterButton; }
    QMenu* FractionsMenu() const { return FFractionsMenu; }

    // The designed heights the splitter and header handlers restore.
    int AncPanelRestoredHeight() const;
    int FracPanelRestoredHeight() const;
    void MainSplitterDblClick();
    void DecaySplitterDblClick();
    void SpectrumSplitterDblClick();

protected:
    // The chart's tool bar loses save and copy again at every activation.
    void changeEvent(QEvent* event) override;

private:
    QWidget* BuildTopBar();
    QWidget* BuildDecayPanel();
    QWidget* BuildRefTypesBar();
    QWidget* BuildAncPanel();
    QWidget* BuildSpectrumPanel();
    QWidget* BuildFracPanel();
    QWidget* BuildKermaPanel();
    void BuildFractionsMenu();
    void SetUpDirectGrid();
    void SetUpNameGrid(TQSStringGrid* grid, TRNInfoXText title);
    void SetUpFractionGrid(int grid);
    void ApplyLanguage();

    void RNXChanged(const TBasicRNX* rnx);
    void RNBoxClick(const TRNXnode& node);
    void ShowRNX(const TRNXnode& node);
    void ShowKerma(const TRNXnode& node);
    void ShowSpectrum(const TRNXnode& node);
    void ShowChartTitle();
    void ShowFractions();
    void ShowAncestors(const TRNXnode& node);
    void ShowAbsorptionTypes(const TRNXnode& node);
    void SetSpectrumVisible(bool visible);
    void RefreshOffered();
    bool Offered(const std::string& name) const { return FOffered.contains(name); }
    void IndexUpdating();
    void IndexUpdated();

    TRNXindex& FIndex;
    TQSRNXPreference& FPreference;
    TQSLanguage FLanguage;
    const TRNXnode* FSelRNX = nullptr;
    const TRNXnode* FLastClickRNX = nullptr;
    TAncestorsTable FAncestors;
    TFractionsTable FFractions;
    bool FHasSpectrumData = false;
    std::set<std::string> FOffered; // the panel's full list
    int AncPanelHeight = 125;
    int FracGridsHeight = 198;

    QLabel* FTopCaption = nullptr;
    TQSRNXPanel* FPanel = nullptr;
    QPushButton* FConverterButton = nullptr;
    TQSSplitter* FMainSplitter = nullptr;
    TQSSplitter* FDecaySplitter = nullptr;
    TQSRNXDecayChainControl* FDiagram = nullptr;
    QLabel* FRefTypesCaption = nullptr;
    QLabel* FRefTypesText = nullptr;
    TQSHeaderPanel* FAncPanel = nullptr;
    TQSStringGrid* FDirectAnc = nullptr;
    TQSStringGrid* FMainAnc = nullptr;
    TQSStringGrid* FOtherAnc = nullptr;
    TQSSplitter* FSpectrumSplitter = nullptr;
    QWidget* FSpectrumArea = nullptr;
    TSpectrumView* FSpectrumView = nullptr;
    QTabWidget* FRightPages = nullptr;
    TDecayPage* FDecayPage = nullptr;
    QLabel* FNoData = nullptr;
    TQSHeaderPanel* FFracPanel = nullptr;
    TQSStringGrid* FFractionGrids[TFractionsTable::GridCount] = {};
    QLabel* FBetaFracHeader = nullptr;
    QLabel* FGammaFracHeader = nullptr;
    QMenu* FFractionsMenu = nullptr;
    TMarkupLabel* FKermaConstantCaption = nullptr;
    TMarkupLabel* FKermaCoefficientCaption = nullptr;
    QLabel* FKermaConstant = nullptr;
    QLabel* FKermaCoefficient = nullptr;
};

} // namespace kam
