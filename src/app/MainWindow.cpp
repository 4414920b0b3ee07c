/*
 * Sets up the main window with the application title, a 1024 by 768 minimum size and a centred
 * caption showing the title and version.
 */
#include "MainWindow.h"

#include "common/Version.h"

#include <QLabel>

namespace kam {

MainWindow::MainWindow(QWidget* parent) : QMainWindow(parent) {
    setWindowTitle(QString::fromUtf8(ApplicationTitle));
    setMinimumSize(1024, 768);
    // The title is HTML-escaped because the label renders the caption as rich text.
    auto* caption = new QLabel(
        QStringLiteral("<h2>%1</h2><p>Version %2</p>")
            .arg(QString::fromUtf8(ApplicationTitle).toHtmlEscaped(), ProgramVersion),
        this);
    caption->setAlignment(Qt::AlignCenter);
    setCentralWidget(caption);
}

} // namespace kam
