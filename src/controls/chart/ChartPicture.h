#pragma once

#include "QSChart.h"

#include <QByteArray>
#include <QImage>
#include <QPalette>
#include <QSize>
#include <QString>

#include <cstdint>

class QMimeData;

namespace kam {

enum class TChartPictureType : std::uint8_t { ptSvg, ptPng, ptBmp };

// Pictures of a chart, drawn by the same painting code as the screen.
namespace ChartPicture {

QString Extension(TChartPictureType type); // ".svg", ".png", ".bmp"
QString FilterText(TChartPictureType type, TQSLanguage language);
// The name with the type's extension appended unless it already ends in it (any letter case).
QString WithExtension(const QString& name, TChartPictureType type);

// The chart at `size` as an SVG drawing (texts as text, lines as paths) or as an image.
QByteArray Svg(TQSChart& chart, QSize size, const QPalette& palette, const QString& title);
QImage Image(TQSChart& chart, QSize size, const QPalette& palette);
QByteArray FileBytes(TQSChart& chart, QSize size, const QPalette& palette, TChartPictureType type);

// Writes through a temporary file that replaces the target only when complete. On failure
// `error` holds the reason and the target is as it was.
bool WriteFile(const QString& path, const QByteArray& bytes, QString& error);

// Clipboard contents: the vector choice carries the SVG and an image, the bitmap one an image.
QMimeData* MimeData(TQSChart& chart, QSize size, const QPalette& palette, bool vector);

} // namespace ChartPicture

} // namespace kam
