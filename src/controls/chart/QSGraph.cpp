/*
 * Qt widget that shows a TQSChart below a tool bar strip, builds and scrolls the tool bar buttons,
 * keeps a zoom history, animates zooms with a timer and exports the chart as a picture. The layout
 * is cached in FLayout behind FLayoutValid: Changed, ApplyRanges and resizes clear the flag, and
 * CurrentLayout or paintEvent rebuild it. Button check states mirror chart settings through
 * SyncToolBar, which blocks signals so that setting them does not re-enter ToolBarClicked. Zoom
 * requests save the current ranges in FHistory and go through StartZoom, which either applies the
 * target at once or steps FAnimation until RestoreAfterAnimation applies it.
 */
#include "QSGraph.h"

#include "ChartPainter.h"
#include "ChartTexts.h"
#include "QSToClipbrForm.h"
#include "ToolBarIcons.h"
#include "text/QPainterTextSurface.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPainter>
#include <QScreen>
#include <QToolButton>

#include <algorithm>
#include <utility>

namespace kam {
namespace {

QString Text(TChartText text, TQSLanguage language) {
    return QString::fromStdString(ChartText(text, language));
}

} // namespace

TQSGraph::TQSGraph(QWidget* parent) : QWidget(parent), FHistory(FChart.MouseActions.UndoCount) {
    // The chart receives the primary screen's width only when a primary screen exists.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        FChart.SetScreenWidth(screen->geometry().width());
    setMouseTracking(true);
    // Qt does not clear the background first; paintEvent fills the strip and the chart painter
    // covers the rest.
    setAttribute(Qt::WA_OpaquePaintEvent);
    BuildToolBar();
    // The default size gives the chart 528 by 320 pixels plus the tool bar strip.
    resize(528, 320 + FChart.ToolBarSettings.StripHeight());

    // The hint is a separate frameless tool tip window with the tool tip palette, hidden until a
    // hint is shown.
    FHint = new QLabel(this, Qt::ToolTip | Qt::FramelessWindowHint);
    FHint->setForegroundRole(QPalette::ToolTipText);
    FHint->setBackgroundRole(QPalette::ToolTipBase);
    FHint->setAutoFillBackground(true);
    FHint->setPalette(QApplication::palette("QToolTip"));
    FHint->setFrameStyle(QFrame::Box | QFrame::Plain);
    FHint->setMargin(2);
    FHint->hide();

    // A repeating timer drives AnimationStep until RestoreAfterAnimation stops it.
    FAnimation.Timer.setSingleShot(false);
    connect(&FAnimation.Timer, &QTimer::timeout, this, [this] { AnimationStep(); });

    // The language is read through a lambda, so the default dialogs follow later SetLanguage
    // calls.
    const TChartExportDialogs dialogs =
        TChartExportDialogs::Default(this, [this] { return FChart.Language; });
    AskCopyFormat = dialogs.AskCopyFormat;
    AskSaveFile = dialogs.AskSaveFile;
    AskConfirm = dialogs.AskConfirm;
    ShowError = dialogs.ShowError;
    OpenOptions = [this](std::optional<TChartPage> page, int line) {
        ShowOptionsDialog(page, line);
    };
    // ShowError is then set to a critical message box captioned in the current language, replacing
    // the default one.
    ShowError = [this](const QString& text) {
        QMessageBox::critical(this, Text(TChartText::ErrorCaption, FChart.Language), text);
    };
}

TQSGraph::~TQSGraph() = default;

// When the first dialog asks for the full one, a second full dialog opens after it closes, with
// the same line selected.
void TQSGraph::ShowOptionsDialog(std::optional<TChartPage> page, int line) {
    TQSMainDialog dialog(*this, page);
    if (line >= 0)
        dialog.SelectLine(line);
    dialog.exec();
    if (dialog.FullRequested()) {
        TQSMainDialog full(*this);
        if (line >= 0)
            full.SelectLine(line);
        full.exec();
    }
}

void TQSGraph::Changed() {
    // Any settings change invalidates the cached layout, updates the button states and schedules a
    // repaint.
    FLayoutValid = false;
    SyncToolBar();
    update();
}

void TQSGraph::DataReplaced() {
    // New data drops the point box and the zoom history and returns both axes to automatic limits;
    // the auto-scale button is checked with signals blocked so SetAutoScale does not run.
    FPointBox.reset();
    FHistory.Clear();
    for (TQSAxis* axis : {&FChart.AxisX, &FChart.AxisY}) {
        axis->SetAllAuto(true);
        axis->JustifyOverride.reset();
    }
    if (QToolButton* button = ToolBarButton(TQSToolBarOption::tbAutoScale)) {
        const QSignalBlocker block(button);
        button->setChecked(true);
    }
    Changed();
}

void TQSGraph::SetLanguage(TQSLanguage language) {
    FChart.Language = language;
    for (auto& [option, button] : FButtons)
        button->setToolTip(QString::fromStdString(ToolBarHint(option, language)));
    Changed();
}

void TQSGraph::SetToolBarSettings(const TQSToolBarSettings& settings) {
    FChart.ToolBarSettings = settings;
    // Changed settings rebuild every button, since their number, sizes and icons come from the
    // settings.
    BuildToolBar();
    Changed();
}

void TQSGraph::SetUndoCount(int count) {
    FChart.MouseActions.UndoCount = count;
    FHistory.SetUndoCount(count);
    SyncToolBar();
}

TRect TQSGraph::ChartBounds() const {
    // The chart fills the widget below the tool bar strip.
    return {0, FChart.ToolBarSettings.StripHeight(), width(), height()};
}

QSize TQSGraph::PictureSize() const {
    // A picture is the chart's part of the widget, at least 1 pixel high.
    return {width(), std::max(1, height() - FChart.ToolBarSettings.StripHeight())};
}

TChartLayout TQSGraph::CurrentLayout() {
    if (!FLayoutValid) {
        // Layout needs text metrics, so a painter on a 1 by 1 scratch image measures text outside
        // paintEvent.
        QImage scratch(1, 1, QImage::Format_RGB32);
        QPainter painter(&scratch);
        TQPainterTextSurface surface(painter, palette());
        FLayout = FChart.Layout(surface, ChartBounds());
        FLayoutValid = true;
    }
    return FLayout;
}

QToolButton* TQSGraph::ToolBarButton(TQSToolBarOption option) const {
    const auto found = FButtons.find(option);
    // Returns null for an option without a button, e.g. when the tool bar is hidden, and callers
    // skip it.
    return found == FButtons.end() ? nullptr : found->second;
}

void TQSGraph::BuildToolBar() {
    // Old buttons are deleted first; a hidden tool bar then leaves none at all.
    for (auto& [option, button] : FButtons)
        delete button;
    FButtons.clear();
    const TQSToolBarSettings& settings = FChart.ToolBarSettings;
    if (!settings.Visible)
        return;
    for (const TToolBarButton& b : ToolBarLayout(settings)) {
        auto* button = new QToolButton(this);
        const TQSToolBarOption option = b.Option;
        button->setAutoRaise(true);
        // Only toggle options are checkable; the rest act on each click.
        button->setCheckable(ToolBarButtonIsToggle(option));
        button->setIcon(ToolBarIcon(option, settings.ButtonHeight - 4));
        button->setIconSize(QSize(settings.ButtonWidth - 4, settings.ButtonHeight - 4));
        button->setToolTip(QString::fromStdString(ToolBarHint(option, FChart.Language)));
        button->setFocusPolicy(Qt::NoFocus);
        connect(button, &QToolButton::clicked, this,
                [this, option](bool checked) { ToolBarClicked(option, checked); });
        FButtons[option] = button;
        button->show();
    }
    LayoutToolBar();
    SyncToolBar();
}

void TQSGraph::LayoutToolBar() {
    const TQSToolBarSettings& settings = FChart.ToolBarSettings;
    // The two scroll arrows are created once, on first use, and kept through rebuilds.
    if (!FScrollBack) {
        FScrollBack = new QToolButton(this);
        FScrollNext = new QToolButton(this);
        FScrollBack->setArrowType(Qt::LeftArrow);
        FScrollNext->setArrowType(Qt::RightArrow);
        for (QToolButton* arrow : {FScrollBack, FScrollNext}) {
            arrow->setAutoRaise(true);
            arrow->setFocusPolicy(Qt::NoFocus);
            connect(arrow, &QToolButton::clicked, this, [this, arrow] {
                FToolBarScroll += arrow == FScrollNext ? 1 : -1;
                LayoutToolBar();
            });
        }
    }
    // A strip wider than the chart scrolls by one button width with the up-down control.
    const std::vector<TToolBarButton> unscrolled = ToolBarLayout(settings);
    // Arrows are 3/4 of a button height wide, at least 8 pixels.
    const int arrowWidth = std::max(8, settings.ButtonHeight * 3 / 4);
    const int room = width() - 2 * arrowWidth;
    // Scrolling starts only when the last button runs past the widget's right edge.
    const bool scrolling = settings.Visible && settings.ShowScroll && !unscrolled.empty() &&
                           unscrolled.back().Rect.Right > width();
    int maxScroll = 0;
    // Rounded up to whole button widths, e.g. last right 700, widget 500 and arrows 18 give room
    // 464, and with ButtonWidth 24 that is (700 - 464 + 23) / 24 = 10.
    if (scrolling)
        maxScroll = (unscrolled.back().Rect.Right - room + settings.ButtonWidth - 1) /
                    std::max(1, settings.ButtonWidth);
    // Clamping keeps the offset valid after a resize or rebuild reduces the scroll range.
    FToolBarScroll = std::clamp(FToolBarScroll, 0, maxScroll);
    for (const TToolBarButton& b : ToolBarLayout(settings, FToolBarScroll))
        if (QToolButton* button = ToolBarButton(b.Option))
            button->setGeometry(b.Rect.Left, b.Rect.Top, b.Rect.Width(), b.Rect.Height());
    FScrollBack->setVisible(scrolling);
    FScrollNext->setVisible(scrolling);
    if (scrolling) {
        FScrollBack->setGeometry(room, settings.ButtonTop, arrowWidth, settings.ButtonHeight);
        FScrollNext->setGeometry(room + arrowWidth, settings.ButtonTop, arrowWidth,
                                 settings.ButtonHeight);
        FScrollBack->setEnabled(FToolBarScroll > 0);
        FScrollNext->setEnabled(FToolBarScroll < maxScroll);
        // Raised so the arrows stay above the buttons they overlap.
        FScrollBack->raise();
        FScrollNext->raise();
    }
}

void TQSGraph::SyncToolBar() {
    const auto set = [this](TQSToolBarOption option, bool checked) {
        if (QToolButton* button = ToolBarButton(option)) {
            const QSignalBlocker block(button);
            button->setChecked(checked);
        }
    };
    set(TQSToolBarOption::tbHorizLogAxis, FChart.AxisX.IsLog());
    set(TQSToolBarOption::tbVertLogAxis, FChart.AxisY.IsLog());
    set(TQSToolBarOption::tbHorizMajorGrid, FChart.AxisX.MajorTick.GridLines);
    set(TQSToolBarOption::tbVertMajorGrid, FChart.AxisY.MajorTick.GridLines);
    set(TQSToolBarOption::tbLegend, FChart.Legend.Visible);
    set(TQSToolBarOption::tbLegendOverPlotArea, FChart.Legend.OverPlotArea);
    // Undo zoom is enabled only while the history holds ranges.
    if (QToolButton* undo = ToolBarButton(TQSToolBarOption::tbUndoZoom))
        undo->setEnabled(!FHistory.Empty());
}

void TQSGraph::ToolBarClicked(TQSToolBarOption option, bool checked) {
    using O = TQSToolBarOption;
    // The view style is used only by the two logarithmic-axis buttons.
    const TQSViewStyle style = checked ? TQSViewStyle::vsLogarithmic : TQSViewStyle::vsLinear;
    switch (option) {
    case O::tbHorizLogAxis:
        FChart.AxisX.ViewStyle = style;
        break;
    case O::tbVertLogAxis:
        FChart.AxisY.ViewStyle = style;
        break;
    case O::tbHorizMajorGrid:
        FChart.AxisX.MajorTick.GridLines = checked;
        break;
    case O::tbVertMajorGrid:
        FChart.AxisY.MajorTick.GridLines = checked;
        break;
    case O::tbAutoScale:
        SetAutoScale(checked);
        break;
    case O::tbUndoZoom:
        UndoZoom();
        break;
    case O::tbLegend:
        FChart.Legend.Visible = checked;
        break;
    case O::tbLegendOverPlotArea:
        FChart.Legend.OverPlotArea = checked;
        break;
    case O::tbSaveChart:
        SaveToFile();
        break;
    case O::tbChartToClipboard:
        CopyToClipboard();
        break;
    }
    // Every option ends in Changed and then the ToolBarButtonClicked signal.
    Changed();
    emit ToolBarButtonClicked(option);
}

void TQSGraph::ApplyRanges(const TQSCoorData& r) {
    // Automatic limits are switched off so the given ranges are not recomputed at the next layout.
    FChart.AxisX.SetAllAuto(false);
    FChart.AxisY.SetAllAuto(false);
    FChart.AxisX.ValMin = r.XMin;
    FChart.AxisX.ValMax = r.XMax;
    FChart.AxisY.ValMin = r.YMin;
    FChart.AxisY.ValMax = r.YMax;
    FLayoutValid = false;
    update();
}

void TQSGraph::ZoomTo(const TQSCoorData& ranges) {
    // The layout pass computes the ranges, so bringing it up to date first makes the saved ranges
    // the ones on screen.
    CurrentLayout();
    FHistory.Push(FChart.CurrentRanges());
    SyncToolBar();
    StartZoom(ranges);
}

void TQSGraph::UndoZoom() {
    TQSCoorData ranges;
    // Nothing happens when the history is empty.
    if (!FHistory.Pop(ranges))
        return;
    // Automatic limits go off so that the restored ranges are kept.
    FChart.AxisX.SetAllAuto(false);
    FChart.AxisY.SetAllAuto(false);
    SyncToolBar();
    StartZoom(ranges);
}

void TQSGraph::SetAutoScale(bool on) {
    CurrentLayout();
    if (on) {
        // Switching on saves the current ranges so that undo can return to them.
        FHistory.Push(FChart.CurrentRanges());
        for (TQSAxis* axis : {&FChart.AxisX, &FChart.AxisY}) {
            axis->SetAllAuto(true);
            axis->JustifyOverride.reset();
        }
    } else {
        // Released: the limits stay where the automatic pass put them.
        ApplyRanges(FChart.CurrentRanges());
    }
    if (QToolButton* button = ToolBarButton(TQSToolBarOption::tbAutoScale)) {
        const QSignalBlocker block(button);
        button->setChecked(on);
    }
    Changed();
    emit ZoomChanged();
}

void TQSGraph::StartZoom(const TQSCoorData& to) {
    CurrentLayout();
    const TQSZoom& zoom = FChart.MouseActions.Zoom;
    // A zoom that is still moving ends at its target first, so its saved settings come back.
    if (FAnimation.Timer.isActive())
        RestoreAfterAnimation();
    // Without animation, or with at most one step, the justify overrides are set and the target
    // applied at once.
    if (!zoom.Animate || zoom.AnimateSteps <= 1) {
        FChart.AxisX.JustifyOverride = zoom.AxisXJustify;
        FChart.AxisY.JustifyOverride = zoom.AxisYJustify;
        ApplyRanges(to);
        emit ZoomChanged();
        return;
    }
    // The animation runs from the ranges on screen now.
    FAnimation.From = FChart.CurrentRanges();
    FAnimation.To = to;
    FAnimation.Step = 0;
    FAnimation.Steps = zoom.AnimateSteps;
    // Hints are turned off while moving and the previous setting is kept for
    // RestoreAfterAnimation.
    FAnimation.SavedHint = FChart.MouseActions.AllowHint;
    FChart.MouseActions.AllowHint = false;
    HideHint();
    // No justification during the steps, so each intermediate range is drawn as given.
    FChart.AxisX.JustifyOverride = TQSJustifyType::jtNone;
    FChart.AxisY.JustifyOverride = TQSJustifyType::jtNone;
    // The interval is 10 divided by the step count in whole milliseconds, e.g. 5 steps tick every
    // 2 ms.
    FAnimation.Timer.start(10 / FAnimation.Steps);
}

void TQSGraph::AnimationStep() {
    Animation& a = FAnimation;
    ++a.Step;
    // Each tick moves all four limits one step, passing each axis's log flag to the interpolation.
    const bool logX = FChart.AxisX.IsLog(), logY = FChart.AxisY.IsLog();
    ApplyRanges({ZoomMath::Animated(a.From.XMin, a.To.XMin, a.Step, a.Steps, logX),
                 ZoomMath::Animated(a.From.YMin, a.To.YMin, a.Step, a.Steps, logY),
                 ZoomMath::Animated(a.From.XMax, a.To.XMax, a.Step, a.Steps, logX),
                 ZoomMath::Animated(a.From.YMax, a.To.YMax, a.Step, a.Steps, logY)});
    // The last step hands over to RestoreAfterAnimation, which stops the timer.
    if (a.Step >= a.Steps)
        RestoreAfterAnimation();
}

void TQSGraph::RestoreAfterAnimation() {
    // Stopped first so no further tick applies an intermediate range after the target.
    FAnimation.Timer.stop();
    FChart.AxisX.JustifyOverride = FChart.MouseActions.Zoom.AxisXJustify;
    FChart.AxisY.JustifyOverride = FChart.MouseActions.Zoom.AxisYJustify;
    FChart.MouseActions.AllowHint = FAnimation.SavedHint;
    // The exact target is applied, so the final ranges equal To whatever the last interpolated
    // step gave.
    ApplyRanges(FAnimation.To);
    emit ZoomChanged();
}

void TQSGraph::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const int strip = FChart.ToolBarSettings.StripHeight();
    // The tool bar strip is filled with the button colour; the buttons are child widgets drawn
    // over it.
    if (strip > 0)
        painter.fillRect(0, 0, width(), strip, palette().color(QPalette::Button));
    // Painting returns the layout it used, which refreshes the cache without a separate layout
    // pass.
    FLayout = TChartPainter(FChart, palette()).Paint(painter, ChartBounds());
    FLayoutValid = true;
    // The zoom rectangle appears only once the mouse has moved after the press.
    if (FDrag == Drag::ZoomRect && FMoved)
        TChartPainter::PaintZoomRect(
            painter, QRect(FPress, FCurrent).normalized(),
            TQPainterTextSurface::ColorOf(FChart.MouseActions.Zoom.BorderColor, palette()));
    if (FSelect)
        TChartPainter::PaintZoomRect(painter, *FSelect, Qt::darkGreen);
    if (FScan) {
        const TRect& p = FLayout.Plot;
        const TQSScan& scan = FChart.MouseActions.Scan;
        painter.setPen(QPen(TQPainterTextSurface::ColorOf(scan.Color, palette()), 1, Qt::DotLine));
        // Scan lines are dotted and span the plot; the coordinate text box sits 4 pixels inside
        // its top-left corner.
        if (scan.ShowOptions.Contains(TQSScanShowOption::soLineX))
            painter.drawLine(FScan->x(), p.Top, FScan->x(), p.Bottom);
        if (scan.ShowOptions.Contains(TQSScanShowOption::soLineY))
            painter.drawLine(p.Left, FScan->y(), p.Right, FScan->y());
        TChartPainter(FChart, palette())
            .PaintTextBox(painter, QPoint(p.Left + 4, p.Top + 4), ScanText(), p);
    }
    if (FPointBox)
        TChartPainter(FChart, palette())
            .PaintTextBox(painter, FPointBox->At, FPointBox->Text, FLayout.Plot);
}

QString TQSGraph::ScanText() const {
    if (!FScan)
        return {};
    const TQSScan& scan = FChart.MouseActions.Scan;
    // The coordinates come from the scan settings, not from the mouse position.
    return QString::fromStdString(FChart.ScanText(scan.CoorX, scan.CoorY));
}

void TQSGraph::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // The layout is invalidated and the tool bar is laid out again, since scrolling depends on the
    // widget's width.
    FLayoutValid = false;
    LayoutToolBar();
}

TChartExportDialogs TQSGraph::ExportDialogs() const {
    return {AskCopyFormat, AskSaveFile, AskConfirm, ShowError};
}

ChartPicture::TChartDrawer TQSGraph::Drawer() {
    // A picture's legend is read, not clicked: no check boxes, and no entries of hidden lines.
    return [this](QPainter& painter, QSize size) {
        // Check boxes are turned off only while the picture is painted, and the previous value is
        // put back.
        const bool checkBoxes = std::exchange(FChart.Legend.CheckBoxes, false);
        TChartPainter(FChart, palette()).Paint(painter, {0, 0, size.width(), size.height()});
        FChart.Legend.CheckBoxes = checkBoxes;
        FLayoutValid = false; // the axes were laid out for the picture
    };
}

void TQSGraph::CopyToClipboard() {
    // The chart title is passed with the dialogs, the drawer and the picture size to the shared
    // export code.
    ChartExport::CopyToClipboard(ExportDialogs(), Drawer(), PictureSize(),
                                 QString::fromStdString(FChart.ChartTitle.Text));
}

void TQSGraph::SaveToFile() {
    ChartExport::SaveToFile(ExportDialogs(), FChart.Language, Drawer(), PictureSize(),
                            QString::fromStdString(FChart.ChartTitle.Text));
}

bool TQSGraph::SavePicture(const QString& path, TChartPictureType type) {
    // Returns the export code's result for the given path and picture type.
    return ChartExport::SavePicture(ExportDialogs(), FChart.Language, path, type, Drawer(),
                                    PictureSize(), QString::fromStdString(FChart.ChartTitle.Text));
}

} // namespace kam
