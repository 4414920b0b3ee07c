/*
 * Draws a decay chain into an off-screen image inside a scroll area, using a layout object that
 * holds the settings and boxes. Setters change the layout's settings or the look and mark one of
 * three stale levels: box size, the box lists, or just the image. Each level also marks the ones
 * below it. Refresh works through them in order, then sets the scroll bars and repaints the image.
 * Layout and DrawingImage call Refresh first, and the index's reload callback relocates the root
 * and marks the lists stale.
 */
#include "QSRNXDecayChainControl.h"

#include "text/Utf8.h"

#include <QMenu>
#include <QPainter>
#include <QScrollBar>

#include <algorithm>

namespace kam {
namespace {

QFont ArialFont(int pointSize, bool bold) {
    QFont font("Arial");
    font.setPointSize(pointSize);
    font.setBold(bold);
    return font;
}

// Qt reports -1 for whichever of pixel or point size was not set, so this returns the one in use.
int SizeOf(const QFont& font) {
    return font.pixelSize() > 0 ? font.pixelSize() : font.pointSize();
}

} // namespace

// By default the title font is 11-point bold and the half-life and yield fonts are 10-point
// regular.
TQSDecayChainLook::TQSDecayChainLook()
    : RNXFont(ArialFont(11, true)), HalfLifeTimeFont(ArialFont(10, false)),
      YieldFont(ArialFont(10, false)) {}

// The font keeps its kind of size, pixels or points, and any size below 1 becomes 1.
QFont TQSDecayChainLook::Resized(const QFont& font, int size) {
    QFont resized(font);
    if (font.pixelSize() > 0)
        resized.setPixelSize(std::max(1, size));
    else
        resized.setPointSize(std::max(1, size));
    return resized;
}

// Text measurement with the control's three fonts on its paint device.
class TQSRNXDecayChainControl::QtMeasure : public TDecayChainTextMeasure {
public:
    explicit QtMeasure(const TQSDecayChainLook& look) : FLook(look) {}

    const QFont& Font(TChainFont font) const {
        // Title maps to RNXFont and HalfLife to HalfLifeTimeFont; any other font, such as the
        // yield font, maps to YieldFont.
        return font == TChainFont::Title      ? FLook.RNXFont
               : font == TChainFont::HalfLife ? FLook.HalfLifeTimeFont
                                              : FLook.YieldFont;
    }
    int FontSize(TChainFont font) const override { return SizeOf(Font(font)); }
    TChainTextSize Measure(TChainFont font, int size, std::string_view text) const override {
        // The font is measured at the size asked for, not the look's own size, so the layout can
        // try other sizes.
        const QFontMetrics metrics(TQSDecayChainLook::Resized(Font(font), size));
        return {metrics.horizontalAdvance(FromUtf8(text)), metrics.height()};
    }

private:
    // This refers to the control's FLook member, so SetLook's assignment reaches the measure
    // without making a new one.
    const TQSDecayChainLook& FLook;
};

TQSRNXDecayChainControl::TQSRNXDecayChainControl(QWidget* parent)
    : TQSRNXDecayChainControl(RNXIndex(), parent) {}

TQSRNXDecayChainControl::TQSRNXDecayChainControl(TRNXindex& index, QWidget* parent)
    : QAbstractScrollArea(parent), FIndex(&index) {
    Construct();
}

TQSRNXDecayChainControl::~TQSRNXDecayChainControl() {
    // Unregistering stops the index's reload callback from calling into a destroyed control.
    FIndex->UnregisterRNXControl(this);
}

void TQSRNXDecayChainControl::Construct() {
    // The measure is made before any box sizing uses it, and the root starts empty.
    FMeasure = std::make_unique<QtMeasure>(FLook);
    FLayout.SetRoot(FIndex, nullptr);
    // The drawing has its own border.
    setFrameStyle(QFrame::NoFrame);
    viewport()->setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    // The first callback does nothing. On the second, the pressed and moving boxes are dropped
    // before the root is relocated and the lists are rebuilt.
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

// A stale box size also makes the lists stale, and stale lists make the image stale.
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
    // The same pointer, or a node with the same element and mass, counts as the same root: nothing
    // is rebuilt and the highlight stays.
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
    // Zero in both directions switches on AutoDelta.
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
    // Every marker sets FBitmapStale, so this one flag gates all of the work below.
    if (!FBitmapStale)
        return;
    // Saved before FListsStale is cleared, so the scroll positions are reset only after a rebuild.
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
        // Arrows are recomputed after any marker, since each one sets FTextListStale.
        FArrows = FLayout.Arrows(*FMeasure);
        FTextListStale = false;
    }
    // Ranges are set before the horizontal bar's visibility is read for the vertical start.
    UpdateScrollBars();
    if (rebuilt) {
        horizontalScrollBar()->setValue(0);
        const int barHeight =
            horizontalScrollBar()->isVisible() ? horizontalScrollBar()->height() : 0;
        verticalScrollBar()->setValue(FLayout.InitialVerticalScroll(height(), barHeight));
    }
    // The image is at least the viewport's size and is reallocated only when that size changes.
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
    // The range is zero when the drawing fits. A drawing 1200 pixels wide in an 800-pixel viewport
    // scrolls from 0 to 400 with a page step of 800.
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

} // namespace kam
