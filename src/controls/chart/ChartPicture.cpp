#include "ChartPicture.h"

#include "ChartPainter.h"
#include "ChartTexts.h"

#include <QBuffer>
#include <QMimeData>
#include <QPainter>
#include <QSaveFile>
#include <QSvgGenerator>

namespace kam::ChartPicture {
namespace {

TChartText FilterOf(TChartPictureType type) {
    switch (type) {
    case TChartPictureType::ptPng:
        return TChartText::PngType;
    case TChartPictureType::ptBmp:
        return TChartText::BmpType;
    case TChartPictureType::ptSvg:
        break;
    }
    return TChartText::SvgType;
}

void Draw(QPainter& painter, TQSChart& chart, QSize size, const QPalette& palette) {
    TChartPainter(chart, palette).Paint(painter, {0, 0, size.width(), size.height()});
}

} // namespace

QString Extension(TChartPictureType type) {
    switch (type) {
    case TChartPictureType::ptPng:
        return ".png";
    case TChartPictureType::ptBmp:
        return ".bmp";
    case TChartPictureType::ptSvg:
        break;
    }
    return ".svg";
}

QString FilterText(TChartPictureType type, TQSLanguage language) {
    return QString::fromStdString(ChartText(FilterOf(type), language));
}

QString WithExtension(const QString& name, TChartPictureType type) {
    const QString extension = Extension(type);
    return name.endsWith(extension, Qt::CaseInsensitive) ? name : name + extension;
}

QByteArray Svg(TQSChart& chart, QSize size, const QPalette& palette, const QString& title) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QSvgGenerator generator;
    generator.setOutputDevice(&buffer);
    generator.setSize(size);
    generator.setViewBox(QRect(QPoint(0, 0), size));
    generator.setTitle(title);
    generator.setResolution(96);
    {
        QPainter painter(&generator);
        Draw(painter, chart, size, palette);
    }
    return bytes;
}

QImage Image(TQSChart& chart, QSize size, const QPalette& palette) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    Draw(painter, chart, size, palette);
    return image;
}

QByteArray FileBytes(TQSChart& chart, QSize size, const QPalette& palette, TChartPictureType type) {
    if (type == TChartPictureType::ptSvg)
        return Svg(chart, size, palette, QString::fromStdString(chart.ChartTitle.Text));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    Image(chart, size, palette).save(&buffer, type == TChartPictureType::ptPng ? "PNG" : "BMP");
    return bytes;
}

bool WriteFile(const QString& path, const QByteArray& bytes, QString& error) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        error = file.errorString();
        return false;
    }
    if (file.write(bytes) != bytes.size()) {
        error = file.errorString();
        file.cancelWriting();
        return false;
    }
    if (!file.commit()) {
        error = file.errorString();
        return false;
    }
    return true;
}

QMimeData* MimeData(TQSChart& chart, QSize size, const QPalette& palette, bool vector) {
    auto* data = new QMimeData;
    if (vector)
        data->setData("image/svg+xml",
                      Svg(chart, size, palette, QString::fromStdString(chart.ChartTitle.Text)));
    data->setImageData(Image(chart, size, palette));
    return data;
}

} // namespace kam::ChartPicture
