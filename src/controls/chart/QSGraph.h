#pragma once

#include "ChartPicture.h"
#include "QSChart.h"
#include "QSMainDialog.h"
#include "ZoomHistory.h"

#include <QPoint>
#include <QRect>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <map>
#include <optional>

class QLabel;
class QMenu;
class QToolButton;

namespace kam {

// The x-y chart control: paints its TQSChart, carries the toolbar, zooms with the mouse, shows
// point hints and exports pictures.
class TQSGraph : public QWidget {
    Q_OBJECT
public:
    explicit TQSGraph(QWidget* parent = nullptr);
    ~TQSGraph() override;

    TQSChart& Chart() { return FChart; }
    const TQSChart& Chart() const { return FChart; }

    // Repaint after settings were changed through Chart().
    void Changed();
    // The lines now hold other data (another radionuclide): the point box and the zoom history
    // of the old data go, and the axes scale to the new data.
    void DataReplaced();
    void SetLanguage(TQSLanguage language);
    void SetToolBarSettings(const TQSToolBarSettings& settings);
    void SetUndoCount(int count);

    const TQSZoomHistory& ZoomHistory() const { return FHistory; }
    TChartLayout CurrentLayout();
    QToolButton* ToolBarButton(TQSToolBarOption option) const;
    // The up-down control that scrolls a toolbar wider than the chart (ShowScroll).
    QToolButton* ToolBarScrollButton(bool forward) const {
        return forward ? FScrollNext : FScrollBack;
    }
    int ToolBarScroll() const { return FToolBarScroll; }
    bool Animating() const { return FAnimation.Timer.isActive(); }
    // The hint shown now, empty when none.
    QString ShownHint() const;
    QWidget* HintWindow() const;
    // The found point's box text, empty when none.
    QString PointBoxText() const { return FPointBox ? FPointBox->Text : QString(); }
    // The scanning panel's text while the cross-hair is shown, empty otherwise.
    QString ScanText() const;

    // Zooming: the axes move to the ranges, through the history.
    void ZoomTo(const TQSCoorData& ranges);
    void UndoZoom();
    void SetAutoScale(bool on);

    // Pictures at the chart's current size (without the toolbar strip).
    QSize PictureSize() const;
    void CopyToClipboard();
    void SaveToFile();
    // Writes the picture; on failure reports an error naming the file and returns false.
    bool SavePicture(const QString& path, TChartPictureType type);
    TChartExportDialogs ExportDialogs() const;
    ChartPicture::TChartDrawer Drawer();

    // Hooks that dialogs go through; tests replace them.
    std::function<std::optional<bool>()> AskCopyFormat; // true: vector; nothing: cancelled
    std::function<std::optional<std::pair<QString, TChartPictureType>>()> AskSaveFile;
    std::function<bool(const QString& text)> AskConfirm;
    std::function<void(const QString& text)> ShowError;
    // The options dialog: all pages, or one element's page (for a line, the lines page with that
    // line chosen).
    std::function<void(std::optional<TChartPage> page, int line)> OpenOptions;
    void ShowOptionsDialog(std::optional<TChartPage> page, int line);

    // The point hint event: may change the text or cancel the hint.
    std::function<void(const std::string& lineName, bool& canShow, std::string& hint, double x,
                       double y, int pointIndex, int lineIndex)>
        OnGetHint;
    std::function<void(int lineIndex, int pointIndex)> OnDblClickPointSelect;
    std::function<void(int lineIndex, int pointIndex)> OnCtrlPointSelect;
    QMenu* OwnerPopupMenu = nullptr;

signals:
    void ToolBarButtonClicked(TQSToolBarOption option);
    void ZoomChanged();
    // A legend check box hid or showed the line.
    void LegendCheckClicked(int line);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    enum class Drag {
        None,
        ZoomRect,
        MovePlot,
        Stretch,
        Element,
        Scan,
        SelectRegion,
        StripClick,
        RightClick
    };
    struct Animation {
        QTimer Timer;
        TQSCoorData From, To;
        int Step = 0, Steps = 0;
        TQSJustifyType SavedJustify[4]{};
        bool SavedHint = true;
    };
    struct PointBox {
        QPoint At;
        QString Text;
    };

    TRect ChartBounds() const;
    void BuildToolBar();
    void LayoutToolBar();
    void SyncToolBar();
    void ToolBarClicked(TQSToolBarOption option, bool checked);
    void ApplyRanges(const TQSCoorData& ranges);
    void StartZoom(const TQSCoorData& to);
    void AnimationStep();
    void RestoreAfterAnimation();
    TQSCoorData RectangleRanges(const QRect& rect);

    void UpdateHint(const QPoint& at);
    void HideHint();
    void UpdateCursor(const QPoint& at, Qt::KeyboardModifiers modifiers);
    void ClickZoom(const QPoint& at, bool zoomIn);
    void ToggleLine(int line);
    void StretchTo(const QPoint& at);
    void MovePlotTo(const QPoint& at);
    void DragElementTo(const QPoint& at);
    void ShowPopupMenu(const QPoint& at);
    bool OnToolBarStrip(const QPoint& at) const;
    QRect ZoomRectShown() const;

    TQSChart FChart;
    TChartLayout FLayout;
    bool FLayoutValid = false;
    TQSZoomHistory FHistory;
    std::map<TQSToolBarOption, QToolButton*> FButtons;
    QToolButton* FScrollBack = nullptr;
    QToolButton* FScrollNext = nullptr;
    int FToolBarScroll = 0;
    Animation FAnimation;
    bool FRestoreAuto = false;

    // Mouse state.
    Drag FDrag = Drag::None;
    QPoint FPress, FCurrent;
    Qt::KeyboardModifiers FPressModifiers;
    TChartElement FElement = TChartElement::None;
    TQSCoorData FPressRanges;
    TRect FPressPlot, FPressRect;
    TChartLayout FPressLayout;
    double FPressValue = 0;
    bool FStretchX = true, FStretchMinFixed = true;
    bool FMoved = false;
    std::optional<QPoint> FScan;
    std::optional<QRect> FSelect;
    std::optional<PointBox> FPointBox;
    QLabel* FHint = nullptr;
    TPointHit FHintHit;
};

} // namespace kam
