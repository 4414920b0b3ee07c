#include "RadonView.h"

#include "GridRoom.h"
#include "dose/DoseDataFolder.h"
#include "grid/QSStringGrid.h"
#include "text/HtmlRenderer.h"
#include "text/MarkupLabel.h"
#include "views/CopiedText.h"

#include <QAction>
#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace kam {
namespace {

constexpr TColor LightYellow = 0xCCFFFF; // RGB 255, 255, 204 as 0x00BBGGRR
constexpr int CaptionWidth = 871;
constexpr int CaptionHeight = 50;

std::string Replaced(std::string text, const std::string& from, const std::string& to) {
    if (const auto at = text.find(from); at != std::string::npos)
        text.replace(at, from.size(), to);
    return text;
}

} // namespace

TRadonView::TRadonView(const TDoseDataFolder& folder, QAction* showEquivalentDoses,
                       QAction* copyToClipboard, QWidget* parent)
    : QWidget(parent), FFolder(folder), FShowEquivalentDoses(showEquivalentDoses),
      FCaption(new TMarkupLabel), FGrid(new TQSStringGrid), FPlus(new QToolButton),
      FMinus(new QToolButton) {
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(BuildDisplayChoice());
    auto* captionRow = new QHBoxLayout;
    FCaption->setObjectName(QStringLiteral("lRadonCaption"));
    FCaption->setMinimumSize(CaptionWidth / 2, CaptionHeight);
    FCaption->setMaximumWidth(CaptionWidth);
    captionRow->addWidget(FCaption);
    captionRow->addStretch();
    FPlus->setObjectName(QStringLiteral("sbPlusRadon"));
    FMinus->setObjectName(QStringLiteral("sbMinusRadon"));
    FPlus->setText(QStringLiteral("+"));
    FMinus->setText(QStringLiteral("\u2212"));
    FPlus->setToolTip(QStringLiteral("Show equivalent doses to organs and tissues"));
    FMinus->setToolTip(QStringLiteral("Hide equivalent doses to organs and tissues"));
    for (QToolButton* button : {FPlus, FMinus}) {
        connect(button, &QToolButton::clicked, FShowEquivalentDoses, &QAction::trigger);
        captionRow->addWidget(button, 0, Qt::AlignBottom);
    }
    auto* copy = new QToolButton;
    copy->setDefaultAction(copyToClipboard);
    captionRow->addWidget(copy, 0, Qt::AlignBottom);
    layout->addLayout(captionRow);
    FGrid->setObjectName(QStringLiteral("sgRadon"));
    KeepRowsInView(*FGrid, TRadonTable::HeaderHeight, TRadonTable::RowCount - 1);
    layout->addWidget(FGrid, 1);
    WireGrid();
    FGrid->setContextMenuPolicy(Qt::ActionsContextMenu);
    FGrid->addActions({FShowEquivalentDoses, copyToClipboard});
    connect(FShowEquivalentDoses, &QAction::toggled, this, &TRadonView::SetShowOrganDoses);
    connect(copyToClipboard, &QAction::triggered, this, [this] {
        if (isVisible())
            CopyToClipboard();
    });
    SetShowOrganDoses(false);
}

QWidget* TRadonView::BuildDisplayChoice() {
    auto* group = new QGroupBox(QStringLiteral("Displayed Data"));
    group->setObjectName(QStringLiteral("rgRadonDataType"));
    auto* layout = new QVBoxLayout(group);
    FDisplays = new QButtonGroup(group);
    for (int display = 0; display < RadonDataTypeCount; ++display) {
        auto* button = new QRadioButton(QString::fromUtf8(
            std::string(RadonDataTypeText(static_cast<TRadonDataType>(display))).c_str()));
        FDisplays->addButton(button, display);
        layout->addWidget(button);
    }
    FDisplays->button(0)->setChecked(true);
    connect(FDisplays, &QButtonGroup::idClicked, this,
            [this](int id) { SetDisplay(static_cast<TRadonDataType>(id)); });
    return group;
}

void TRadonView::WireGrid() {
    TQSGridModel& m = FGrid->Model();
    m.SetRowCount(TRadonTable::RowCount);
    m.MergeCells.MergeCellStrings = false;
    // Fixed columns are merged in groups of rows below the header.
    m.OnGetFixedMergedCells = [this](int col, int row, TQSCellBlock& block) {
        const int span = FTable.MergedRows(col);
        if (row < 1 || span < 2)
            return;
        const int first = 1 + (row - 1) / span * span;
        block = {col, first, col, first + span - 1};
    };
    auto look = [this](int col, int row, TQSDrawCellFormat& format, TRect&, TQSGridDrawState&,
                       std::string& text) {
        format.MultiLine = true;
        format.HorzAlignment = TQSHorzAlignment::haCenter;
        if (text.find("<br>") != std::string::npos ||
            (row == 0 && col == 2 && text.find("hT") != std::string::npos))
            format.DefaultDrawText = false; // markup, drawn below
        if (row > 0 && col == 1 && FTable.OrganDoses()) {
            format.Color = LightYellow;
            format.Font.Bold = true;
        } else if (row > 0) {
            format.Color = ClWhite;
            format.Style = TQSCellStyle::csNormal;
        }
    };
    FGrid->OnGetFixedCellFormat = look;
    FGrid->OnGetInnerCellFormat = look;
    FGrid->OnGetSelectedCellFormat = look;
    FGrid->OnDrawCell = [this](int col, int row, const TRect& cell, TQSGridDrawState, QPainter&,
                               TTextSurface& surface) {
        const std::string& text = FTable.Cell(col, row);
        if (row != 0)
            return;
        surface.Font = TSurfaceFont{};
        const TRect rect{cell.Left + 2, cell.Top, cell.Right - 2, cell.Bottom};
        if (col == 2 && text.find("hT") != std::string::npos)
            mxHTMLDrawCentred(
                surface, "<p align=\"center\">" + Replaced(text, "hT", "h<sub>T</sub>") + "</p>",
                rect);
        else if (text.find("<br>") != std::string::npos)
            mxHTMLDrawCentred(
                surface, "<p align=\"center\">" + Replaced(text, "m-3", "m<sup>-3</sup>") + "</p>",
                rect);
    };
}

void TRadonView::SetData(TRadonData* data) {
    FData = data;
    if (!FData)
        return;
    FData->LoadRadonData(FFolder.DoseDataFolder(), FData->FRadonDataType);
    Show();
}

void TRadonView::SetDisplay(TRadonDataType display) {
    if (!FData)
        return;
    FDisplays->button(static_cast<int>(display))->setChecked(true);
    FData->LoadRadonData(FFolder.DoseDataFolder(), display);
    Show();
}

// Only the layout changes with the organ doses.
void TRadonView::SetShowOrganDoses(bool shown) {
    FPlus->setVisible(!shown);
    FMinus->setVisible(shown);
    if (FShowEquivalentDoses->isChecked() != shown) {
        const QSignalBlocker block(FShowEquivalentDoses);
        FShowEquivalentDoses->setChecked(shown);
    }
    if (FData && FTable.OrganDoses() != shown)
        Show();
}

// ShowRadonData with LayoutRadonGrid: the table into the grid, the caption into its label.
void TRadonView::Show() {
    FTable.Show(*FData, FShowEquivalentDoses->isChecked());
    TQSGridModel& m = FGrid->Model();
    m.SetColCount(FTable.ColCount());
    m.SetRowCount(TRadonTable::RowCount);
    m.SetFixedCols(FTable.FixedCols());
    m.SetFixedRows(1);
    m.SetRowHeight(0, TRadonTable::HeaderHeight);
    for (int col = 0; col < FTable.ColCount(); ++col) {
        m.SetColWidth(col, FTable.ColWidth(col));
        for (int row = 0; row < TRadonTable::RowCount; ++row)
            m.SetCells(col, row, FTable.Cell(col, row));
    }
    FCaption->SetText(QString::fromStdString(FTable.Caption()));
    FGrid->LayoutChanged();
}

void TRadonView::CopyToClipboard() const {
    FGrid->CopyToClipboard(true, false, {}, CopiedText(FTable.Caption()));
}

} // namespace kam
