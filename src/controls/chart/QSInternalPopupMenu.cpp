/*
 * Builds the chart's right-click menu for whichever element lies under the click. The constructor
 * first classifies the click with TargetAt, which also records any hit point in FHit, and only
 * then calls Build, whose branch is chosen by FTarget. Each entry is a closure that writes
 * straight into a field of the chart reached through FGraph.Chart(), captured by reference or
 * pointer, and then calls Done so the graph hears of the change. The AddFontEntries,
 * AddBorderEntries and AddGridEntries helpers build the font, border and grid submenus in that
 * same pattern.
 */
#include "QSInternalPopupMenu.h"

#include "ChartPainter.h"
#include "ChartTexts.h"
#include "QSGraph.h"
#include "QSGraphToolBarForm.h"
#include "text/QPainterTextSurface.h"

#include <QColorDialog>
#include <QComboBox>
#include <QFontDialog>
#include <QPainter>
#include <QPixmap>

namespace kam {
namespace {

using T = TChartText;

// Packs red into the low byte, green into the next and blue into the third, dropping alpha; for
// example (255, 128, 0) gives 0x0080FF.
TColor ToTColor(const QColor& c) {
    return static_cast<TColor>(c.red()) | (static_cast<TColor>(c.green()) << 8) |
           (static_cast<TColor>(c.blue()) << 16);
}

// Tests the point against the rectangle grown by `grow` on every side, with right and bottom
// exclusive; Left 10, Right 20 and grow 4 accept x from 6 to 23.
bool Near(const TRect& r, const QPoint& at, int grow) {
    return at.x() >= r.Left - grow && at.x() < r.Right + grow && at.y() >= r.Top - grow &&
           at.y() < r.Bottom + grow;
}

// Draws the shape with radius 5 centred at (8, 8) of a transparent 16 by 16 pixmap, so every shape
// entry gets an icon of the same size.
QIcon ShapeIcon(TQSPointShape shape) {
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    TChartPainter::PaintShape(painter, shape, QPointF(8, 8), 5, Qt::darkBlue, Qt::black, 1);
    return QIcon(pixmap);
}

} // namespace

TQSInternalPopupMenu::TQSInternalPopupMenu(TQSGraph& graph, const TChartLayout& layout,
                                           const QPoint& at)
    : QMenu(&graph), FGraph(graph), FChart(graph.Chart()) {
    // Target and hit must be set before Build, which picks the entries from FTarget and passes
    // FHit.Line to the options page.
    FTarget = TargetAt(FChart, layout, at, FHit);
    Build();
}

// The order of the tests is the priority: a data point wins over the legend, the legend over the
// titles, the titles over the plot, and the label strips come last. Titles get 4 pixels of slack
// but only count when they have size, using width for the horizontal titles and height for the Y
// title.
TPopupTarget TQSInternalPopupMenu::TargetAt(const TQSChart& chart, const TChartLayout& layout,
                                            const QPoint& at, TPointHit& hit) {
    // `hit` is filled on every call, found or not, so callers always get the result of FindPoint.
    hit = chart.FindPoint(layout, at.x(), at.y());
    if (hit.Found())
        return TPopupTarget::Point;
    if (layout.LegendShown && Near(layout.LegendRect, at, 1))
        return TPopupTarget::Legend;
    if (Near(layout.ChartTitleRect, at, 4) && layout.ChartTitleRect.Width() > 0)
        return TPopupTarget::ChartTitle;
    if (Near(layout.XTitleRect, at, 4) && layout.XTitleRect.Width() > 0)
        return TPopupTarget::AxisXTitle;
    if (Near(layout.YTitleRect, at, 4) && layout.YTitleRect.Height() > 0)
        return TPopupTarget::AxisYTitle;
    const TRect& p = layout.Plot;
    if (p.Contains(at.x(), at.y()))
        return TPopupTarget::PlotArea;
    // The X axis band starts at the plot's bottom and reaches the label height plus 15 pixels
    // below; with Bottom 300 and XLabelsHeight 20 it covers y 300 to 335 within the plot's
    // horizontal span.
    if (at.x() >= p.Left && at.x() <= p.Right && at.y() >= p.Bottom &&
        at.y() <= p.Bottom + layout.XLabelsHeight + 15)
        return TPopupTarget::AxisX;
    // The Y axis band mirrors the X band to the left of the plot: the label width plus 15 pixels.
    if (at.y() >= p.Top && at.y() <= p.Bottom && at.x() <= p.Left &&
        at.x() >= p.Left - layout.YLabelsWidth - 15)
        return TPopupTarget::AxisY;
    return TPopupTarget::Outside;
}

QString TQSInternalPopupMenu::Text(int text) const {
    // Menu texts come from ChartText in the chart's current language, so the menu follows a
    // language change the next time it is built.
    return QString::fromStdString(ChartText(static_cast<TChartText>(text), FChart.Language));
}

QAction* TQSInternalPopupMenu::Entry(const QString& text) const {
    // findChildren searches recursively, so actions of submenus made by addMenu are found too;
    // with duplicate texts such as the several Color entries, the first child found is returned.
    const QList<QAction*> all = findChildren<QAction*>();
    for (QAction* action : all)
        if (action->text() == text)
            return action;
    return nullptr;
}

void TQSInternalPopupMenu::Done() {
    // Every entry ends here, so each edit reaches the graph through Changed.
    FGraph.Changed();
}

// Null for any non-title target; Build relies on that to fall through to the legend, axis, point
// and plot branches.
TQSCustomTitle* TQSInternalPopupMenu::TargetTitle() {
    switch (FTarget) {
    case TPopupTarget::ChartTitle:
        return &FChart.ChartTitle;
    case TPopupTarget::AxisXTitle:
        return &FChart.AxisX.Title;
    case TPopupTarget::AxisYTitle:
        return &FChart.AxisY.Title;
    default:
        return nullptr;
    }
}

TQSAxis* TQSInternalPopupMenu::TargetAxis() {
    if (FTarget == TPopupTarget::AxisX)
        return &FChart.AxisX;
    if (FTarget == TPopupTarget::AxisY)
        return &FChart.AxisY;
    return nullptr;
}

// The font is captured by reference and changed only when the dialog is accepted.
void TQSInternalPopupMenu::AddFontEntries(QMenu* menu, TQSFontData& font) {
    menu->addAction(Text(int(T::MenuFont)), this, [this, &font] {
        bool ok = false;
        const QFont chosen =
            QFontDialog::getFont(&ok, TQPainterTextSurface::FontOf(font.ToSurfaceFont()), this);
        if (!ok)
            return;
        font.Name = chosen.family().toStdString();
        // Height is stored as a negative pixel size: points × PixelsPerInch / 72 with integer
        // division, at least 1; 12 pt at 96 pixels per inch gives -16.
        font.Height = -std::max(1, chosen.pointSize() * font.PixelsPerInch / 72);
        font.Bold = chosen.bold();
        font.Italic = chosen.italic();
        font.Underline = chosen.underline();
        font.StrikeOut = chosen.strikeOut();
        Done();
    });
    menu->addAction(Text(int(T::MenuColor)), this, [this, &font] {
        const QColor c =
            QColorDialog::getColor(TQPainterTextSurface::ColorOf(font.Color, palette()), this);
        // A cancelled color dialog returns an invalid color, which leaves the field and the graph
        // untouched.
        if (c.isValid()) {
            font.Color = ToTColor(c);
            Done();
        }
    });
}

void TQSInternalPopupMenu::AddBorderEntries(QMenu* menu, TQSCustomBorderArea& area) {
    QMenu* border = menu->addMenu(Text(int(T::MenuBorder)));
    border->addAction(Text(int(T::MenuColor)), this, [this, &area] {
        const QColor c = QColorDialog::getColor(
            TQPainterTextSurface::ColorOf(area.BorderColor, palette()), this);
        if (c.isValid()) {
            area.BorderColor = ToTColor(c);
            Done();
        }
    });
    QMenu* width = border->addMenu(Text(int(T::MenuWidth)));
    // Width entries 1 to 5 are checkable and the current width is checked; an out-of-range width
    // leaves none checked.
    for (int w = 1; w <= 5; ++w) {
        QAction* a = width->addAction(QString::number(w), this, [this, &area, w] {
            area.BorderWidth = w;
            Done();
        });
        a->setCheckable(true);
        a->setChecked(area.BorderWidth == w);
    }
    QAction* visible = border->addAction(Text(int(T::MenuVisible)), this, [this, &area] {
        area.BorderVisible = !area.BorderVisible;
        Done();
    });
    visible->setCheckable(true);
    visible->setChecked(area.BorderVisible);
    QMenu* style = border->addMenu(Text(int(T::MenuStyle)));
    // The icon for style value s is drawn with Qt pen style s + 1, so style 0 shows a solid line;
    // selecting it stores s itself.
    for (int s = 0; s <= static_cast<int>(TQSPenStyle::qspsDashDotDot); ++s) {
        QPixmap pixmap(40, 8);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        painter.setPen(QPen(Qt::black, 1, static_cast<Qt::PenStyle>(s + 1)));
        painter.drawLine(0, 4, 40, 4);
        // Painting has to end before the pixmap is wrapped in an icon.
        painter.end();
        QAction* a = style->addAction(QIcon(pixmap), QString(), this, [this, &area, s] {
            area.BorderStyle = static_cast<TQSPenStyle>(s);
            Done();
        });
        a->setCheckable(true);
        a->setChecked(static_cast<int>(area.BorderStyle) == s);
    }
}

void TQSInternalPopupMenu::AddGridEntries(QMenu* menu, TQSTickFields& tick, bool major) {
    // `major` only selects the submenu title; both kinds edit the grid color and grid visibility
    // of the tick fields passed in.
    QMenu* grid = menu->addMenu(Text(int(major ? T::MenuMajorGrid : T::MenuMinorGrid)));
    grid->addAction(Text(int(T::MenuColor)), this, [this, &tick] {
        const QColor c =
            QColorDialog::getColor(TQPainterTextSurface::ColorOf(tick.GridColor, palette()), this);
        if (c.isValid()) {
            tick.GridColor = ToTColor(c);
            Done();
        }
    });
    QAction* visible = grid->addAction(Text(int(T::MenuVisible)), this, [this, &tick] {
        tick.GridLines = !tick.GridLines;
        Done();
    });
    visible->setCheckable(true);
    visible->setChecked(tick.GridLines);
}

void TQSInternalPopupMenu::Build() {
    // Every target maps to an options page; a clicked point opens the lines page, and OpenOptions
    // also receives FHit.Line.
    std::optional<TChartPage> page;
    switch (FTarget) {
    case TPopupTarget::PlotArea:
        page = TChartPage::PlotArea;
        break;
    case TPopupTarget::Legend:
        page = TChartPage::Legend;
        break;
    case TPopupTarget::ChartTitle:
        page = TChartPage::ChartTitle;
        break;
    case TPopupTarget::AxisXTitle:
        page = TChartPage::AxisXTitle;
        break;
    case TPopupTarget::AxisYTitle:
        page = TChartPage::AxisYTitle;
        break;
    case TPopupTarget::AxisX:
        page = TChartPage::AxisX;
        break;
    case TPopupTarget::AxisY:
        page = TChartPage::AxisY;
        break;
    case TPopupTarget::Point:
        page = TChartPage::Lines;
        break;
    case TPopupTarget::Outside:
        page = TChartPage::ChartArea;
        break;
    }
    addAction(Text(int(T::MenuProperties)), this, [this, page] {
        // OpenOptions is called only when the graph has one set.
        if (FGraph.OpenOptions)
            FGraph.OpenOptions(page, FHit.Line);
    });
    addSeparator();
    // Makes a color-picking closure for any TColor field; the field is captured by reference, so
    // the picked color is written into the chart itself.
    const auto color = [this](TColor& target) {
        return [this, &target] {
            const QColor c =
                QColorDialog::getColor(TQPainterTextSurface::ColorOf(target, palette()), this);
            if (c.isValid()) {
                target = ToTColor(c);
                Done();
            }
        };
    };
    if (TQSCustomTitle* title = TargetTitle()) {
        AddFontEntries(this, title->Font);
        QMenu* align = addMenu(Text(int(T::MenuAlignment)));
        // The alignment, background, border and shadow entries work on the TQSTitle view of the
        // title object.
        auto* placed = static_cast<TQSTitle*>(title);
        const std::pair<T, TQSHorzPlace> places[] = {{T::MenuLeft, TQSHorzPlace::haLeft},
                                                     {T::MenuCenter, TQSHorzPlace::haCenter},
                                                     {T::MenuRight, TQSHorzPlace::haRight}};
        for (auto [text, place] : places) {
            // `place = place` copies the structured binding into the closure, since a structured
            // binding cannot be captured directly before C++20.
            QAction* a = align->addAction(Text(int(text)), this, [this, placed, place = place] {
                placed->Place = place;
                Done();
            });
            a->setCheckable(true);
            a->setChecked(placed->Place == place);
        }
        addAction(Text(int(T::MenuBackground)), this, color(placed->BorderArea.AreaColor));
        AddBorderEntries(this, placed->BorderArea);
        QAction* shadow = addAction(Text(int(T::MenuShadow)), this, [this, placed] {
            placed->LetterShadow = !placed->LetterShadow;
            Done();
        });
        shadow->setCheckable(true);
        shadow->setChecked(placed->LetterShadow);
    } else if (FTarget == TPopupTarget::Legend) {
        TQSLegend& legend = FChart.Legend;
        AddFontEntries(this, legend.Font);
        addAction(Text(int(T::MenuBackground)), this, color(legend.Area.AreaColor));
        AddBorderEntries(this, legend.Area);
        // The array holds references to the legend's own flags; each closure binds the flag
        // reference itself, so it still works after this local array is gone.
        const struct {
            T Text;
            bool& Flag;
        } toggles[] = {{T::MenuShadow, legend.Area.Shadow},
                       {T::MenuOverPlotArea, legend.OverPlotArea},
                       {T::MenuFullNames, legend.FullNames}};
        for (const auto& t : toggles) {
            // Toggling inverts the flag; the check mark shows the state at the time the menu was
            // built.
            QAction* a = addAction(Text(int(t.Text)), this, [this, &flag = t.Flag] {
                flag = !flag;
                Done();
            });
            a->setCheckable(true);
            a->setChecked(t.Flag);
        }
    } else if (TQSAxis* axis = TargetAxis()) {
        QMenu* label = addMenu(Text(int(T::MenuLabel)));
        // The axis label font lives in the major tick's label, so the minor tick labels are not
        // edited from here.
        AddFontEntries(label, axis->MajorTick.TickLabel.Font);
        addAction(Text(int(T::MenuColor)), this, color(axis->Border.Color));
        QMenu* width = addMenu(Text(int(T::MenuWidth)));
        // Unlike the border width entries, these axis width entries are not checkable.
        for (int w = 1; w <= 5; ++w)
            width->addAction(QString::number(w), this, [this, axis, w] {
                axis->Border.Width = w;
                Done();
            });
        AddGridEntries(this, axis->MajorTick, true);
        AddGridEntries(this, axis->MinorTick, false);
        QMenu* scale = addMenu(Text(int(T::MenuScale)));
        const std::pair<T, TQSViewStyle> styles[] = {
            {T::MenuLinear, TQSViewStyle::vsLinear},
            {T::MenuLogarithmic, TQSViewStyle::vsLogarithmic}};
        for (auto [text, style] : styles) {
            QAction* a = scale->addAction(Text(int(text)), this, [this, axis, style = style] {
                axis->ViewStyle = style;
                Done();
            });
            a->setCheckable(true);
            a->setChecked(axis->ViewStyle == style);
        }
    } else if (FTarget == TPopupTarget::Point) {
        // FHit.Line comes from FindPoint, and the line is captured by reference for all the point
        // entries below.
        TQSLineData& line = FChart.LinesList[FHit.Line];
        addAction(Text(int(T::MenuColor)), this, color(line.LineColor));
        QAction* visible = addAction(Text(int(T::MenuLine)), this, [this, &line] {
            line.LineVisible = !line.LineVisible;
            Done();
        });
        visible->setCheckable(true);
        visible->setChecked(line.LineVisible);
        QMenu* point = addMenu(Text(int(T::MenuPoint)));
        point->addAction(Text(int(T::MenuFillColor)), this, color(line.PointFillColor));
        point->addAction(Text(int(T::MenuFrameColor)), this, color(line.PointFrameColor));
        QMenu* shape = point->addMenu(Text(int(T::MenuShape)));
        // Shape entries have an icon and no text, one for each shape value from 0 to
        // PointShapeCount − 1.
        for (int s = 0; s < PointShapeCount; ++s)
            shape->addAction(ShapeIcon(static_cast<TQSPointShape>(s)), QString(), this,
                             [this, &line, s] {
                                 line.PointShape = static_cast<TQSPointShape>(s);
                                 Done();
                             });
        QMenu* size = point->addMenu(Text(int(T::MenuSize)));
        for (int n = 1; n <= 8; ++n)
            size->addAction(QString::number(n), this, [this, &line, n] {
                line.PointSize = n;
                Done();
            });
        QMenu* width = addMenu(Text(int(T::MenuWidth)));
        for (int w = 1; w <= 5; ++w)
            width->addAction(QString::number(w), this, [this, &line, w] {
                line.LineWidth = w;
                Done();
            });
    } else if (FTarget == TPopupTarget::PlotArea) {
        addAction(Text(int(T::MenuBackground)), this, color(FChart.PlotArea.AreaColor));
        AddBorderEntries(this, FChart.PlotArea);
        QAction* shadow = addAction(Text(int(T::MenuShadow)), this, [this] {
            FChart.PlotArea.Shadow = !FChart.PlotArea.Shadow;
            Done();
        });
        shadow->setCheckable(true);
        shadow->setChecked(FChart.PlotArea.Shadow);
    }
    addSeparator();
    addAction(Text(int(T::MenuToolBar)), this, [this] {
        // Each use creates a new parentless form that deletes itself on close.
        auto* form = new TQSGraphToolBarForm(FGraph);
        form->setAttribute(Qt::WA_DeleteOnClose);
        // Element 1 selects the X axis title, 2 the Y axis title and 0 the chart title, for any
        // other target too.
        const int element = FTarget == TPopupTarget::AxisXTitle   ? 1
                            : FTarget == TPopupTarget::AxisYTitle ? 2
                                                                  : 0;
        form->ElementBox()->setCurrentIndex(element);
        form->show();
    });
    addSeparator();
    QAction* user = addAction(Text(int(T::MenuUserDefined)), this, [this] {
        // Shows the graph's own popup menu at the cursor; the entry is disabled when the graph has
        // none.
        if (FGraph.OwnerPopupMenu)
            FGraph.OwnerPopupMenu->popup(QCursor::pos());
    });
    user->setEnabled(FGraph.OwnerPopupMenu != nullptr);
}

} // namespace kam
