#pragma once

#include "common/Language.h"
#include "views/SpectrumTable.h"

#include <QWidget>

class QButtonGroup;
class QLabel;
class QTabWidget;

namespace kam {

class TBasicRNX;
class TQSGraph;
class TQSStringGrid;
class TRNXindex;
class TRNXnode;

// The spectrum of the radionuclide on display in the decay data viewer: a chart page with the
// choice of detailed spectrum and a table page. It fills itself from the index's spectrum files
// and tells its owner whether there was anything to show; "Нет данных!" stands in for the pages
// when there was not.
class TSpectrumView : public QWidget {
    Q_OBJECT
public:
    explicit TSpectrumView(TQSLanguage language = TQSLanguage::l_English,
                           QWidget* parent = nullptr);

    // Reads the lines and the three detailed spectra of `node` and refills chart and table.
    // False (pages hidden) when the node has no lines or none of the four reads gave data.
    bool ShowSpectrum(TRNXindex& index, const TRNXnode& node);
    // The chart title: a radionuclide in a chain diagram's title view.
    void SetChartTitle(const TBasicRNX& nuclide, TQSRNXView view);
    // Texts, headers and the chart series anew; the spectrum shown is shown again.
    void SetLanguage(TQSLanguage language);
    TQSLanguage Language() const { return FLanguage; }
    // Saving and copying the chart are not offered here; the window calls this on every
    // activation, as the chart's own dialogs may have put them back.
    void RemoveChartExportButtons();

    TSpectrumChoice Choice() const { return FChoice; }
    void SetChoice(TSpectrumChoice choice);
    bool PagesShown() const;

    const TSpectrumTable& Table() const { return FTable; }
    QTabWidget* Pages() const { return FPages; }
    QButtonGroup* ChoiceGroup() const { return FChoices; }
    TQSGraph* Graph() const { return FGraph; }
    TQSStringGrid* Grid() const { return FGrid; }
    QLabel* NoDataLabel() const { return FNoData; }

private:
    QWidget* BuildChartPage();
    void SetUpGrid();
    void SetUpChart();
    void SetUpSeries();
    // True when the series had to be built anew.
    bool EnsureSeries();
    void ApplyTexts();
    void FillChart();
    void FillGrid();
    void ApplyChoice();
    void ShowPages(bool shown);

    TQSLanguage FLanguage;
    TSpectrumChoice FChoice = TSpectrumChoice::scWhole;
    TSpectrumSet FSpectra;
    TSpectrumTable FTable;
    QTabWidget* FPages = nullptr;
    QButtonGroup* FChoices = nullptr;
    TQSGraph* FGraph = nullptr;
    TQSStringGrid* FGrid = nullptr;
    QLabel* FNoData = nullptr;
};

} // namespace kam
