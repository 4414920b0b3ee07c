#include "MainForm.h"
#include "common/ExecutablePath.h"
#include "nuclides/RNXPreference.h"
#include "nuclides/RNXindex.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    QApplication::setApplicationName(QString::fromUtf8(kam::ApplicationTitle));
    const auto exeName = kam::ExecutablePath(argv[0]);
    // The program's folder becomes the current folder, where the decay data lie.
    const kam::TQSRNXPreference decayPreference(exeName);
    decayPreference.ApplyAtStartUp(kam::RNXIndex());
    kam::TMainForm window(exeName);
    if (window.StartupFailed() && !window.ProgramPreference()->CheckDataFiles())
        return 1; // the user cancelled the choice of a data folder
    window.show();
    return QApplication::exec();
}
