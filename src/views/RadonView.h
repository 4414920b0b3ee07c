#pragma once

#include "views/RadonTable.h"

#include <QWidget>

class QAction;
class QButtonGroup;
class QToolButton;

namespace kam {

class TDoseDataFolder;
class TMarkupLabel;
class TQSStringGrid;

// The "Radon" tab: a display chosen in "Displayed Data", its caption and its table of radon
// and thoron dose data. What the table shows comes from TRadonTable; this page puts it into
// its grid and caption label and wires the controls.
class TRadonView : public QWidget {
    Q_OBJECT
public:
    TRadonView(const TDoseDataFolder& folder, QAction* showEquivalentDoses,
               QAction* copyToClipboard, QWidget* parent = nullptr);

    // The data the page reads and shows (the window owns them): display 0, organ doses hidden.
    void SetData(TRadonData* data);
    // Choosing another display reads its block of the file again.
    void SetDisplay(TRadonDataType display);
    void SetShowOrganDoses(bool shown);

    TQSStringGrid* Grid() const { return FGrid; }
    TMarkupLabel* CaptionLabel() const { return FCaption; }
    QButtonGroup* DisplayChoice() const { return FDisplays; }
    const TRadonTable& Table() const { return FTable; }
    void CopyToClipboard() const;

private:
    QWidget* BuildDisplayChoice();
    void WireGrid();
    void Show();

    const TDoseDataFolder& FFolder;
    TRadonData* FData = nullptr;
    TRadonTable FTable;
    QAction* FShowEquivalentDoses;
    QButtonGroup* FDisplays = nullptr;
    TMarkupLabel* FCaption;
    TQSStringGrid* FGrid;
    QToolButton* FPlus;
    QToolButton* FMinus;
};

} // namespace kam
