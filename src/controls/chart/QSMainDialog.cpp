#include "QSMainDialog.h"

#include "ChartTexts.h"
#include "QSGraph.h"
#include "QSNewLineForm.h"
#include "QSNewPointForm.h"
#include "inputs/QSFloatEdit.h"
#include "text/QPainterTextSurface.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

namespace kam {
namespace {

using T = TChartText;

struct PageInfo {
    TChartPage Page;
    T Name;
    T Set; // the page set it belongs to
};

constexpr PageInfo Pages[] = {
    {TChartPage::AxisX, T::DlgAxisX, T::DlgAxes},
    {TChartPage::AxisY, T::DlgAxisY, T::DlgAxes},
    {TChartPage::ChartTitle, T::DlgChartTitle, T::DlgTitles},
    {TChartPage::AxisXTitle, T::DlgAxisXTitle, T::DlgTitles},
    {TChartPage::AxisYTitle, T::DlgAxisYTitle, T::DlgTitles},
    {TChartPage::Lines, T::DlgLines, T::DlgLines},
    {TChartPage::Legend, T::DlgLegend, T::DlgLegend},
    {TChartPage::PlotArea, T::DlgPlotArea, T::DlgAreas},
    {TChartPage::ChartArea, T::DlgChartArea, T::DlgAreas},
    {TChartPage::MouseActions, T::DlgMouse, T::DlgMouse},
};

const PageInfo& InfoOf(TChartPage page) {
    return Pages[static_cast<int>(page)];
}

QCheckBox* Check(const QString& text, bool checked, const char* name, QWidget* parent) {
    auto* box = new QCheckBox(text, parent);
    box->setChecked(checked);
    box->setObjectName(name);
    return box;
}

QSpinBox* Spin(int min, int max, int value, const char* name, QWidget* parent) {
    auto* spin = new QSpinBox(parent);
    spin->setRange(min, max);
    spin->setValue(value);
    spin->setObjectName(name);
    return spin;
}

TQSFloatEdit* Number(double value, const char* name, QWidget* parent) {
    auto* edit = new TQSFloatEdit(parent);
    edit->Logic().FloatFormatList.DefaultFormat = "0.#####";
    edit->Logic().FloatFormatList.AddValue(1e5, "0.####e-0");
    edit->SetValue(value);
    edit->setObjectName(name);
    return edit;
}

} // namespace

TQSMainDialog::TQSMainDialog(TQSGraph& graph, std::optional<TChartPage> page, QWidget* parent)
    : QDialog(parent ? parent : &graph), FGraph(graph) {
    auto* layout = new QVBoxLayout(this);
    if (page) {
        setWindowTitle(Text(int(InfoOf(*page).Name)) + Text(int(T::DlgProperties)));
        layout->addWidget(Build(*page));
    } else {
        setWindowTitle(Text(int(T::DlgOptions)));
        auto* sets = new QTabWidget(this);
        std::map<T, QTabWidget*> setTabs;
        for (const PageInfo& info : Pages) {
            const bool alone = info.Name == info.Set;
            if (alone) {
                sets->addTab(Build(info.Page), Text(int(info.Set)));
                continue;
            }
            QTabWidget*& inner = setTabs[info.Set];
            if (!inner) {
                inner = new QTabWidget(sets);
                sets->addTab(inner, Text(int(info.Set)));
            }
            inner->addTab(Build(info.Page), Text(int(info.Name)));
        }
        layout->addWidget(sets);
    }
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setText(Text(int(T::Ok)));
    buttons->button(QDialogButtonBox::Cancel)->setText(Text(int(T::Cancel)));
    if (page) {
        QPushButton* full =
            buttons->addButton(Text(int(T::DlgFullOptions)), QDialogButtonBox::ActionRole);
        full->setObjectName("fullOptions");
        connect(full, &QPushButton::clicked, this, [this] {
            FFullRequested = true;
            reject();
        });
    }
    connect(buttons, &QDialogButtonBox::accepted, this, [this] {
        Apply();
        accept();
    });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);

    const TQSLanguage language = graph.Chart().Language;
    AskNewLine = [this, language]() -> std::optional<std::pair<QString, TQSLineType>> {
        TQSNewLineForm form(language, this);
        if (form.exec() != QDialog::Accepted)
            return std::nullopt;
        return std::make_pair(form.LineName(), form.LineType());
    };
    AskNewPoint = [this, language]() -> std::optional<std::pair<double, double>> {
        TQSNewPointForm form(language, this);
        if (form.exec() != QDialog::Accepted)
            return std::nullopt;
        return std::make_pair(form.X(), form.Y());
    };
}

QString TQSMainDialog::Text(int text) const {
    return QString::fromStdString(
        ChartText(static_cast<TChartText>(text), FGraph.Chart().Language));
}

QWidget* TQSMainDialog::Page(TChartPage page) const {
    const auto found = FPages.find(page);
    return found == FPages.end() ? nullptr : found->second;
}

void TQSMainDialog::Apply() {
    for (const auto& apply : FApply)
        apply();
    FGraph.Changed();
}

QWidget* TQSMainDialog::Build(TChartPage page) {
    TQSChart& c = FGraph.Chart();
    QWidget* widget = nullptr;
    switch (page) {
    case TChartPage::AxisX:
        widget = AxisPage(c.AxisX);
        break;
    case TChartPage::AxisY:
        widget = AxisPage(c.AxisY);
        break;
    case TChartPage::ChartTitle:
        widget = TitlePage(c.ChartTitle);
        break;
    case TChartPage::AxisXTitle:
        widget = TitlePage(c.AxisX.Title);
        break;
    case TChartPage::AxisYTitle:
        widget = TitlePage(c.AxisY.Title);
        break;
    case TChartPage::Lines:
        widget = LinesPage();
        break;
    case TChartPage::Legend:
        widget = LegendPage();
        break;
    case TChartPage::PlotArea:
        widget = AreaPage(c.PlotArea);
        break;
    case TChartPage::ChartArea:
        widget = AreaPage(c.ChartArea);
        break;
    case TChartPage::MouseActions:
        widget = MousePage();
        break;
    }
    FPages[page] = widget;
    return widget;
}

QWidget* TQSMainDialog::AxisPage(TQSAxis& axis) {
    auto* page = new QWidget(this);
    auto* form = new QFormLayout(page);
    auto* scale = new QComboBox(page);
    scale->setObjectName("scale");
    scale->addItems({Text(int(T::MenuLinear)), Text(int(T::MenuLogarithmic))});
    scale->setCurrentIndex(axis.IsLog() ? 1 : 0);
    QCheckBox* autoMin = Check(Text(int(T::DlgAutoMin)), axis.AutoMin().Auto, "autoMin", page);
    TQSFloatEdit* min = Number(axis.ValMin, "minimum", page);
    QCheckBox* autoMax = Check(Text(int(T::DlgAutoMax)), axis.AutoMax().Auto, "autoMax", page);
    TQSFloatEdit* max = Number(axis.ValMax, "maximum", page);
    auto* justify = new QComboBox(page);
    justify->setObjectName("justify");
    justify->addItems({Text(int(T::DlgJustifyNone)), Text(int(T::DlgJustifyNormal)),
                       Text(int(T::DlgJustifyReserve))});
    justify->setCurrentIndex(static_cast<int>(axis.IsLog() ? axis.JustifyLog : axis.JustifyLinear));
    QCheckBox* major =
        Check(Text(int(T::DlgMajorGrid)), axis.MajorTick.GridLines, "majorGrid", page);
    QCheckBox* minor =
        Check(Text(int(T::DlgMinorGrid)), axis.MinorTick.GridLines, "minorGrid", page);
    QSpinBox* precision = Spin(1, 15, axis.Precision, "precision", page);
    form->addRow(Text(int(T::DlgScale)), scale);
    form->addRow(autoMin);
    form->addRow(Text(int(T::DlgMinimum)), min);
    form->addRow(autoMax);
    form->addRow(Text(int(T::DlgMaximum)), max);
    form->addRow(Text(int(T::DlgJustify)), justify);
    form->addRow(major);
    form->addRow(minor);
    form->addRow(Text(int(T::DlgPrecision)), precision);
    FApply.push_back([=, &axis] {
        axis.ViewStyle =
            scale->currentIndex() == 1 ? TQSViewStyle::vsLogarithmic : TQSViewStyle::vsLinear;
        axis.AutoMin().Auto = autoMin->isChecked();
        axis.AutoMax().Auto = autoMax->isChecked();
        if (!autoMin->isChecked())
            axis.ValMin = min->Value();
        if (!autoMax->isChecked())
            axis.ValMax = max->Value();
        axis.JustifyOverride.reset();
        const auto j = static_cast<TQSJustifyType>(justify->currentIndex());
        (axis.IsLog() ? axis.JustifyLog : axis.JustifyLinear) = j;
        axis.MajorTick.GridLines = major->isChecked();
        axis.MinorTick.GridLines = minor->isChecked();
        axis.Precision = precision->value();
    });
    return page;
}

QWidget* TQSMainDialog::TitlePage(TQSTitle& title) {
    auto* page = new QWidget(this);
    auto* form = new QFormLayout(page);
    auto* caption = new QLineEdit(QString::fromStdString(title.Text), page);
    caption->setObjectName("caption");
    QCheckBox* visible = Check(Text(int(T::DlgVisible)), title.Visible, "visible", page);
    auto* place = new QComboBox(page);
    place->setObjectName("place");
    place->addItems({Text(int(T::MenuLeft)), Text(int(T::MenuCenter)), Text(int(T::MenuRight)),
                     Text(int(T::DlgCustom))});
    place->setCurrentIndex(static_cast<int>(title.Place));
    QSpinBox* indent = Spin(0, 1000, title.Indent, "indent", page);
    QSpinBox* shift = Spin(-2000, 2000, title.Shift, "shift", page);
    form->addRow(Text(int(T::DlgCaption)), caption);
    form->addRow(visible);
    form->addRow(Text(int(T::DlgPlace)), place);
    form->addRow(Text(int(T::DlgIndent)), indent);
    form->addRow(Text(int(T::DlgShift)), shift);
    FApply.push_back([=, &title] {
        const std::string text = caption->text().toStdString();
        if (text != title.Text)
            title.Replace(text, 0, title.Text.size(), false);
        title.Visible = visible->isChecked();
        title.Place = static_cast<TQSHorzPlace>(place->currentIndex());
        title.Indent = indent->value();
        title.Shift = shift->value();
    });
    return page;
}

QWidget* TQSMainDialog::LegendPage() {
    TQSLegend& legend = FGraph.Chart().Legend;
    auto* page = new QWidget(this);
    auto* form = new QFormLayout(page);
    QCheckBox* visible = Check(Text(int(T::DlgVisible)), legend.Visible, "visible", page);
    QCheckBox* over =
        Check(Text(int(T::DlgOverPlotArea)), legend.OverPlotArea, "overPlotArea", page);
    QCheckBox* full = Check(Text(int(T::DlgFullNames)), legend.FullNames, "fullNames", page);
    QSpinBox* columns = Spin(1, 20, legend.Columns, "columns", page);
    auto* place = new QComboBox(page);
    place->setObjectName("place");
    place->addItems({Text(int(T::DlgTop)), Text(int(T::MenuCenter)), Text(int(T::DlgBottom)),
                     Text(int(T::DlgCustom))});
    place->setCurrentIndex(static_cast<int>(legend.Place));
    form->addRow(visible);
    form->addRow(over);
    form->addRow(full);
    form->addRow(Text(int(T::DlgColumns)), columns);
    form->addRow(Text(int(T::DlgPlace)), place);
    FApply.push_back([=, &legend] {
        legend.Visible = visible->isChecked();
        legend.OverPlotArea = over->isChecked();
        legend.FullNames = full->isChecked();
        legend.Columns = columns->value();
        legend.Place = static_cast<TQSVertAlign>(place->currentIndex());
    });
    return page;
}

QWidget* TQSMainDialog::AreaPage(TQSBorderArea& area) {
    auto* page = new QWidget(this);
    auto* form = new QFormLayout(page);
    auto* color = new QPushButton(page);
    color->setObjectName("color");
    auto chosen = std::make_shared<TColor>(area.AreaColor);
    const auto show = [color, chosen, this] {
        const QColor c = TQPainterTextSurface::ColorOf(*chosen, palette());
        color->setText(c.name());
        color->setStyleSheet("background-color: " + c.name());
    };
    show();
    connect(color, &QPushButton::clicked, this, [this, chosen, show] {
        const QColor c =
            QColorDialog::getColor(TQPainterTextSurface::ColorOf(*chosen, palette()), this);
        if (c.isValid()) {
            *chosen = static_cast<TColor>(c.red()) | (static_cast<TColor>(c.green()) << 8) |
                      (static_cast<TColor>(c.blue()) << 16);
            show();
        }
    });
    QCheckBox* transparent =
        Check(Text(int(T::DlgTransparent)), area.AreaTransparent, "transparent", page);
    QCheckBox* border = Check(Text(int(T::DlgBorderVisible)), area.BorderVisible, "border", page);
    form->addRow(Text(int(T::DlgAreaColor)), color);
    form->addRow(transparent);
    form->addRow(border);
    FApply.push_back([=, &area] {
        area.AreaColor = *chosen;
        area.AreaTransparent = transparent->isChecked();
        area.BorderVisible = border->isChecked();
    });
    return page;
}

QWidget* TQSMainDialog::MousePage() {
    TQSMouseActions& m = FGraph.Chart().MouseActions;
    auto* page = new QWidget(this);
    auto* form = new QFormLayout(page);
    const struct {
        T Text;
        bool& Flag;
        const char* Name;
    } switches[] = {
        {T::DlgScanning, m.Scan.Enabled, "scanning"},
        {T::DlgSelectRegion, m.SelectRegion.Enabled, "selectRegion"},
        {T::DlgZoom, m.Zoom.Enabled, "zoom"},
        {T::DlgFindPoint, m.FindPoint.Enabled, "findPoint"},
        {T::DlgPopupMenu, m.AllowPopupMenu, "popupMenu"},
        {T::DlgPointHints, m.AllowHint, "pointHints"},
    };
    for (const auto& s : switches) {
        QCheckBox* box = Check(Text(int(s.Text)), s.Flag, s.Name, page);
        form->addRow(box);
        FApply.push_back([box, &flag = s.Flag] { flag = box->isChecked(); });
    }
    return page;
}

QWidget* TQSMainDialog::LinesPage() {
    auto* page = new QWidget(this);
    auto* layout = new QHBoxLayout(page);
    FLineList = new QListWidget(page);
    FLineList->setObjectName("lines");
    layout->addWidget(FLineList, 1);

    auto* right = new QVBoxLayout;
    auto* form = new QFormLayout;
    auto* title = new QLineEdit(page);
    title->setObjectName("lineTitle");
    QCheckBox* lineVisible = Check(Text(int(T::DlgLineVisible)), false, "lineVisible", page);
    QCheckBox* pointsVisible = Check(Text(int(T::DlgPointsVisible)), false, "pointsVisible", page);
    QCheckBox* bars = Check(Text(int(T::DlgBars)), false, "bars", page);
    QCheckBox* legend = Check(Text(int(T::DlgShowInLegend)), false, "showInLegend", page);
    QSpinBox* width = Spin(1, 20, 1, "lineWidth", page);
    QSpinBox* size = Spin(1, 30, 2, "pointSize", page);
    form->addRow(Text(int(T::DlgTitle)), title);
    form->addRow(lineVisible);
    form->addRow(pointsVisible);
    form->addRow(bars);
    form->addRow(legend);
    form->addRow(Text(int(T::DlgLineWidth)), width);
    form->addRow(Text(int(T::DlgPointSize)), size);
    right->addLayout(form);
    FPointTable = new QTableWidget(0, 2, page);
    FPointTable->setObjectName("points");
    FPointTable->setHorizontalHeaderLabels({"X", "Y"});
    FPointTable->setEditTriggers(QAbstractItemView::NoEditTriggers);
    FPointTable->verticalHeader()->setVisible(false);
    FPointTable->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    right->addWidget(FPointTable, 1);
    auto* buttons = new QHBoxLayout;
    const struct {
        T Text;
        const char* Name;
        std::function<void()> Action;
    } actions[] = {
        {T::DlgInsertLine, "insertLine", [this] { InsertLine(); }},
        {T::DlgDeleteLine, "deleteLine",
         [this] {
             const int row = FLineList->currentRow();
             if (row < 0 || !FGraph.Chart().LinesList[row].Deletable)
                 return;
             FGraph.Chart().LinesList.DelLine(&FGraph.Chart().LinesList[row]);
             FGraph.Changed();
             FillLines();
         }},
        {T::DlgInsertPoint, "insertPoint", [this] { InsertPoint(); }},
        {T::DlgDeletePoint, "deletePoint",
         [this] {
             const int row = FLineList->currentRow(), point = FPointTable->currentRow();
             if (row < 0 || point < 0)
                 return;
             FGraph.Chart().LinesList[row].DelPoint(point);
             FGraph.Changed();
             FillPoints();
         }},
    };
    for (const auto& a : actions) {
        auto* button = new QPushButton(Text(int(a.Text)), page);
        button->setObjectName(a.Name);
        connect(button, &QPushButton::clicked, this, a.Action);
        buttons->addWidget(button);
    }
    right->addLayout(buttons);
    layout->addLayout(right, 2);

    // The fields show the current line; leaving a line keeps its edits for OK.
    struct Edited {
        std::string Title;
        bool LineVisible, PointsVisible, Bars, Legend;
        int Width, Size;
    };
    auto edits = std::make_shared<std::map<const TQSLineData*, Edited>>();
    auto current = std::make_shared<const TQSLineData*>(nullptr);
    auto store = [=] {
        if (*current)
            (*edits)[*current] = {title->text().toStdString(),
                                  lineVisible->isChecked(),
                                  pointsVisible->isChecked(),
                                  bars->isChecked(),
                                  legend->isChecked(),
                                  width->value(),
                                  size->value()};
    };
    auto* deleteLine = page->findChild<QPushButton*>("deleteLine");
    connect(FLineList, &QListWidget::currentRowChanged, this, [=, this](int row) {
        store();
        TQSLinesList& lines = FGraph.Chart().LinesList;
        *current = row >= 0 && row < lines.Count() ? &lines[row] : nullptr;
        deleteLine->setEnabled(*current && (*current)->Deletable);
        if (*current) {
            const TQSLineData& l = **current;
            const auto found = edits->find(&l);
            const Edited e = found != edits->end()
                                 ? found->second
                                 : Edited{l.LineTitle.Text, l.LineVisible,
                                          l.PointsVisible,  l.PointStyle == TQSPointStyle::psBar,
                                          l.ShowInLegend,   l.LineWidth,
                                          l.PointSize};
            title->setText(QString::fromStdString(e.Title));
            lineVisible->setChecked(e.LineVisible);
            pointsVisible->setChecked(e.PointsVisible);
            bars->setChecked(e.Bars);
            legend->setChecked(e.Legend);
            width->setValue(e.Width);
            size->setValue(e.Size);
        }
        FillPoints();
    });
    FApply.push_back([=, this] {
        store();
        TQSLinesList& lines = FGraph.Chart().LinesList;
        for (int i = 0; i < lines.Count(); ++i) {
            const auto found = edits->find(&lines[i]);
            if (found == edits->end())
                continue;
            TQSLineData& l = lines[i];
            const Edited& e = found->second;
            if (e.Title != l.LineTitle.Text)
                l.LineTitle.Replace(e.Title, 0, l.LineTitle.Text.size(), false);
            l.LineVisible = e.LineVisible;
            l.PointsVisible = e.PointsVisible;
            l.PointStyle = e.Bars ? TQSPointStyle::psBar : TQSPointStyle::psPoint;
            l.ShowInLegend = e.Legend;
            l.LineWidth = e.Width;
            l.PointSize = e.Size;
        }
    });
    FillLines();
    return page;
}

void TQSMainDialog::FillLines() {
    const int keep = FLineList->currentRow();
    FLineList->clear();
    const TQSLinesList& lines = FGraph.Chart().LinesList;
    for (int i = 0; i < lines.Count(); ++i)
        FLineList->addItem(QString::fromStdString(lines[i].IdentName));
    if (lines.Count() > 0)
        FLineList->setCurrentRow(std::clamp(keep, 0, lines.Count() - 1));
    FillPoints();
}

void TQSMainDialog::FillPoints() {
    FPointTable->setRowCount(0);
    const int row = FLineList->currentRow();
    if (row < 0 || row >= FGraph.Chart().LinesList.Count())
        return;
    const TQSLineData& line = FGraph.Chart().LinesList[row];
    const int n = line.PointsCount();
    FPointTable->setRowCount(n);
    for (int i = 0; i < n; ++i) {
        FPointTable->setItem(i, 0, new QTableWidgetItem(QString::number(line.X(i), 'g', 10)));
        FPointTable->setItem(i, 1, new QTableWidgetItem(QString::number(line.Y(i), 'g', 10)));
    }
}

void TQSMainDialog::SelectLine(int index) {
    if (FLineList)
        FLineList->setCurrentRow(index);
}

void TQSMainDialog::InsertLine() {
    const auto chosen = AskNewLine ? AskNewLine() : std::nullopt;
    if (!chosen || chosen->first.trimmed().isEmpty())
        return;
    TQSLineData line(chosen->first.left(300).toStdString(), chosen->second);
    line.Automatic = line.IsOrdinary();
    TQSLinesList& lines = FGraph.Chart().LinesList;
    const TQSLineData& added = lines.AddLine(std::move(line));
    FGraph.Changed();
    FillLines();
    FLineList->setCurrentRow(lines.IndexOf(&added));
}

void TQSMainDialog::InsertPoint() {
    const int row = FLineList->currentRow();
    if (row < 0)
        return;
    const auto point = AskNewPoint ? AskNewPoint() : std::nullopt;
    if (!point)
        return;
    const int index = FGraph.Chart().LinesList[row].AddPoint(point->first, point->second);
    FGraph.Changed();
    FillPoints();
    if (index >= 0)
        FPointTable->setCurrentCell(index, 0);
}

} // namespace kam
