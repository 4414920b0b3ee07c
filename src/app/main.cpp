#include "MainForm.h"
#include "common/ExecutablePath.h"
#include "nuclides/RNXPreference.h"
#include "nuclides/RNXindex.h"

#include <QApplication>
#include <QCommandLineParser>

#include <cstdio>
#include <filesystem>

namespace {

// The folder given with --data, checked; empty when none was given. Exits on a bad folder.
std::filesystem::path RunDataFolder(const QApplication& application) {
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Viewer of occupational internal-dosimetry data."));
    parser.addHelpOption();
    const QCommandLineOption data(
        QStringLiteral("data"),
        QStringLiteral("Read the dose data (*.ird files) from FOLDER for this run; the stored "
                       "choice stays as it is."),
        QStringLiteral("FOLDER"));
    parser.addOption(data);
    parser.process(application);
    if (!parser.isSet(data))
        return {};
    const std::filesystem::path folder =
        std::filesystem::absolute(parser.value(data).toStdString());
    std::error_code error;
    if (!std::filesystem::is_directory(folder, error)) {
        std::fprintf(stderr, "kamdataviewer: %s is not a folder\n", folder.string().c_str());
        std::exit(2);
    }
    return folder;
}

} // namespace

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    QApplication::setApplicationName(QString::fromUtf8(kam::ApplicationTitle));
    const auto exeName = kam::ExecutablePath(argv[0]);
    const auto runDataFolder = RunDataFolder(application);
    // The program's folder becomes the current folder, where the decay data lie.
    const kam::TQSRNXPreference decayPreference(exeName);
    decayPreference.ApplyAtStartUp(kam::RNXIndex());
    kam::TMainForm window(exeName, {}, runDataFolder);
    if (window.StartupFailed() && !window.ProgramPreference()->CheckDataFiles())
        return 1; // the user cancelled the choice of a data folder
    window.show();
    return QApplication::exec();
}
