#include "ApplicationIcon.h"

#include <QByteArray>
#include <QPainter>
#include <QPixmap>
#include <QSvgRenderer>

#include <cstdint>
#include <span>
#include <string_view>

namespace kam::embedded {
std::span<const std::uint8_t> ApplicationIconFiles(std::string_view name);
} // namespace kam::embedded

namespace kam {

QIcon ApplicationIcon() {
    const auto bytes = embedded::ApplicationIconFiles("kamdataviewer.svg");
    QSvgRenderer renderer(QByteArray::fromRawData(reinterpret_cast<const char*>(bytes.data()),
                                                  static_cast<qsizetype>(bytes.size())));
    QIcon icon;
    for (const int size : {16, 32, 48, 64, 128, 256}) {
        QPixmap pixmap(size, size);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        renderer.render(&painter);
        painter.end();
        icon.addPixmap(pixmap);
    }
    return icon;
}

} // namespace kam
