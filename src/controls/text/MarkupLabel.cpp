#include "MarkupLabel.h"

#include "HtmlRenderer.h"
#include "QPainterTextSurface.h"

#include <QImage>
#include <QPainter>

namespace kam {
namespace {

int LayOut(QPainter& painter, const QPalette& palette, const QString& text, const TRect& rect,
           bool draw) {
    TQPainterTextSurface surface(painter, palette);
    surface.Font = TSurfaceFont{};
    surface.Font.Color = ClBlack;
    surface.BrushClear = true;
    THTMLOptions options;
    options.MeasureOnly = !draw;
    THTMLResults results;
    mxHTMLDraw(surface, text.toStdString(), rect, options, results);
    return results.TotalHeight;
}

} // namespace

TMarkupLabel::TMarkupLabel(QWidget* parent) : QWidget(parent) {}

void TMarkupLabel::SetText(const QString& markup) {
    if (markup == FText)
        return;
    FText = markup;
    updateGeometry();
    update();
}

int TMarkupLabel::TextHeight() const {
    return TextHeightAt(width());
}

int TMarkupLabel::TextHeightAt(int width) const {
    QImage scratch(1, 1, QImage::Format_RGB32);
    QPainter painter(&scratch);
    return LayOut(painter, palette(), FText, {0, 0, width, 10000}, false);
}

int TMarkupLabel::heightForWidth(int width) const {
    return std::max(minimumHeight(), TextHeightAt(width));
}

void TMarkupLabel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const int height = TextHeight();
    const int top = std::max(0, this->height() - height);
    LayOut(painter, palette(), FText, {0, top, width(), this->height()}, true);
}

} // namespace kam
