#include "MainWindow.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    QApplication::setApplicationName(QString::fromUtf8(kam::ApplicationTitle));
    kam::MainWindow window;
    window.show();
    return QApplication::exec();
}
