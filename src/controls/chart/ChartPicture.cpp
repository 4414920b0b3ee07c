#include "ChartPicture.h"

#include "ChartPainter.h"
#include "ChartTexts.h"

#include "QSToClipbrForm.h"

#include <QBuffer>
#include <QClipboard>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMessageBox>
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

TChartDrawer DrawerOf(TQSChart& chart, const QPalette& palette) {
    return [&chart, palette](QPainter& painter, QSize size) {
        TChartPainter(chart, palette).Paint(painter, {0, 0, size.width(), size.height()});
    };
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

std::optional<TChartPictureType> TypeOfName(const QString& name) {
    for (const auto type :
         {TChartPictureType::ptSvg, TChartPictureType::ptPng, TChartPictureType::ptBmp})
        if (name.endsWith(Extension(type), Qt::CaseInsensitive))
            return type;
    return std::nullopt;
}

std::pair<QString, TChartPictureType> SaveTarget(const QString& name, TChartPictureType chosen) {
    if (const auto typed = TypeOfName(name))
        return {name, *typed};
    return {WithExtension(name, chosen), chosen};
}

namespace {
QString& LastSaveFolder() {
    static QString folder;
    return folder;
}
} // namespace

QString SaveFolder() {
    return LastSaveFolder();
}

void SetSaveFolder(const QString& folder) {
    if (folder == LastSaveFolder())
        return;
    LastSaveFolder() = folder;
    if (OnSaveFolderChanged())
        OnSaveFolderChanged()(folder);
}

std::function<void(const QString& folder)>& OnSaveFolderChanged() {
    static std::function<void(const QString&)> changed;
    return changed;
}

QByteArray Svg(const TChartDrawer& draw, QSize size, const QString& title) {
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
        draw(painter, size);
    }
    return bytes;
}

QImage Image(const TChartDrawer& draw, QSize size) {
    // The chart's size and layout at twice the pixels, so that it prints sharply; the stated
    // density keeps its size on paper.
    constexpr int Density = 2;
    constexpr double ScreenDotsPerMetre = 96 / 0.0254;
    QImage image(size * Density, QImage::Format_RGB32);
    image.setDevicePixelRatio(Density);
    image.setDotsPerMeterX(qRound(Density * ScreenDotsPerMetre));
    image.setDotsPerMeterY(qRound(Density * ScreenDotsPerMetre));
    image.fill(Qt::white);
    QPainter painter(&image);
    draw(painter, size);
    return image;
}

QByteArray FileBytes(const TChartDrawer& draw, QSize size, TChartPictureType type,
                     const QString& title) {
    if (type == TChartPictureType::ptSvg)
        return Svg(draw, size, title);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    Image(draw, size).save(&buffer, type == TChartPictureType::ptPng ? "PNG" : "BMP");
    return bytes;
}

QMimeData* MimeData(const TChartDrawer& draw, QSize size, bool vector, const QString& title) {
    auto* data = new QMimeData;
    if (vector)
        data->setData("image/svg+xml", Svg(draw, size, title));
    data->setImageData(Image(draw, size));
    return data;
}

QByteArray Svg(TQSChart& chart, QSize size, const QPalette& palette, const QString& title) {
    return Svg(DrawerOf(chart, palette), size, title);
}

QImage Image(TQSChart& chart, QSize size, const QPalette& palette) {
    return Image(DrawerOf(chart, palette), size);
}

QByteArray FileBytes(TQSChart& chart, QSize size, const QPalette& palette, TChartPictureType type) {
    return FileBytes(DrawerOf(chart, palette), size, type,
                     QString::fromStdString(chart.ChartTitle.Text));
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
    return MimeData(DrawerOf(chart, palette), size, vector,
                    QString::fromStdString(chart.ChartTitle.Text));
}

} // namespace kam::ChartPicture

namespace kam {
namespace {

QString Text(TChartText text, TQSLanguage language) {
    return QString::fromStdString(ChartText(text, language));
}

} // namespace

TChartExportDialogs TChartExportDialogs::Default(QWidget* owner,
                                                 const std::function<TQSLanguage()>& language) {
    TChartExportDialogs dialogs;
    dialogs.AskCopyFormat = [owner, language]() -> std::optional<bool> {
        TQSToClipbrForm form(language(), owner);
        if (form.exec() != QDialog::Accepted)
            return std::nullopt;
        return form.VectorChosen();
    };
    dialogs.AskSaveFile = [owner,
                           language]() -> std::optional<std::pair<QString, TChartPictureType>> {
        const TChartPictureType types[] = {TChartPictureType::ptSvg, TChartPictureType::ptPng,
                                           TChartPictureType::ptBmp};
        QStringList filters;
        for (TChartPictureType type : types)
            filters << ChartPicture::FilterText(type, language());
        QString selected = filters.front();
        // The overwrite question is ours: it is asked for the name with its extension.
        const QString name = QFileDialog::getSaveFileName(
            owner, Text(TChartText::SaveCaption, language()), ChartPicture::SaveFolder(),
            filters.join(";;"), &selected, QFileDialog::DontConfirmOverwrite);
        if (name.isEmpty())
            return std::nullopt;
        const auto index = std::max<qsizetype>(0, filters.indexOf(selected));
        return std::make_pair(name, types[index]);
    };
    dialogs.AskConfirm = [owner, language](const QString& text) {
        return QMessageBox::question(owner, Text(TChartText::ConfirmCaption, language()), text) ==
               QMessageBox::Yes;
    };
    dialogs.ShowError = [owner, language](const QString& text) {
        QMessageBox::critical(owner, Text(TChartText::ErrorCaption, language()), text);
    };
    return dialogs;
}

namespace ChartExport {

void CopyToClipboard(const TChartExportDialogs& dialogs, const ChartPicture::TChartDrawer& draw,
                     QSize size, const QString& title) {
    const std::optional<bool> vector =
        dialogs.AskCopyFormat ? dialogs.AskCopyFormat() : std::optional<bool>();
    if (!vector)
        return;
    QGuiApplication::clipboard()->setMimeData(ChartPicture::MimeData(draw, size, *vector, title));
}

void SaveToFile(const TChartExportDialogs& dialogs, TQSLanguage language,
                const ChartPicture::TChartDrawer& draw, QSize size, const QString& title) {
    const auto chosen = dialogs.AskSaveFile ? dialogs.AskSaveFile() : std::nullopt;
    if (!chosen)
        return;
    const auto [path, type] = ChartPicture::SaveTarget(chosen->first, chosen->second);
    if (QFileInfo::exists(path) && dialogs.AskConfirm &&
        !dialogs.AskConfirm(
            Text(TChartText::ReplaceQuestion, language).arg(QDir::toNativeSeparators(path))))
        return;
    if (SavePicture(dialogs, language, path, type, draw, size, title))
        ChartPicture::SetSaveFolder(QFileInfo(path).absolutePath());
}

bool SavePicture(const TChartExportDialogs& dialogs, TQSLanguage language, const QString& path,
                 TChartPictureType type, const ChartPicture::TChartDrawer& draw, QSize size,
                 const QString& title) {
    QString error;
    if (ChartPicture::WriteFile(path, ChartPicture::FileBytes(draw, size, type, title), error))
        return true;
    if (dialogs.ShowError)
        dialogs.ShowError(
            Text(TChartText::WriteError, language).arg(QDir::toNativeSeparators(path), error));
    return false;
}

} // namespace ChartExport
} // namespace kam
