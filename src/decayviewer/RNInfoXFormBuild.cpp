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

#include <QActionGroup>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTabWidget>
#include <QVBoxLayout>

// Building the window: its panels, grids, tool bars and menus, and their texts.
namespace kam {

using namespace rninfo;

namespace {
// The width a mass drop-down needs for the longest mass of the index, its arrow and frame.
int MassBoxWidth(const QComboBox& box, const TRNXindex& index) {
    int text = box.fontMetrics().horizontalAdvance(QStringLiteral("000m"));
    for (int i = 0; i < index.RecordCount(); ++i)
        text = std::max(text, box.fontMetrics().horizontalAdvance(
                                  QString::fromStdString(index.Record(i).AMass.str())));
    QStyleOptionComboBox option;
    option.initFrom(&box);
    const QSize contents(text + 4, box.fontMetrics().height());
    return box.style()->sizeFromContents(QStyle::CT_ComboBox, &option, contents, &box).width();
}

constexpr int DecayPanelMinWidth = 160;
constexpr int RefTypesHeight = 18;
constexpr int KermaHeight = 38;
constexpr int FracStripHeight = 18;
constexpr int FracHeaderRowHeight = 30;
constexpr int FracValueRowHeight = 18;
constexpr int DirectRowHeight = 18;
constexpr int NameRowHeight = 15;
constexpr int NameGridWidth = 70;
constexpr const char* KermaUnit = "Gy-m<sup>2</sup> (Bq s)<sup>-1</sup>";

// A strip with a centred label, above a fraction grid.
QLabel* Strip(const char* name) {
    auto* label = new QLabel;
    label->setObjectName(QString::fromLatin1(name));
    label->setAlignment(Qt::AlignCenter);
    label->setFixedHeight(FracStripHeight);
    label->setAutoFillBackground(true);
    return label;
}

int GridHeight(const TQSStringGrid& grid) {
    int height = 2 * grid.frameWidth();
    for (int row = 0; row < grid.Model().RowCount(); ++row)
        height += grid.Model().RowExtent(row);
    return height;
}

// A panel with a header strip of the window's height, named for its header too.
TQSHeaderPanel* NewHeaderPanel(const QString& name) {
    auto* panel = new TQSHeaderPanel;
    panel->setObjectName(name);
    panel->Header()->setObjectName(name + QStringLiteral("Header"));
    panel->SetHeaderHeight(HeaderHeight);
    panel->setMinimumHeight(HeaderHeight);
    return panel;
}

} // namespace

// ---- building ----

QWidget* TRNInfoXForm::BuildTopBar() {
    auto* top = new QFrame;
    top->setObjectName(QStringLiteral("pTop"));
    top->setFixedHeight(30);
    FTopCaption = new QLabel(top);
    FTopCaption->setGeometry(2, 4, 76, 22);
    FPanel = new TQSRNXPanel(FIndex, top);
    FPanel->setObjectName(QStringLiteral("pRNX"));
    FPanel->setFrameShape(QFrame::NoFrame);
    TQSRNXWidthsNShiftsParams geometry;
    geometry.IndentLeft = 0;
    geometry.IndentTop = 0;
    geometry.WidthElement = 44;
    geometry.WidthElementDropDown = 121;
    geometry.WidthAMass = 54;
    geometry.WidthRNuclide = 87;
    geometry.WidthToolbar = 76;
    geometry.ShiftAMass = 8;
    // An isomer's mass ("137m") must be read whole, at any scale and font.
    const int widening =
        std::max(0, MassBoxWidth(*FPanel->MassBox(), FIndex) - geometry.WidthAMass);
    geometry.WidthAMass += widening;
    geometry.WidthElementDropDown += widening;
    FPanel->SetWidthsNShifts(geometry);
    FPanel->SetLanguage(FLanguage);
    FPanel->Filter().Advanced().SetEnabled(true);
    FPanel->setGeometry(78, 4, 193 + widening, 22);
    FPanel->CreateHandle();
    connect(FPanel, &TQSRNXPanel::OnRNXChanged, this, &TRNInfoXForm::RNXChanged);
    connect(FPanel, &TQSRNXPanel::OnFilterChanged, this, &TRNInfoXForm::RefreshOffered);
    connect(FPanel, &TQSRNXPanel::OnFilterListsChanged, this, &TRNInfoXForm::RefreshOffered);
    FConverterButton = new QPushButton(top);
    FConverterButton->setObjectName(QStringLiteral("bConverter"));
    FConverterButton->setGeometry(290 + widening, 3, 90, 24);
    connect(FConverterButton, &QPushButton::clicked, this, &TRNInfoXForm::RunConverter);
    return top;
}

QWidget* TRNInfoXForm::BuildDecayPanel() {
    auto* panel = new QWidget;
    panel->setObjectName(QStringLiteral("DecayPanel"));
    panel->setMinimumWidth(DecayPanelMinWidth);
    auto* layout = new QVBoxLayout(panel);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto* chain = new QWidget;
    auto* chainLayout = new QVBoxLayout(chain);
    chainLayout->setContentsMargins(0, 0, 0, 0);
    chainLayout->setSpacing(0);
    FDiagram = new TQSRNXDecayChainControl(FIndex);
    FDiagram->setObjectName(QStringLiteral("dcRNX"));
    TQSDecayChainLook look = FDiagram->Look();
    look.RNXFont.setPixelSize(15);
    look.HalfLifeTimeFont.setPixelSize(13);
    look.YieldFont.setPixelSize(13);
    FDiagram->SetLook(look);
    FDiagram->setMinimumHeight(0);
    connect(FDiagram, &TQSRNXDecayChainControl::OnRNBoxClick, this, &TRNInfoXForm::RNBoxClick);
    connect(FDiagram, &TQSRNXDecayChainControl::OnChangeRNXView, this,
            &TRNInfoXForm::ShowChartTitle);
    chainLayout->addWidget(FDiagram, 1);
    chainLayout->addWidget(BuildRefTypesBar());
    FDecaySplitter = new TQSSplitter(Qt::Vertical);
    FDecaySplitter->setObjectName(QStringLiteral("DecaySplitter"));
    FDecaySplitter->addWidget(chain);
    FDecaySplitter->addWidget(BuildAncPanel());
    FDecaySplitter->setStretchFactor(0, 1);
    FDecaySplitter->setStretchFactor(1, 0);
    connect(FDecaySplitter, &TQSSplitter::OnDblClick, this, &TRNInfoXForm::DecaySplitterDblClick);
    layout->addWidget(FDecaySplitter);
    return panel;
}

QWidget* TRNInfoXForm::BuildRefTypesBar() {
    auto* bar = new QFrame;
    bar->setObjectName(QStringLiteral("pRefTypes"));
    bar->setFixedHeight(RefTypesHeight);
    bar->setFrameShape(QFrame::Panel);
    bar->setFrameShadow(QFrame::Sunken);
    FRefTypesCaption = new QLabel(bar);
    FRefTypesCaption->setObjectName(QStringLiteral("lRefTypesCaption"));
    FRefTypesText = new QLabel(bar);
    FRefTypesText->setObjectName(QStringLiteral("lRefTypes"));
    QFont bold = FRefTypesText->font();
    bold.setBold(true);
    FRefTypesText->setFont(bold);
    return bar;
}

QWidget* TRNInfoXForm::BuildAncPanel() {
    FAncPanel = NewHeaderPanel(QStringLiteral("AncPanel"));
    FAncPanel->Header()->setContextMenuPolicy(Qt::PreventContextMenu);
    FDirectAnc = new TQSStringGrid;
    FDirectAnc->setObjectName(QStringLiteral("sgDirectAnc"));
    FMainAnc = new TQSStringGrid;
    FMainAnc->setObjectName(QStringLiteral("sgMainAnc"));
    FOtherAnc = new TQSStringGrid;
    FOtherAnc->setObjectName(QStringLiteral("sgOtherAnc"));
    SetUpDirectGrid();
    SetUpNameGrid(FMainAnc, TRNInfoXText::Main);
    SetUpNameGrid(FOtherAnc, TRNInfoXText::Others);
    auto* grids = new QHBoxLayout;
    grids->setContentsMargins(0, 0, 0, 0);
    grids->setSpacing(0);
    grids->addWidget(FDirectAnc, 1);
    grids->addWidget(FMainAnc);
    grids->addWidget(FOtherAnc);
    FAncPanel->BodyLayout()->addLayout(grids, 1);
    connect(FAncPanel, &TQSHeaderPanel::OnMinimize, this,
            [this] { FDecaySplitter->SetWidgetSize(1, FAncPanel->HeaderHeight()); });
    connect(FAncPanel, &TQSHeaderPanel::OnRestore, this, &TRNInfoXForm::DecaySplitterDblClick);
    return FAncPanel;
}

void TRNInfoXForm::SetUpDirectGrid() {
    TQSGridModel& m = FDirectAnc->Model();
    m.SetColCount(3);
    m.SetRowCount(3);
    m.SetFixedRows(2);
    m.SetFixedCols(1);
    m.DefaultRowHeight = DirectRowHeight;
    m.SetColWidth(0, 72);
    m.SetColWidth(1, 66);
    m.SetColWidth(2, 65);
    FDirectAnc->SetScrollBars(TQSScrollBars::ssNone);
    FDirectAnc->setMinimumSize(0, 0);
    FDirectAnc->setContextMenuPolicy(Qt::PreventContextMenu);
    m.OnGetFixedMergedCells = [](int, int row, TQSCellBlock& block) {
        if (row == 0)
            block = {0, 0, 2, 0};
    };
    m.FixedCellsFormat.CanPressRowTitles = true;
    FDirectAnc->OnCanPressRowTitle = [this](int col, int row, bool& can) {
        can = col == 0 && row >= 2 && Offered(FDirectAnc->Model().Cells(col, row));
    };
    FDirectAnc->OnPressTitleRow = [this](int col, int row) {
        SetRNName(QString::fromStdString(FDirectAnc->Model().Cells(col, row)));
    };
    FDirectAnc->OnGetFixedCellFormat = [this](int col, int row, TQSDrawCellFormat& format, TRect&,
                                              TQSGridDrawState&, std::string& text) {
        if (row == 1 && col == 0)
            format.UseEllipsis = true;
        if (row == 1 && col == 1)
            format.DefaultDrawText = false; // "T" with the subscript, drawn below
        if (col == 0 && row >= 2) {
            const auto& direct = FAncestors.Direct();
            const auto at = static_cast<std::size_t>(row - 2);
            format.Font.Bold = at < direct.size() && direct[at].Main && direct[at].Name == text;
        }
    };
    FDirectAnc->OnGetInnerCellFormat = [](int, int, TQSDrawCellFormat& format, TRect&,
                                          TQSGridDrawState&, std::string&) {
        format.HorzAlignment = TQSHorzAlignment::haCenter;
    };
    FDirectAnc->OnGetSelectedCellFormat = FDirectAnc->OnGetInnerCellFormat;
    FDirectAnc->OnDrawCell = [](int col, int row, const TRect& rect, TQSGridDrawState, QPainter&,
                                TTextSurface& surface) {
        if (row != 1 || col != 1)
            return;
        surface.Font = TSurfaceFont{};
        mxHTMLDrawCentred(surface, "<p align=\"center\">T<sub>1/2</sub></p>", rect);
    };
}

void TRNInfoXForm::SetUpNameGrid(TQSStringGrid* grid, TRNInfoXText) {
    TQSGridModel& m = grid->Model();
    m.SetColCount(1);
    m.SetRowCount(2);
    m.SetFixedCols(0);
    m.SetFixedRows(1);
    m.DefaultRowHeight = NameRowHeight;
    m.AutoScaleColData.Enabled = true; // the one column fills the grid
    m.SetColValueType(0, TQSCellValueType::vtButton);
    grid->SetScrollBars(TQSScrollBars::ssVertical);
    grid->setFixedWidth(NameGridWidth);
    grid->setMinimumHeight(0);
    grid->setContextMenuPolicy(Qt::PreventContextMenu);
    grid->OnCanButtonClick = [this, grid](int col, int row, bool& can) {
        can = Offered(grid->Model().Cells(col, row));
    };
    grid->OnButtonClick = [this, grid](int col, int row) {
        SetRNName(QString::fromStdString(grid->Model().Cells(col, row)));
    };
}

QWidget* TRNInfoXForm::BuildSpectrumPanel() {
    auto* panel = new QWidget;
    panel->setObjectName(QStringLiteral("pSpectrum"));
    auto* layout = new QVBoxLayout(panel);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    FSpectrumArea = new QWidget;
    auto* area = new QVBoxLayout(FSpectrumArea);
    area->setContentsMargins(0, 0, 0, 0);
    FNoData = new QLabel;
    FNoData->setObjectName(QStringLiteral("lNoData"));
    FNoData->setAlignment(Qt::AlignCenter);
    area->addWidget(FNoData, 1);
    FSpectrumView = new TSpectrumView(FLanguage);
    area->addWidget(FSpectrumView, 1);
    FSpectrumView->hide();
    FSpectrumSplitter = new TQSSplitter(Qt::Vertical);
    FSpectrumSplitter->setObjectName(QStringLiteral("SpectrumSplitter"));
    FSpectrumSplitter->addWidget(FSpectrumArea);
    FSpectrumSplitter->addWidget(BuildFracPanel());
    FSpectrumSplitter->setStretchFactor(0, 1);
    FSpectrumSplitter->setStretchFactor(1, 0);
    connect(FSpectrumSplitter, &TQSSplitter::OnDblClick, this,
            &TRNInfoXForm::SpectrumSplitterDblClick);
    // The decay calculator sits beside the spectrum, for every radionuclide.
    FRightPages = new QTabWidget;
    FRightPages->setObjectName(QStringLiteral("pcRightPages"));
    FRightPages->addTab(FSpectrumSplitter, QStringLiteral("Spectrum"));
    FDecayPage = new TDecayPage(FIndex);
    FRightPages->addTab(FDecayPage, QStringLiteral("Decay"));
    layout->addWidget(FRightPages, 1);
    layout->addWidget(BuildKermaPanel());
    return panel;
}

QWidget* TRNInfoXForm::BuildFracPanel() {
    FFracPanel = NewHeaderPanel(QStringLiteral("FracPanel"));
    FBetaFracHeader = Strip("lBetaFracHeader");
    FGammaFracHeader = Strip("GammaFracHeader");
    QWidget* strips[] = {nullptr, FBetaFracHeader, FGammaFracHeader};
    static constexpr const char* Names[] = {"sgFraction", "sgBetaFraction", "sgGammaFraction"};
    for (int grid = 0; grid < TFractionsTable::GridCount; ++grid) {
        FFractionGrids[grid] = new TQSStringGrid;
        FFractionGrids[grid]->setObjectName(QString::fromLatin1(Names[grid]));
        SetUpFractionGrid(grid);
        if (strips[grid])
            FFracPanel->BodyLayout()->addWidget(strips[grid]);
        FFracPanel->BodyLayout()->addWidget(FFractionGrids[grid]);
    }
    FFracPanel->BodyLayout()->addStretch(1);
    connect(FFracPanel, &TQSHeaderPanel::OnMinimize, this,
            [this] { FSpectrumSplitter->SetWidgetSize(1, FFracPanel->HeaderHeight()); });
    connect(FFracPanel, &TQSHeaderPanel::OnRestore, this, &TRNInfoXForm::SpectrumSplitterDblClick);
    return FFracPanel;
}

void TRNInfoXForm::SetUpFractionGrid(int grid) {
    TQSStringGrid* g = FFractionGrids[grid];
    TQSGridModel& m = g->Model();
    m.SetColCount(TFractionsTable::ColCount(grid));
    m.SetRowCount(2);
    m.SetFixedCols(0);
    m.SetFixedRows(1);
    m.SetRowHeight(0, FracHeaderRowHeight);
    m.SetRowHeight(1, FracValueRowHeight);
    m.AutoScaleColData.Enabled = true;
    g->SetScrollBars(TQSScrollBars::ssNone);
    g->setFixedHeight(GridHeight(*g));
    g->setContextMenuPolicy(Qt::PreventContextMenu);
    auto look = [](int, int row, TQSDrawCellFormat& format, TRect&, TQSGridDrawState&,
                   std::string&) {
        format.HorzAlignment = TQSHorzAlignment::haCenter;
        if (row == 0)
            format.MultiLine = true;
    };
    g->OnGetFixedCellFormat = look;
    g->OnGetInnerCellFormat = look;
    g->OnGetSelectedCellFormat = look;
}

QWidget* TRNInfoXForm::BuildKermaPanel() {
    auto* panel = new QFrame;
    panel->setObjectName(QStringLiteral("pKerma"));
    panel->setFixedHeight(KermaHeight);
    panel->setFrameShape(QFrame::Panel);
    panel->setFrameShadow(QFrame::Raised);
    auto* grid = new QGridLayout(panel);
    grid->setContentsMargins(6, 1, 6, 1);
    grid->setVerticalSpacing(0);
    FKermaConstantCaption = new TMarkupLabel;
    FKermaCoefficientCaption = new TMarkupLabel;
    FKermaConstant = new QLabel;
    FKermaConstant->setObjectName(QStringLiteral("lKermaConst"));
    FKermaCoefficient = new QLabel;
    FKermaCoefficient->setObjectName(QStringLiteral("lKermaCoef"));
    int row = 0;
    for (auto [caption, value] : {std::pair{FKermaConstantCaption, FKermaConstant},
                                  std::pair{FKermaCoefficientCaption, FKermaCoefficient}}) {
        caption->setMinimumWidth(200);
        caption->setFixedHeight(17);
        value->setAlignment(Qt::AlignRight | Qt::AlignBottom);
        value->setMinimumWidth(64);
        auto* unit = new TMarkupLabel;
        unit->SetText(QString::fromLatin1(KermaUnit));
        unit->setFixedSize(100, 17);
        grid->addWidget(caption, row, 0);
        grid->addWidget(value, row, 1);
        grid->addWidget(unit, row, 2);
        ++row;
    }
    grid->setColumnStretch(3, 1);
    return panel;
}

void TRNInfoXForm::BuildFractionsMenu() {
    FFractionsMenu = new QMenu(this);
    auto* group = new QActionGroup(FFractionsMenu);
    for (int mode = 1; mode <= 3; ++mode) {
        QAction* action = FFractionsMenu->addAction(QString());
        action->setCheckable(true);
        action->setData(mode);
        group->addAction(action);
        connect(action, &QAction::triggered, this,
                [this, mode] { SetFractionsMode(static_cast<TFractionsMode>(mode)); });
    }
    FFractionsMenu->actions().front()->setChecked(true);
    for (QWidget* target :
         {static_cast<QWidget*>(FFracPanel->Header()), static_cast<QWidget*>(FFractionGrids[0]),
          static_cast<QWidget*>(FFractionGrids[1]), static_cast<QWidget*>(FFractionGrids[2])}) {
        target->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(
            target, &QWidget::customContextMenuRequested, this,
            [this, target](const QPoint& at) { FFractionsMenu->popup(target->mapToGlobal(at)); });
    }
}

void TRNInfoXForm::ApplyLanguage() {
    const TQSLanguage l = FLanguage;
    setWindowTitle(Text(TRNInfoXText::Caption, l));
    FTopCaption->setText(Text(TRNInfoXText::Radionuclide, l));
    FConverterButton->setText(Text(TRNInfoXText::Converter, l));
    FPanel->SetLanguage(l);
    FDiagram->SetLanguage(l);
    FMainSplitter->SetHint(Text(TRNInfoXText::SplitterHint, l));
    FDecaySplitter->SetHint(Text(TRNInfoXText::SplitterHint, l));
    FSpectrumSplitter->SetHint(Text(TRNInfoXText::SplitterHint, l));
    FRefTypesCaption->setText(Text(TRNInfoXText::AbsorptionCaption, l));
    FRefTypesCaption->adjustSize();
    FRefTypesCaption->move(4, 1);
    FRefTypesText->move(AbsorptionTypesLeft(l), 1);
    FNoData->setText(Text(TRNInfoXText::NoData, l));
    FSpectrumView->SetLanguage(l);

    TQSGridModel& d = FDirectAnc->Model();
    d.SetCells(0, 0, std::string(RNInfoXText(TRNInfoXText::Direct, l)));
    d.SetCells(0, 1, std::string(RNInfoXText(TRNInfoXText::Radionuclide, l)));
    d.SetCells(1, 1, "T1/2");
    d.SetCells(2, 1, std::string(RNInfoXText(TRNInfoXText::Yield, l)));
    FMainAnc->Model().SetCells(0, 0, std::string(RNInfoXText(TRNInfoXText::Main, l)));
    FOtherAnc->Model().SetCells(0, 0, std::string(RNInfoXText(TRNInfoXText::Others, l)));

    for (int grid = 0; grid < TFractionsTable::GridCount; ++grid) {
        TQSGridModel& m = FFractionGrids[grid]->Model();
        for (int col = 0; col < TFractionsTable::ColCount(grid); ++col) {
            m.SetCells(col, 0, TFractionsTable::HeaderText(grid, col, l));
            m.CreateCellHint(col, 0).Text = TFractionsTable::HeaderHint(grid, col, l);
        }
    }
    FBetaFracHeader->setText(FromUtf8(WithGreekLetter(RNInfoXText(TRNInfoXText::BetaGroup, l))));
    FGammaFracHeader->setText(Text(TRNInfoXText::Photons, l));
    for (QAction* action : FFractionsMenu->actions())
        action->setText(FromUtf8(
            TFractionsTable::ModeText(static_cast<TFractionsMode>(action->data().toInt()), l)));
    FKermaConstantCaption->SetText(Text(TRNInfoXText::KermaConstant, l) +
                                   QStringLiteral(" (Г<sub>10</sub>)"));
    FKermaCoefficientCaption->SetText(Text(TRNInfoXText::KermaCoefficient, l) +
                                      QStringLiteral(" (K<sub>air</sub>)"));
    ShowFractions();
    if (const TRNXnode* shown = ShownRNX())
        ShowRNX(*shown);
}

} // namespace kam
