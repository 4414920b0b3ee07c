#include "TipWindow.h"

#include "HtmlRenderer.h"
#include "QPainterTextSurface.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QScreen>

namespace kam {
namespace {
constexpr int Margin = 10;

TSurfaceFont TipFont() {
    TSurfaceFont font;
    font.Name = "Arial";
    font.Size = 9; // 12 pixels at 96 dots per inch
    return font;
}
} // namespace

TmxTipForm::TmxTipForm()
    : QWidget(nullptr, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint) {
    setAutoFillBackground(false);
    connect(qGuiApp, &QGuiApplication::applicationStateChanged, this,
            [this](Qt::ApplicationState state) {
                if (state != Qt::ApplicationActive)
                    hide();
            });
}

TmxTipForm& TmxTipForm::Instance() {
    static TmxTipForm* tip = new TmxTipForm; // lives as long as the process
    return *tip;
}

int TmxTipForm::MeasureHeight(int width) {
    QImage scratch(1, 1, QImage::Format_RGB32);
    QPainter painter(&scratch);
    TQPainterTextSurface surface(painter, palette());
    surface.Font = TipFont();
    THTMLOptions options;
    THTMLResults results;
    mxHTMLDraw(surface, FHTMLText.toStdString(), {Margin, Margin, width - Margin, 10000}, options,
               results);
    return results.TotalHeight;
}

void TmxTipForm::ShowTip(const QString& text, int x, int y, int width, bool above) {
    FHTMLText = text;
    int left = x - width / 2;
    int top = y;
    const int height = MeasureHeight(width) + 2 * Margin;
    if (above)
        top -= height;
    const QRect screen = QGuiApplication::primaryScreen()
                             ? QGuiApplication::primaryScreen()->geometry()
                             : QRect(0, 0, 1024, 768);
    if (left + width > screen.width())
        left = screen.width() - width;
    if (top + height > screen.height())
        top = screen.height() - height;
    setGeometry(left, top, width, height);
    show();
    update();
}

void TmxTipForm::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QColor background = palette().color(QPalette::ToolTipBase);
    painter.fillRect(rect(), background);
    painter.setPen(Qt::black);
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
    TQPainterTextSurface surface(painter, palette());
    surface.Font = TipFont();
    THTMLOptions options;
    options.MeasureOnly = false;
    THTMLResults results;
    mxHTMLDraw(surface, FHTMLText.toStdString(),
               {Margin, Margin, width() - Margin, height() - Margin}, options, results);
}

void TmxTipForm::mousePressEvent(QMouseEvent*) {
    hide();
}

void mxShowTip(const QString& text, int x, int y, int width, bool above) {
    TmxTipForm::Instance().ShowTip(text, x, y, width, above);
}

} // namespace kam
