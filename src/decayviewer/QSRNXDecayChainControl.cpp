#include "QSRNXDecayChainControl.h"

#include "text/QPainterTextSurface.h"
#include "text/Utf8.h"

#include <QActionGroup>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <qdrawutil.h>

#include <algorithm>
#include <functional>
#include <optional>

namespace kam {
namespace {

QFont ArialFont(int pointSize, bool bold) {
    QFont font("Arial");
    font.setPointSize(pointSize);
    font.setBold(bold);
    return font;
}

// A font of the same family and style at another size, in the unit the font was given in.
QFont Resized(const QFont& font, int size) {
    QFont resized(font);
    if (font.pixelSize() > 0)
        resized.setPixelSize(std::max(1, size));
    else
        resized.setPointSize(std::max(1, size));
    return resized;
}

int SizeOf(const QFont& font) {
    return font.pixelSize() > 0 ? font.pixelSize() : font.pointSize();
}

// The context menu: captions by language, and what each item does.
enum class MenuItem {
    Box3D,
    HalfLife,
    Yield,
    DecayType,
    Stable,
    Fission,
    MassRight,
    MassLeft,
    MassCharge,
    Daughters,
    Ancestors,
    All
};

struct MenuEntry {
    MenuItem Item;
    TQSPopupMenuOption Group;
    const char* Captions[LanguageCount];
};

constexpr MenuEntry MenuEntries[] = {
    {MenuItem::Box3D, TQSPopupMenuOption::dpmoMain, {"&3D", "&Объемность", "&Об'ємнiсть"}},
    {MenuItem::HalfLife,
     TQSPopupMenuOption::dpmoMain,
     {"&Half-life period", "Период пол&ураспада", "Перiод напi&врозпаду"}},
    {MenuItem::Yield, TQSPopupMenuOption::dpmoMain, {"&Yield", "Вы&ход", "Ви&хiд"}},
    {MenuItem::DecayType,
     TQSPopupMenuOption::dpmoMain,
     {"&Mode of decay", "&Тип распада", "&Тип розпаду"}},
    {MenuItem::Stable, TQSPopupMenuOption::dpmoMain, {"&Stable", "Ста&бильные", "Ста&бiльнi"}},
    {MenuItem::Fission,
     TQSPopupMenuOption::dpmoMain,
     {"Spontaneous &fission", "Спо&нтанный распад", "Спо&нтанний розпад"}},
    {MenuItem::MassRight,
     TQSPopupMenuOption::dpmoRNXView,
     {"Atomic mass on the &right", "Атомная масса сп&рава", "Атомна маса сп&рава"}},
    {MenuItem::MassLeft,
     TQSPopupMenuOption::dpmoRNXView,
     {"Atomic mass on the &left", "Атомная масса с&лева", "Атомна маса з&лiва"}},
    {MenuItem::MassCharge,
     TQSPopupMenuOption::dpmoRNXView,
     {"Atomic mass and char&ge", "Атомная масса и заря&д", "Атомна маса та заря&д"}},
    {MenuItem::Daughters,
     TQSPopupMenuOption::dpmoChainView,
     {"&Daughters", "&Дочерние", "&Дочiрнi"}},
    {MenuItem::Ancestors,
     TQSPopupMenuOption::dpmoChainView,
     {"&Ancestors", "&Материнские", "&Материнськi"}},
    {MenuItem::All, TQSPopupMenuOption::dpmoChainView, {"All", "&Все", "&Всi"}},
};

} // namespace

TQSDecayChainLook::TQSDecayChainLook()
    : RNXFont(ArialFont(11, true)), HalfLifeTimeFont(ArialFont(10, false)),
      YieldFont(ArialFont(10, false)) {}

// Text measurement with the control's three fonts on its paint device.
class TQSRNXDecayChainControl::QtMeasure : public TDecayChainTextMeasure {
public:
    explicit QtMeasure(const TQSDecayChainLook& look) : FLook(look) {}

    const QFont& Font(TChainFont font) const {
        return font == TChainFont::Title      ? FLook.RNXFont
               : font == TChainFont::HalfLife ? FLook.HalfLifeTimeFont
                                              : FLook.YieldFont;
    }
    int FontSize(TChainFont font) const override { return SizeOf(Font(font)); }
    TChainTextSize Measure(TChainFont font, int size, std::string_view text) const override {
        const QFontMetrics metrics(Resized(Font(font), size));
        return {metrics.horizontalAdvance(FromUtf8(text)), metrics.height()};
    }

private:
    const TQSDecayChainLook& FLook;
};

TQSRNXDecayChainControl::TQSRNXDecayChainControl(QWidget* parent)
    : TQSRNXDecayChainControl(RNXIndex(), parent) {}

TQSRNXDecayChainControl::TQSRNXDecayChainControl(TRNXindex& index, QWidget* parent)
    : QAbstractScrollArea(parent), FIndex(&index) {
    Construct();
}

TQSRNXDecayChainControl::~TQSRNXDecayChainControl() {
    FIndex->UnregisterRNXControl(this);
}

void TQSRNXDecayChainControl::Construct() {
    FMeasure = std::make_unique<QtMeasure>(FLook);
    FLayout.SetRoot(FIndex, nullptr);
    // The drawing has its own border.
    setFrameStyle(QFrame::NoFrame);
    viewport()->setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    FIndex->RegisterRNXControl(
        this, [](TRNXindex&) {},
        [this](TRNXindex&) {
            FPressed = FMoving = nullptr;
            FLayout.RelocateRoot();
            MarkListsStale();
        });
    FIndex->LoadRNXIndex("", false);
    FMenu = new QMenu(this);
}

void TQSRNXDecayChainControl::MarkBoxSizeStale() {
    FBoxSizeStale = true;
    MarkListsStale();
}

void TQSRNXDecayChainControl::MarkListsStale() {
    // Boxes are about to be freed: no mouse action may keep one.
    FPressed = FMoving = nullptr;
    FListsStale = true;
    MarkBitmapStale();
}

void TQSRNXDecayChainControl::MarkBitmapStale() {
    FTextListStale = true;
    FBitmapStale = true;
    viewport()->update();
}

void TQSRNXDecayChainControl::SetRNXnode(const TRNXnode* node) {
    const TRNXnode* current = FLayout.Root();
    if (node == current ||
        (node && current && node->Element == current->Element && node->AMass == current->AMass))
        return;
    FLayout.SetRoot(FIndex, node);
    FHighlighted.clear(); // a new chain: no box of it was clicked yet
    MarkListsStale();
}

void TQSRNXDecayChainControl::ClearHighlight() {
    if (FHighlighted.empty())
        return;
    FHighlighted.clear();
    MarkBitmapStale();
}

void TQSRNXDecayChainControl::SetChainView(TQSChainView view) {
    if (FLayout.Settings.ChainView == view)
        return;
    FLayout.Settings.ChainView = view;
    MarkListsStale();
}

void TQSRNXDecayChainControl::SetRNXView(TQSRNXView view) {
    if (FLayout.Settings.RNXView == view)
        return;
    FLayout.Settings.RNXView = view;
    MarkBoxSizeStale();
    emit OnChangeRNXView();
}

void TQSRNXDecayChainControl::SetIsBox3D(bool on) {
    FLayout.Settings.IsBox3D = on;
    MarkBoxSizeStale();
}

void TQSRNXDecayChainControl::SetShowHLType(TQSShowHLType type) {
    FLayout.Settings.ShowHLType = type;
    MarkBoxSizeStale();
}

void TQSRNXDecayChainControl::SetShowT_1_2(bool on) {
    FLayout.Settings.ShowT_1_2 = on;
    MarkBoxSizeStale();
}

void TQSRNXDecayChainControl::SetShowDecayType(bool on) {
    FLayout.Settings.ShowDecayType = on;
    MarkBitmapStale();
}

void TQSRNXDecayChainControl::SetShowYield(bool on) {
    FLayout.Settings.ShowYield = on;
    MarkBitmapStale();
}

void TQSRNXDecayChainControl::SetShowStable(bool on) {
    FLayout.Settings.ShowStable = on;
    MarkListsStale();
}

void TQSRNXDecayChainControl::SetShowSF(bool on) {
    FLayout.Settings.ShowSF = on;
    MarkListsStale();
}

void TQSRNXDecayChainControl::SetIndents(int horz, int vert) {
    FLayout.Settings.IndentHorz = horz;
    FLayout.Settings.IndentVert = vert;
    MarkListsStale();
}

void TQSRNXDecayChainControl::SetBoxDelta(int x, int y) {
    FLayout.Settings.AutoDelta = x == 0 && y == 0;
    FLayout.Settings.BoxDeltaX = x;
    FLayout.Settings.BoxDeltaY = y;
    MarkBoxSizeStale();
}

void TQSRNXDecayChainControl::SetArrow(int length, int width, int weight) {
    FLayout.Settings.ArrowLength = length;
    FLayout.Settings.ArrowWidth = width;
    FLayout.Settings.ArrowWeight = weight;
    MarkBitmapStale();
}

void TQSRNXDecayChainControl::SetLanguage(TQSLanguage language) {
    if (FLayout.Settings.Language == language)
        return;
    FLayout.Settings.Language = language;
    MarkBoxSizeStale();
}

void TQSRNXDecayChainControl::SetLook(const TQSDecayChainLook& look) {
    FLook = look;
    MarkBoxSizeStale();
}

// Lays out what is stale and redraws the image when it is.
void TQSRNXDecayChainControl::Refresh() {
    if (!FBitmapStale)
        return;
    const bool rebuilt = FListsStale;
    if (FBoxSizeStale) {
        FLayout.ComputeBoxSize(*FMeasure);
        FBoxSizeStale = false;
    }
    if (FListsStale) {
        FLayout.Rebuild();
        FListsStale = false;
    }
    if (FTextListStale) {
        FArrows = FLayout.Arrows(*FMeasure);
        FTextListStale = false;
    }
    UpdateScrollBars();
    if (rebuilt) {
        horizontalScrollBar()->setValue(0);
        const int barHeight =
            horizontalScrollBar()->isVisible() ? horizontalScrollBar()->height() : 0;
        verticalScrollBar()->setValue(FLayout.InitialVerticalScroll(height(), barHeight));
    }
    const QSize size(std::max(FLayout.DrawingWidth(), viewport()->width()),
                     std::max(FLayout.DrawingHeight(), viewport()->height()));
    if (FBitmap.size() != size)
        FBitmap = QImage(size, QImage::Format_RGB32);
    QPainter painter(&FBitmap);
    PaintDrawing(painter);
    FBitmapStale = false;
}

void TQSRNXDecayChainControl::UpdateScrollBars() {
    const QSize view = viewport()->size();
    horizontalScrollBar()->setRange(0, std::max(0, FLayout.DrawingWidth() - view.width()));
    horizontalScrollBar()->setPageStep(view.width());
    horizontalScrollBar()->setSingleStep(16);
    verticalScrollBar()->setRange(0, std::max(0, FLayout.DrawingHeight() - view.height()));
    verticalScrollBar()->setPageStep(view.height());
    verticalScrollBar()->setSingleStep(16);
}

const TQSDecayChainLayout& TQSRNXDecayChainControl::Layout() {
    Refresh();
    return FLayout;
}

const QImage& TQSRNXDecayChainControl::DrawingImage() {
    Refresh();
    return FBitmap;
}

QColor TQSRNXDecayChainControl::Color(TColor color) const {
    return TQPainterTextSurface::ColorOf(color, palette());
}

void TQSRNXDecayChainControl::PaintDrawing(QPainter& painter) {
    const QRect area(0, 0, std::max(FLayout.DrawingWidth(), viewport()->width()),
                     std::max(FLayout.DrawingHeight(), viewport()->height()));
    painter.fillRect(area, palette().color(QPalette::Window));
    painter.setPen(Color(FLook.BorderColor));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(area.adjusted(0, 0, -1, -1));
    if (FLayout.DChain().empty() && FLayout.AChain().empty())
        return;
    painter.setRenderHint(QPainter::Antialiasing, false);
    // AChain's arrows and boxes, then DChain's.
    for (const auto* chain : {&FLayout.AChain(), &FLayout.DChain()}) {
        for (const TQSChainArrow& arrow : FArrows) {
            if (std::find(chain->begin(), chain->end(), arrow.From) != chain->end())
                DrawArrow(painter, arrow);
        }
        for (const TQSRNXBox* box : *chain) {
            if (!box->IsFission)
                DrawBox(painter, *box);
        }
    }
}

QColor TQSRNXDecayChainControl::ArrowColor(TArrowColorKind kind) const {
    if (FLook.SameDecayColor)
        return Color(FLook.DecayColor);
    switch (kind) {
    case TArrowColorKind::Alpha:
        return Color(FLook.AlphaColor);
    case TArrowColorKind::BetaMinus:
        return Color(FLook.BetaMinusColor);
    case TArrowColorKind::BetaPlus:
        return Color(FLook.BetaPlusColor);
    case TArrowColorKind::SF:
        return Color(FLook.SFColor);
    default:
        return Color(FLook.ITColor);
    }
}

void TQSRNXDecayChainControl::DrawArrow(QPainter& painter, const TQSChainArrow& arrow) {
    const QColor color = ArrowColor(arrow.ColorKind);
    const int weight = FLayout.Settings.ArrowWeight;
    painter.setPen(QPen(color, weight, arrow.Dotted ? Qt::DotLine : Qt::SolidLine));
    painter.drawLine(arrow.Start.X, arrow.Start.Y, arrow.End.X, arrow.End.Y);
    const QPoint head[3] = {{arrow.Head[0].X, arrow.Head[0].Y},
                            {arrow.Head[1].X, arrow.Head[1].Y},
                            {arrow.Head[2].X, arrow.Head[2].Y}};
    painter.setPen(QPen(color, 1));
    painter.setBrush(color);
    painter.drawPolygon(head, 3);
    painter.setBrush(Qt::NoBrush);
    if (arrow.TextWidth == 0)
        return;
    painter.setFont(FLook.YieldFont);
    painter.setPen(FLook.SameYieldFontColorAsLine ? color : Color(FLook.YieldFontColor));
    const QRect room(arrow.TextLeft, arrow.TextTop, arrow.TextWidth + 8, arrow.TextHeight + 4);
    int x = arrow.TextLeft;
    if (!arrow.Greek.empty()) {
        const QString greek = FromUtf8(arrow.Greek);
        painter.drawText(room, Qt::AlignLeft | Qt::AlignTop, greek);
        x += QFontMetrics(FLook.YieldFont).horizontalAdvance(greek) + 1;
    }
    painter.drawText(room.adjusted(x - arrow.TextLeft, 0, 0, 0), Qt::AlignLeft | Qt::AlignTop,
                     FromUtf8(arrow.Rest));
}

QColor TQSRNXDecayChainControl::TitleColor(const TQSRNXBox& box) const {
    if (FLook.SameRNXFontColor)
        return Color(FLook.RNXFontColor);
    switch (FLayout.TitleColorKind(box)) {
    case TTitleColorKind::Daughter:
        return Color(FLook.DRNXFontColor);
    case TTitleColorKind::Stable:
        return Color(FLook.StableFontColor);
    case TTitleColorKind::MainAncestor:
        return Color(FLook.AMainRNXFontColor);
    case TTitleColorKind::Ancestor:
        return Color(FLook.ARNXFontColor);
    default:
        return Color(FLook.RNXFontColor);
    }
}

QColor TQSRNXDecayChainControl::HalfLifeColor(const TQSRNXBox& box) const {
    if (FLook.SameHLFontColor)
        return Color(FLook.HalfLifeTimeFontColor);
    switch (FLayout.TitleColorKind(box)) {
    case TTitleColorKind::MainAncestor:
        return Color(FLook.AMainHLFontColor);
    case TTitleColorKind::Ancestor:
        return Color(FLook.AHLFontColor);
    case TTitleColorKind::Root:
        return Color(FLook.HalfLifeTimeFontColor);
    default:
        return Color(FLook.DHLFontColor);
    }
}

void TQSRNXDecayChainControl::DrawBox(QPainter& painter, const TQSRNXBox& box) {
    const TQSChainBoxMetrics& m = FLayout.Metrics();
    const bool box3D = FLayout.Settings.IsBox3D;
    const bool pressed = &box == FPressed && FPressedDrawn;
    const QRect rect(box.Left, box.Top, m.BoxWidth, m.BoxHeight);
    painter.setPen(Color(FLook.BoxLineColor));
    painter.setBrush(Color(FLook.BoxBackColor));
    painter.drawRect(rect.adjusted(0, 0, -1, -1));
    painter.setBrush(Qt::NoBrush);
    if (box3D)
        qDrawShadePanel(&painter, rect.adjusted(1, 1, -1, -1), palette(), pressed, 2);
    if (!FHighlighted.empty() && box.RNXname.str() == FHighlighted) {
        // The box whose data the window shows.
        painter.setPen(QPen(palette().color(QPalette::Highlight), HighlightWidth));
        painter.drawRect(rect.adjusted(1, 1, -HighlightWidth, -HighlightWidth));
    }
    const int inset = 4 + (box3D ? 3 : 0) + (pressed ? 1 : 0);
    const bool withMass = FLayout.Settings.RNXView != TQSRNXView::nvMassRight;
    const int y = box.Top + inset + (withMass ? m.MassShift : 0);
    DrawTitle(painter, box, box.Left + inset, y);
    if (FLayout.Settings.ShowHLType == TQSShowHLType::hlHalfLifeTime && !box.IsStable) {
        int lineY = y + m.TitleHeight + 4;
        if (FLayout.Settings.RNXView == TQSRNXView::nvMassCharge)
            lineY += m.ChargeShift + m.MassHeight - m.TitleHeight;
        DrawHalfLife(painter, box, box.Left + inset, lineY);
    }
}

// Left-aligned text's x moved for the other alignments of a text `width` wide.
static int AlignedX(TQSBoxAlignment alignment, int x, int width, const QRect& box, int inset) {
    switch (alignment) {
    case TQSBoxAlignment::taRightJustify:
        return box.right() + 1 - inset - width;
    case TQSBoxAlignment::taCenter:
        return box.left() + (box.width() - width) / 2;
    default:
        return x;
    }
}

void TQSRNXDecayChainControl::DrawTitle(QPainter& painter, const TQSRNXBox& box, int x, int y) {
    const TQSChainBoxMetrics& m = FLayout.Metrics();
    const TQSRNXView view = FLayout.Settings.RNXView;
    const QFont massFont = Resized(FLook.RNXFont, m.MassFontSize);
    const QFontMetrics titleMetrics(FLook.RNXFont);
    const QFontMetrics massMetrics(massFont);
    const QString symbol = FromUtf8(ElementSymbol(box.Element));
    const QString mass = FromUtf8(box.AMass.str());
    const QString charge = QString::number(ElementOrdinal(box.Element) + 1);
    const int massWidth =
        view == TQSRNXView::nvMassCharge
            ? std::max(massMetrics.horizontalAdvance(mass), massMetrics.horizontalAdvance(charge))
            : massMetrics.horizontalAdvance(mass);
    const int width = view == TQSRNXView::nvMassRight
                          ? titleMetrics.horizontalAdvance(FromUtf8(box.RNXname.str()))
                          : massWidth + titleMetrics.horizontalAdvance(symbol);
    const int inset = x - box.Left;
    x = AlignedX(FLook.RNXAlignment, x, width, QRect(box.Left, box.Top, m.BoxWidth, m.BoxHeight),
                 inset);
    painter.setPen(TitleColor(box));
    const int flags = Qt::AlignLeft | Qt::AlignTop;
    if (view == TQSRNXView::nvMassRight) {
        painter.setFont(FLook.RNXFont);
        painter.drawText(QRect(x, y, m.BoxWidth, m.TitleHeight), flags,
                         FromUtf8(box.RNXname.str()));
        return;
    }
    painter.setFont(massFont);
    // The mass right-aligned over the atomic number when both are shown.
    const int massX = x + massWidth - massMetrics.horizontalAdvance(mass);
    painter.drawText(QRect(massX, y - m.MassShift, m.BoxWidth, m.MassHeight), flags, mass);
    if (view == TQSRNXView::nvMassCharge) {
        const int chargeX = x + massWidth - massMetrics.horizontalAdvance(charge);
        painter.drawText(QRect(chargeX, y + m.ChargeShift, m.BoxWidth, m.MassHeight), flags,
                         charge);
    }
    painter.setFont(FLook.RNXFont);
    painter.drawText(QRect(x + massWidth, y, m.BoxWidth, m.TitleHeight), flags, symbol);
}

void TQSRNXDecayChainControl::DrawHalfLife(QPainter& painter, const TQSRNXBox& box, int x, int y) {
    const TQSChainBoxMetrics& m = FLayout.Metrics();
    const QFontMetrics metrics(FLook.HalfLifeTimeFont);
    const QFont subFont = Resized(FLook.HalfLifeTimeFont, m.SubscriptFontSize);
    const QString text = FromUtf8(ChainHalfLifeText(box, FLayout.Settings.Language));
    const bool prefix = FLayout.Settings.ShowT_1_2;
    const int width =
        metrics.horizontalAdvance(text) +
        (prefix ? m.TWidth + m.EqualsWidth + QFontMetrics(subFont).horizontalAdvance("1/2") : 0);
    x = AlignedX(FLook.HLAlignment, x, width,
                 QRect(box.Left, box.Top, FLayout.BoxWidth(), FLayout.BoxHeight()), x - box.Left);
    painter.setPen(HalfLifeColor(box));
    const int flags = Qt::AlignLeft | Qt::AlignTop;
    const int room = FLayout.BoxWidth();
    if (prefix) {
        painter.setFont(FLook.HalfLifeTimeFont);
        painter.drawText(QRect(x, y, room, metrics.height()), flags, "T");
        x += m.TWidth;
        painter.setFont(subFont);
        painter.drawText(QRect(x, y + m.SubscriptLowering, room, metrics.height()), flags, "1/2");
        x += QFontMetrics(subFont).horizontalAdvance("1/2");
        painter.setFont(FLook.HalfLifeTimeFont);
        painter.drawText(QRect(x, y, room, metrics.height()), flags, " = ");
        x += m.EqualsWidth;
    }
    painter.setFont(FLook.HalfLifeTimeFont);
    painter.drawText(QRect(x, y, room, metrics.height()), flags, text);
}

void TQSRNXDecayChainControl::paintEvent(QPaintEvent*) {
    Refresh();
    QPainter painter(viewport());
    const QPoint offset(horizontalScrollBar()->value(), verticalScrollBar()->value());
    painter.drawImage(QPoint(0, 0), FBitmap, QRect(offset, viewport()->size()));
    if (FMoving) {
        // The dotted outline of the box at the place it would land.
        painter.setPen(QPen(palette().color(QPalette::Text), 1, Qt::DotLine));
        painter.drawRect(FMovePlace.X - offset.x(), FMovePlace.Y - offset.y(),
                         FLayout.BoxWidth() - 1, FLayout.BoxHeight() - 1);
    }
}

void TQSRNXDecayChainControl::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    UpdateScrollBars();
    MarkBitmapStale();
}

void TQSRNXDecayChainControl::scrollContentsBy(int, int) {
    viewport()->update();
}

QPoint TQSRNXDecayChainControl::ToDrawing(const QPoint& point) const {
    return point + QPoint(horizontalScrollBar()->value(), verticalScrollBar()->value());
}

TChainPoint TQSRNXDecayChainControl::MovePlace(const QPoint& point,
                                               Qt::KeyboardModifiers modifiers) const {
    const QPoint place = ToDrawing(point) - FMoveOffset;
    const TChainPoint exact{place.x(), place.y()};
    return modifiers & Qt::AltModifier ? exact : FLayout.SnapToGrid(exact);
}

void TQSRNXDecayChainControl::mousePressEvent(QMouseEvent* event) {
    Refresh();
    if (event->button() != Qt::LeftButton || FLook.BoxActions == 0)
        return;
    const QPoint at = ToDrawing(event->position().toPoint());
    TQSRNXBox* box = FLayout.BoxAt(at.x(), at.y());
    if (!box)
        return;
    const bool moveKeys = event->modifiers() & (Qt::ShiftModifier | Qt::AltModifier);
    if (moveKeys && (FLook.BoxActions & int(TQSBoxAction::baMove))) {
        FMoving = box;
        FMoveOffset = at - QPoint(box->Left, box->Top);
        FMovePlace = {box->Left, box->Top};
        viewport()->update();
    } else if (!moveKeys && (FLook.BoxActions & int(TQSBoxAction::baClick))) {
        FPressed = box;
        FPressedDrawn = true;
        MarkBitmapStale();
    }
}

void TQSRNXDecayChainControl::mouseMoveEvent(QMouseEvent* event) {
    const QPoint at = ToDrawing(event->position().toPoint());
    if (FMoving) {
        FMovePlace = MovePlace(event->position().toPoint(), event->modifiers());
        viewport()->update();
        return;
    }
    if (FPressed) {
        const bool inside = FLayout.InsideBox(*FPressed, at.x(), at.y());
        if (inside != FPressedDrawn) {
            FPressedDrawn = inside;
            MarkBitmapStale();
        }
        return;
    }
    const TQSRNXBox* box = FLook.BoxActions != 0 ? FLayout.BoxAt(at.x(), at.y()) : nullptr;
    if (!box)
        viewport()->unsetCursor();
    else if ((event->modifiers() & Qt::ShiftModifier) &&
             (FLook.BoxActions & int(TQSBoxAction::baMove)))
        viewport()->setCursor(Qt::SizeAllCursor);
    else
        viewport()->setCursor(Qt::PointingHandCursor);
}

void TQSRNXDecayChainControl::mouseReleaseEvent(QMouseEvent* event) {
    const QPoint at = ToDrawing(event->position().toPoint());
    if (event->button() == Qt::LeftButton && FMoving) {
        TQSRNXBox* box = FMoving;
        FMoving = nullptr;
        const TChainPoint place = MovePlace(event->position().toPoint(), event->modifiers());
        FLayout.MoveBox(*box, place.X, place.Y);
        MarkBitmapStale();
        emit OnRNBoxMove(FromUtf8(box->RNXname.str()), place.X, place.Y);
        return;
    }
    if (event->button() == Qt::LeftButton && FPressed) {
        TQSRNXBox* box = FPressed;
        FPressed = nullptr;
        FPressedDrawn = false;
        MarkBitmapStale();
        if (FLayout.InsideBox(*box, at.x(), at.y())) {
            const TRNXnode record = *box; // the handler may rebuild and free the box
            FHighlighted = record.RNXname.str();
            emit OnRNBoxClick(record);
        }
        return;
    }
    if (event->button() == Qt::RightButton && !FMoving && FLook.PopupMenuOptions != 0 &&
        !FLayout.BoxAt(at.x(), at.y()))
        ContextMenu()->popup(event->globalPosition().toPoint());
}

void TQSRNXDecayChainControl::keyPressEvent(QKeyEvent* event) {
    QScrollBar* vertical = verticalScrollBar();
    QScrollBar* horizontal = horizontalScrollBar();
    switch (event->key()) {
    case Qt::Key_PageUp:
        vertical->setValue(vertical->value() - height());
        break;
    case Qt::Key_PageDown:
        vertical->setValue(vertical->value() + height());
        break;
    case Qt::Key_Home:
        vertical->setValue(vertical->minimum());
        break;
    case Qt::Key_End:
        vertical->setValue(vertical->maximum());
        break;
    case Qt::Key_Up:
        vertical->setValue(vertical->value() - vertical->singleStep());
        break;
    case Qt::Key_Down:
        vertical->setValue(vertical->value() + vertical->singleStep());
        break;
    case Qt::Key_Left:
        horizontal->setValue(horizontal->value() - horizontal->singleStep());
        break;
    case Qt::Key_Right:
        horizontal->setValue(horizontal->value() + horizontal->singleStep());
        break;
    default:
        QAbstractScrollArea::keyPressEvent(event);
        return;
    }
    event->accept();
}

QMenu* TQSRNXDecayChainControl::ContextMenu() {
    FillContextMenu();
    return FMenu;
}

void TQSRNXDecayChainControl::FillContextMenu() {
    FMenu->clear();
    const TQSDecayChainSettings& s = FLayout.Settings;
    const int language = LanguageIndex(s.Language);
    std::optional<TQSPopupMenuOption> lastGroup;
    QActionGroup* radios = nullptr;
    for (const MenuEntry& entry : MenuEntries) {
        if (!(FLook.PopupMenuOptions & int(entry.Group)))
            continue;
        if (lastGroup != entry.Group) {
            if (lastGroup)
                FMenu->addSeparator();
            lastGroup = entry.Group;
            radios =
                entry.Group == TQSPopupMenuOption::dpmoMain ? nullptr : new QActionGroup(FMenu);
        }
        QAction* action = FMenu->addAction(QString::fromUtf8(entry.Captions[language]));
        action->setCheckable(true);
        if (radios)
            radios->addAction(action);
        bool checked = false;
        std::function<void(bool)> apply;
        switch (entry.Item) {
        case MenuItem::Box3D:
            checked = s.IsBox3D;
            apply = [this](bool on) { SetIsBox3D(on); };
            break;
        case MenuItem::HalfLife:
            checked = s.ShowHLType == TQSShowHLType::hlHalfLifeTime;
            apply = [this](bool on) {
                SetShowHLType(on ? TQSShowHLType::hlHalfLifeTime : TQSShowHLType::hlNone);
            };
            break;
        case MenuItem::Yield:
            checked = s.ShowYield;
            apply = [this](bool on) { SetShowYield(on); };
            break;
        case MenuItem::DecayType:
            checked = s.ShowDecayType;
            apply = [this](bool on) { SetShowDecayType(on); };
            break;
        case MenuItem::Stable:
            checked = s.ShowStable;
            apply = [this](bool on) { SetShowStable(on); };
            break;
        case MenuItem::Fission:
            checked = s.ShowSF;
            apply = [this](bool on) { SetShowSF(on); };
            break;
        case MenuItem::MassRight:
        case MenuItem::MassLeft:
        case MenuItem::MassCharge: {
            const auto view = static_cast<TQSRNXView>(int(entry.Item) - int(MenuItem::MassRight));
            checked = s.RNXView == view;
            apply = [this, view](bool) { SetRNXView(view); };
            break;
        }
        default: {
            const auto view = static_cast<TQSChainView>(int(entry.Item) - int(MenuItem::Daughters));
            checked = s.ChainView == view;
            apply = [this, view](bool) { SetChainView(view); };
            break;
        }
        }
        action->setChecked(checked);
        connect(action, &QAction::triggered, this, apply);
    }
}

} // namespace kam
