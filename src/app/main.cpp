#include "ApplicationIcon.h"
#include "MainForm.h"
#include "MessageBoxSink.h"
#include "common/ExecutablePath.h"
#include "common/Version.h"
#include "nuclides/RNXPreference.h"
#include "nuclides/RNXindex.h"

#include <QApplication>
#include <QCommandLineParser>

#include <cstdio>
#include <filesystem>
#include <string_view>

namespace {

struct StartOptions {
    std::filesystem::path DataFolder;
    QString Page;
    std::string Radionuclide;
};

// The options of the command line, checked. Exits on a bad folder, and after printing the
// help or the version.
StartOptions ReadStartOptions(const QCoreApplication& application) {
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Viewer of occupational internal-dosimetry data."));
    parser.addHelpOption();
    parser.addVersionOption();
    const QCommandLineOption data(
        QStringLiteral("data"),
        QStringLiteral("Read the dose data (*.ird files) from FOLDER for this run; the stored "
                       "choice stays as it is."),
        QStringLiteral("FOLDER"));
    parser.addOption(data);
    const QCommandLineOption page(
        QStringLiteral("page"),
        QStringLiteral("Start on PAGE: radionuclides, materials, bioassay, radon, decay (the "
                       "decay data viewer) or assessment (the intake assessment window)."),
        QStringLiteral("PAGE"));
    const QCommandLineOption radionuclide(
        QStringLiteral("radionuclide"),
        QStringLiteral("Start with NAME (such as Cs-137) chosen on the page."),
        QStringLiteral("NAME"));
    parser.addOption(page);
    parser.addOption(radionuclide);
    parser.process(application);
    StartOptions options;
    options.Page = parser.value(page);
    options.Radionuclide = parser.value(radionuclide).trimmed().toStdString();
    if (!parser.isSet(data))
        return options;
    const std::filesystem::path folder =
        std::filesystem::absolute(parser.value(data).toStdString());
    std::error_code error;
    if (!std::filesystem::is_directory(folder, error)) {
        std::fprintf(stderr, "kamdataviewer: %s is not a folder\n", folder.string().c_str());
        std::exit(2);
    }
    options.DataFolder = folder;
    return options;
}

bool AsksForHelpOrVersion(int argc, char* argv[]) {
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        for (std::string_view option : {"-h", "-?", "--help", "--help-all", "-v", "--version"}) {
            if (argument == option)
                return true;
        }
    }
    return false;
}

// The name is also the window class that the desktop entry's StartupWMClass names.
void NameApplication() {
    QCoreApplication::setApplicationName(QStringLiteral("kamdataviewer"));
    QCoreApplication::setApplicationVersion(QString::fromLatin1(kam::ProgramVersion));
}

} // namespace

int main(int argc, char* argv[]) {
    // Help and version are text: they need no display, which a terminal may not have.
    if (AsksForHelpOrVersion(argc, argv)) {
        const QCoreApplication textOnly(argc, argv);
        NameApplication();
        ReadStartOptions(textOnly); // prints and exits
    }
    QApplication application(argc, argv);
    NameApplication();
    QGuiApplication::setDesktopFileName(QStringLiteral("kamdataviewer"));
    QApplication::setWindowIcon(kam::ApplicationIcon());
    const auto exeName = kam::ExecutablePath(argv[0]);
    const StartOptions options = ReadStartOptions(application);
    // The program's folder becomes the current folder, where the decay data lie.
    const kam::TQSRNXPreference decayPreference(exeName);
    decayPreference.ApplyAtStartUp(kam::RNXIndex());
    kam::TMessageBoxSink messageBoxes; // the core's messages as message boxes
    kam::SetMessageSink(&messageBoxes);
    kam::TMainForm window(exeName, {}, options.DataFolder);
    if (window.StartupFailed())
        return 1; // the user quit rather than choose another data folder
    window.show();
    // A place that cannot be opened is reported; the program starts as usual.
    if (QString problem;
        !window.StartupFailed() && !window.OpenAt(options.Page, options.Radionuclide, problem))
        std::fprintf(stderr, "kamdataviewer: %s\n", problem.toLocal8Bit().constData());
    const int code = QApplication::exec();
    return window.StartupFailed() ? 1 : code; // a start that failed is no success
}
