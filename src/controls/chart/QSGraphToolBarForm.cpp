/*
 * A floating tool window edits the text and character formats of the chart title and the two axis
 * titles. The element box picks the title through Title(), and Load fills the controls from its
 * format at the selection start. The caption edit, font, size, style toggles and colour buttons
 * write changes back over the selected UTF-8 byte range, or over the whole title, and repaint
 * through FGraph.Changed(). FLoading is set while Load and Toggle set controls, so the controls'
 * own signals do not write back.
 */
#include "QSGraphToolBarForm.h"

#include "ChartTexts.h"
#include "QSGraph.h"
#include "text/QPainterTextSurface.h"

#include <QColorDialog>
#include <QComboBox>
#include <QFontComboBox>
#include <QGridLayout>
#include <QLineEdit>
#include <QToolButton>

namespace kam {
namespace {

using T = TChartText;

// Packs red into the low byte, then green, then blue: (255, 128, 0) gives 0x0080FF.
TColor ToTColor(const QColor& c) {
    return static_cast<TColor>(c.red()) | (static_cast<TColor>(c.green()) << 8) |
           (static_cast<TColor>(c.blue()) << 16);
}

// Points to pixels at 96 per inch, truncated: 12 gives 16, and 11 gives 14.
int PixelsOf(int points) {
    return points * 96 / 72;
}

} // namespace

TQSGraphToolBarForm::TQSGraphToolBarForm(TQSGraph& graph, QWidget* parent)
    : QWidget(parent ? parent : &graph, Qt::Tool), FGraph(graph) {
    setWindowTitle(Text(int(T::BarCaption)));
    FElement = new QComboBox(this);
    FElement->addItems(
        {Text(int(T::DlgChartTitle)), Text(int(T::DlgAxisXTitle)), Text(int(T::DlgAxisYTitle))});
    FElement->setToolTip(Text(int(T::BarElement)));
    FCaption = new QLineEdit(this);
    FFont = new QFontComboBox(this);
    FFont->setToolTip(Text(int(T::BarFont)));
    FSize = new QComboBox(this);
    FSize->setToolTip(Text(int(T::BarSize)));
    for (int points : {8, 9, 10, 11, 12, 14, 16, 18, 20, 22, 24, 26, 28, 36, 48, 72})
        FSize->addItem(QString::number(points));
    auto* color = new QToolButton(this);
    color->setText("A");
    color->setToolTip(Text(int(T::BarColor)));
    auto* background = new QToolButton(this);
    background->setText("\u25A7");
    background->setToolTip(Text(int(T::BarBackground)));
    // This order gives the index passed to Toggle and matches the order of the flags in Load.
    const std::pair<const char*, T> toggles[] = {{"B", T::BarBold},
                                                 {"I", T::BarItalic},
                                                 {"U", T::BarUnderline},
                                                 {"S", T::BarStrikeOut},
                                                 {"x\u00B2", T::BarSuperscript},
                                                 {"x\u2082", T::BarSubscript}};
    for (int i = 0; i < 6; ++i) {
        auto* button = new QToolButton(this);
        button->setText(QString::fromUtf8(toggles[i].first));
        button->setToolTip(Text(int(toggles[i].second)));
        button->setCheckable(true);
        connect(button, &QToolButton::toggled, this, [this, i](bool on) {
            if (!FLoading)
                Toggle(i, on);
        });
        FToggles.push_back(button);
    }
    auto* grid = new QGridLayout(this);
    grid->addWidget(FElement, 0, 0, 1, 3);
    grid->addWidget(FCaption, 0, 3, 1, 7);
    grid->addWidget(FFont, 1, 0, 1, 2);
    grid->addWidget(FSize, 1, 2);
    for (int i = 0; i < 6; ++i)
        grid->addWidget(FToggles[static_cast<std::size_t>(i)], 1, 3 + i);
    grid->addWidget(color, 1, 9);
    grid->addWidget(background, 1, 10);

    // Switching the element or moving the selection reloads the controls, so they show the format
    // at the new selection start.
    connect(FElement, &QComboBox::currentIndexChanged, this, [this] { Load(); });
    connect(FCaption, &QLineEdit::textEdited, this, [this](const QString& t) { Edited(t); });
    connect(FCaption, &QLineEdit::selectionChanged, this, [this] { Load(); });
    connect(FFont, &QFontComboBox::currentFontChanged, this, [this](const QFont& font) {
        if (!FLoading)
            SetFontName(font.family());
    });
    connect(FSize, &QComboBox::currentTextChanged, this, [this](const QString& size) {
        if (!FLoading)
            SetSize(size.toInt());
    });
    connect(color, &QToolButton::clicked, this, [this] { ChooseColor(false); });
    connect(background, &QToolButton::clicked, this, [this] { ChooseColor(true); });
    Load();
}

QString TQSGraphToolBarForm::Text(int text) const {
    return QString::fromStdString(
        ChartText(static_cast<TChartText>(text), FGraph.Chart().Language));
}

// Index 1 is the X title and 2 the Y title; any other index, including −1 for no choice, is the
// chart title.
TQSCustomTitle& TQSGraphToolBarForm::Title() {
    TQSChart& c = FGraph.Chart();
    switch (FElement->currentIndex()) {
    case 1:
        return c.AxisX.Title;
    case 2:
        return c.AxisY.Title;
    default:
        return c.ChartTitle;
    }
}

// Converts the selection to UTF-8 byte offsets, which the title text and CaptionFormat are indexed
// by. Example: "αβc" with "c" selected gives {4, 5}. With no selection it returns the whole text.
std::pair<std::size_t, std::size_t> TQSGraphToolBarForm::Range() const {
    const QString text = FCaption->text();
    if (!FCaption->hasSelectedText())
        return {0, static_cast<std::size_t>(text.toUtf8().size())};
    const int start = FCaption->selectionStart();
    const int end = start + static_cast<int>(FCaption->selectedText().size());
    return {static_cast<std::size_t>(text.left(start).toUtf8().size()),
            static_cast<std::size_t>(text.left(end).toUtf8().size())};
}

void TQSGraphToolBarForm::Load() {
    FLoading = true;
    TQSCustomTitle& title = Title();
    // Setting the text only when it differs keeps the current selection.
    if (FCaption->text() != QString::fromStdString(title.Text))
        FCaption->setText(QString::fromStdString(title.Text));
    const std::size_t at = Range().first;
    const TQSCharFormat format = title.FormatsApply() && at < title.CaptionFormat.size()
                                     ? title.CaptionFormat[at]
                                     : TQSCharFormat{};
    // A style with fs_Unspecified set falls back to the title's own font flags.
    const bool own = !(format.FontStyle & fs_Unspecified);
    const std::uint8_t style = own ? format.FontStyle : 0;
    const bool flags[] = {own ? (style & fs_Bold) != 0 : title.Font.Bold,
                          own ? (style & fs_Italic) != 0 : title.Font.Italic,
                          own ? (style & fs_Underline) != 0 : title.Font.Underline,
                          own ? (style & fs_StrikeOut) != 0 : title.Font.StrikeOut,
                          format.VertPlace == TQSVertPlace::vpSuperscript,
                          format.VertPlace == TQSVertPlace::vpSubscript};
    for (int i = 0; i < 6; ++i)
        FToggles[static_cast<std::size_t>(i)]->setChecked(flags[i]);
    FFont->setCurrentFont(
        QFont(QString::fromStdString(format.FontName.empty() ? title.Font.Name : format.FontName)));
    const int points = format.FontSize > 0 ? format.FontSize : title.Font.PointSize();
    FSize->setCurrentText(QString::number(points));
    FLoading = false;
}

// Only the part between the common prefix and the common suffix is replaced, so unchanged
// characters keep their formats. Example: "abcd" becoming "abXd" gives head 2 and tail 1, and
// bytes 2 to 3 become "X". The tail is limited so it never overlaps the head: "aa" becoming "aaa"
// inserts at byte 2.
void TQSGraphToolBarForm::Edited(const QString& text) {
    TQSCustomTitle& title = Title();
    const std::string utf8 = text.toStdString();
    // Keep the formats of the unchanged start and end of the text.
    std::size_t head = 0;
    while (head < utf8.size() && head < title.Text.size() && utf8[head] == title.Text[head])
        ++head;
    std::size_t tail = 0;
    while (tail < utf8.size() - head && tail < title.Text.size() - head &&
           utf8[utf8.size() - 1 - tail] == title.Text[title.Text.size() - 1 - tail])
        ++tail;
    title.Replace(std::string_view(utf8).substr(head, utf8.size() - head - tail), head,
                  title.Text.size() - tail, false);
    FGraph.Changed();
}

void TQSGraphToolBarForm::Toggle(int index, bool on) {
    TQSCustomTitle& title = Title();
    const auto [start, end] = Range();
    // Superscript and subscript exclude each other. The other button is unchecked under FLoading
    // so its own handler does not reset the place.
    if (index >= Superscript) {
        const TQSVertPlace place = !on                    ? TQSVertPlace::vpNormal
                                   : index == Superscript ? TQSVertPlace::vpSuperscript
                                                          : TQSVertPlace::vpSubscript;
        title.SetVertPlace(start, end, place);
        FLoading = true;
        FToggles[index == Superscript ? Subscript : Superscript]->setChecked(false);
        FLoading = false;
    } else {
        // The style of the first selected character with this flag changed, for the range.
        const TQSCharFormat first = title.FormatsApply() && start < title.CaptionFormat.size()
                                        ? title.CaptionFormat[start]
                                        : TQSCharFormat{};
        // The first character's whole style, with one flag changed, is applied to the range, so
        // its other flags spread over the selection too.
        std::uint8_t style =
            first.FontStyle & fs_Unspecified
                ? static_cast<std::uint8_t>((title.Font.Bold ? fs_Bold : 0) |
                                            (title.Font.Italic ? fs_Italic : 0) |
                                            (title.Font.Underline ? fs_Underline : 0) |
                                            (title.Font.StrikeOut ? fs_StrikeOut : 0))
                : first.FontStyle;
        const std::uint8_t flag = index == Bold        ? fs_Bold
                                  : index == Italic    ? fs_Italic
                                  : index == Underline ? fs_Underline
                                                       : fs_StrikeOut;
        style =
            on ? static_cast<std::uint8_t>(style | flag) : static_cast<std::uint8_t>(style & ~flag);
        title.SetFontStyle(start, end, style);
    }
    FGraph.Changed();
}

// With no selection the title's font changes; otherwise only the selected range does.
void TQSGraphToolBarForm::SetFontName(const QString& name) {
    TQSCustomTitle& title = Title();
    if (!FCaption->hasSelectedText())
        title.Font.Name = name.toStdString();
    else
        title.SetFontName(Range().first, Range().second, name.toStdString());
    FGraph.Changed();
}

void TQSGraphToolBarForm::SetSize(int points) {
    // Sizes of 0 or less, including text that does not parse as a number, are ignored.
    if (points <= 0)
        return;
    TQSCustomTitle& title = Title();
    if (!FCaption->hasSelectedText())
        title.Font.Height = -PixelsOf(points);
    else
        title.SetFontSize(Range().first, Range().second, points);
    FGraph.Changed();
}

// A cancelled dialog returns an invalid colour and changes nothing. A background colour also makes
// the area opaque.
void TQSGraphToolBarForm::ChooseColor(bool background) {
    auto* placed = static_cast<TQSTitle*>(&Title());
    const TColor current = background ? placed->BorderArea.AreaColor : placed->Font.Color;
    const QColor c =
        QColorDialog::getColor(TQPainterTextSurface::ColorOf(current, palette()), this);
    if (!c.isValid())
        return;
    if (background) {
        placed->BorderArea.AreaColor = ToTColor(c);
        placed->BorderArea.AreaTransparent = false;
    } else if (!FCaption->hasSelectedText()) {
        placed->Font.Color = ToTColor(c);
    } else {
        placed->SetFontColor(Range().first, Range().second, ToTColor(c));
    }
    FGraph.Changed();
}

} // namespace kam
