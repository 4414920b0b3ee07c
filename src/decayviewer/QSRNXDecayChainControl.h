#pragma once

#include "nuclides/DecayChainLayout.h"
#include "text/TextSurface.h"

#include <QAbstractScrollArea>
#include <QFont>
#include <QImage>

#include <memory>

class QMenu;
class QActionGroup;

namespace kam {

enum class TQSArrowStyle : std::uint8_t { asNormal };
enum class TQSFontUseType : std::uint8_t { fuAlwaysHorz, fuLineParallel, fuLineParallelExceptVert };
enum class TQSBoxAlignment : std::uint8_t { taLeftJustify, taRightJustify, taCenter };
enum class TQSBoxAction : std::uint8_t { baClick = 1, baMove = 2 };
enum class TQSPopupMenuOption : std::uint8_t { dpmoMain = 1, dpmoRNXView = 2, dpmoChainView = 4 };

// Drawing settings of the diagram that do not change its layout.
struct TQSDecayChainLook {
    TQSArrowStyle ArrowStyle = TQSArrowStyle::asNormal;
    TQSBoxAlignment RNXAlignment = TQSBoxAlignment::taLeftJustify;
    TQSBoxAlignment HLAlignment = TQSBoxAlignment::taLeftJustify;
    TQSFontUseType FontUseType = TQSFontUseType::fuAlwaysHorz;
    int BoxActions = int(TQSBoxAction::baClick) | int(TQSBoxAction::baMove);
    int PopupMenuOptions = int(TQSPopupMenuOption::dpmoMain) |
                           int(TQSPopupMenuOption::dpmoRNXView) |
                           int(TQSPopupMenuOption::dpmoChainView);
    TColor BorderColor = 0x00000000;
    TColor BoxLineColor = 0x00000000;
    TColor BoxBackColor = SystemColorBase + 15; // button face
    TColor AMainRNXFontColor = 0x00808000;
    TColor ARNXFontColor = 0x00808000;
    TColor DRNXFontColor = 0x00800080;
    TColor StableFontColor = 0x00FF00FF;
    TColor AMainHLFontColor = 0x00FF0000;
    TColor AHLFontColor = 0x00FF0000;
    TColor DHLFontColor = 0x00FF0000;
    bool SameRNXFontColor = false;
    bool SameHLFontColor = true;
    bool SameDecayColor = true;
    bool SameYieldFontColorAsLine = true;
    TColor DecayColor = 0x00000000;
    TColor AlphaColor = 0x00800000;
    TColor BetaMinusColor = 0x00FF00FF;
    TColor BetaPlusColor = 0x000000FF;
    TColor ITColor = 0x00000000;
    TColor SFColor = 0x0000FFFF;
    QFont RNXFont;
    TColor RNXFontColor = 0x00000000;
    QFont HalfLifeTimeFont;
    TColor HalfLifeTimeFontColor = 0x00FF0000; // blue
    QFont YieldFont;
    TColor YieldFontColor = 0x00000000;

    TQSDecayChainLook();
    // A font of the same family and style at another size, in the unit the font was given in.
    static QFont Resized(const QFont& font, int size);
};

// The decay chain diagram: boxes of the root's daughters or ancestors (or both) joined by
// arrows with the decay modes and branching fractions. The layout lives in
// TQSDecayChainLayout; this widget measures with Qt's fonts, paints into an off-screen image
// redrawn only when stale, and handles the mouse, the keys and the context menu.
class TQSRNXDecayChainControl : public QAbstractScrollArea {
    Q_OBJECT
public:
    explicit TQSRNXDecayChainControl(QWidget* parent = nullptr);
    explicit TQSRNXDecayChainControl(TRNXindex& index, QWidget* parent = nullptr);
    ~TQSRNXDecayChainControl() override;

    const TRNXnode* RNXnode() const { return FLayout.Root(); }
    void SetRNXnode(const TRNXnode* node);
    // The name of the box last clicked, drawn highlighted; empty after a new root.
    const std::string& HighlightedName() const { return FHighlighted; }
    void ClearHighlight();

    const TQSDecayChainSettings& Settings() const { return FLayout.Settings; }
    TQSChainView ChainView() const { return FLayout.Settings.ChainView; }
    void SetChainView(TQSChainView view);
    TQSRNXView RNXView() const { return FLayout.Settings.RNXView; }
    void SetRNXView(TQSRNXView view);
    void SetIsBox3D(bool on);
    void SetShowHLType(TQSShowHLType type);
    void SetShowT_1_2(bool on);
    void SetShowDecayType(bool on);
    void SetShowYield(bool on);
    void SetShowStable(bool on);
    void SetShowSF(bool on);
    void SetIndents(int horz, int vert);
    // Fixed gaps instead of the automatic ones; 0, 0 returns to automatic.
    void SetBoxDelta(int x, int y);
    void SetArrow(int length, int width, int weight);
    TQSLanguage Language() const { return FLayout.Settings.Language; }
    void SetLanguage(TQSLanguage language);

    const TQSDecayChainLook& Look() const { return FLook; }
    // Changes the look; fonts may change the box size, so everything is laid out again.
    void SetLook(const TQSDecayChainLook& look);

    const TQSDecayChainLayout& Layout();
    // The arrows as they are drawn, labels placed; up to date after Layout().
    const std::vector<TQSChainArrow>& Arrows() const { return FArrows; }
    // The whole drawing, up to date.
    const QImage& DrawingImage();
    // Draws the whole drawing with its top left at the painter's origin.
    void PaintDrawing(QPainter& painter);
    // The menu with its items for the current language and settings, marks refreshed.
    QMenu* ContextMenu();

signals:
    void OnRNBoxClick(const kam::TRNXnode& ARNXnode);
    void OnRNBoxMove(const QString& ARNXName, int ALeft, int ATop);
    void OnChangeRNXView();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    class QtMeasure;
    void Construct();
    void MarkBoxSizeStale();
    void MarkListsStale();
    void MarkBitmapStale();
    void Refresh();
    void UpdateScrollBars();
    void DrawArrow(QPainter& painter, const TQSChainArrow& arrow);
    void DrawBox(QPainter& painter, const TQSRNXBox& box);
    void DrawTitle(QPainter& painter, const TQSRNXBox& box, int x, int y);
    void DrawHalfLife(QPainter& painter, const TQSRNXBox& box, int x, int y);
    QColor Color(TColor color) const;
    QColor ArrowColor(TArrowColorKind kind) const;
    QColor TitleColor(const TQSRNXBox& box) const;
    QColor HalfLifeColor(const TQSRNXBox& box) const;
    QPoint ToDrawing(const QPoint& point) const;
    TChainPoint MovePlace(const QPoint& point, Qt::KeyboardModifiers modifiers) const;
    void FillContextMenu();

    TRNXindex* FIndex;
    TQSDecayChainLayout FLayout;
    TQSDecayChainLook FLook;
    std::unique_ptr<QtMeasure> FMeasure;
    std::vector<TQSChainArrow> FArrows;
    QImage FBitmap;
    bool FBoxSizeStale = true;
    bool FListsStale = true;
    bool FBitmapStale = true;
    bool FTextListStale = true;
    // Mouse state: the pressed box and whether it is drawn pressed, or the box being moved.
    TQSRNXBox* FPressed = nullptr;
    bool FPressedDrawn = false;
    std::string FHighlighted;
    static constexpr int HighlightWidth = 2;
    TQSRNXBox* FMoving = nullptr;
    QPoint FMoveOffset;
    TChainPoint FMovePlace;
    QMenu* FMenu = nullptr;
};

} // namespace kam
