#pragma once

#include "QSChart.h"

#include <QByteArray>
#include <QImage>
#include <QPalette>
#include <QSize>
#include <QString>

#include <cstdint>
#include <functional>
#include <optional>
#include <utility>

class QMimeData;
class QPainter;
class QWidget;

namespace kam {

enum class TChartPictureType : std::uint8_t { ptSvg, ptPng, ptBmp };

// Pictures of a chart, drawn by the same painting code as the screen.
namespace ChartPicture {

QString Extension(TChartPictureType type); // ".svg", ".png", ".bmp"
QString FilterText(TChartPictureType type, TQSLanguage language);
// The name with the type's extension appended unless it already ends in it (any letter case).
QString WithExtension(const QString& name, TChartPictureType type);
// The type whose extension a name ends in (any letter case); nothing for another ending.
std::optional<TChartPictureType> TypeOfName(const QString& name);
// The file and type a save makes of the name and type chosen: a typed extension of a known
// type chooses that type; otherwise the chosen type's extension is appended.
std::pair<QString, TChartPictureType> SaveTarget(const QString& name, TChartPictureType chosen);

// The folder the save dialog opens in: the last one a picture went to. The program keeps it
// in its settings through OnSaveFolderChanged.
QString SaveFolder();
void SetSaveFolder(const QString& folder);
std::function<void(const QString& folder)>& OnSaveFolderChanged();

// Draws a chart into a picture of the given size; every chart of the program goes through one.
using TChartDrawer = std::function<void(QPainter& painter, QSize size)>;

QByteArray Svg(const TChartDrawer& draw, QSize size, const QString& title);
QImage Image(const TChartDrawer& draw, QSize size);
QByteArray FileBytes(const TChartDrawer& draw, QSize size, TChartPictureType type,
                     const QString& title);
QMimeData* MimeData(const TChartDrawer& draw, QSize size, bool vector, const QString& title);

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

// The questions a chart's copy and save commands ask and the way they report; tests replace
// them. Default() asks with the program's dialogs in `language`, parented to `owner`.
struct TChartExportDialogs {
    std::function<std::optional<bool>()> AskCopyFormat; // true: vector; nothing: cancelled
    std::function<std::optional<std::pair<QString, TChartPictureType>>()> AskSaveFile;
    std::function<bool(const QString& text)> AskConfirm;
    std::function<void(const QString& text)> ShowError;

    static TChartExportDialogs Default(QWidget* owner,
                                       const std::function<TQSLanguage()>& language);
};

// "Copy chart to Clipboard" and "Save chart to file": the format or file asked for, the
// extension appended, a replacement confirmed, a failure reported with the file's name.
namespace ChartExport {
void CopyToClipboard(const TChartExportDialogs& dialogs, const ChartPicture::TChartDrawer& draw,
                     QSize size, const QString& title);
void SaveToFile(const TChartExportDialogs& dialogs, TQSLanguage language,
                const ChartPicture::TChartDrawer& draw, QSize size, const QString& title);
bool SavePicture(const TChartExportDialogs& dialogs, TQSLanguage language, const QString& path,
                 TChartPictureType type, const ChartPicture::TChartDrawer& draw, QSize size,
                 const QString& title);
} // namespace ChartExport

} // namespace kam
