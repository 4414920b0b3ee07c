/*
 * Sets up and runs the command-line tool. The data folders come from the executable's own folder
 * and from the viewer's preferences found there. The shared context gets the viewer path, the
 * built-in decay data and the terminal flag. The arguments after the program name go to Run, whose
 * result is the exit code.
 */
#include "BuiltInDecayData.h"
#include "CommandLine.h"
#include "common/ExecutablePath.h"
#include "dose/ProgramPreference.h"

#include <iostream>

#include <unistd.h>

int main(int argc, char* argv[]) {
    // The dose data folder is the viewer's, as its INI file names it.
    const auto programFolder = kam::ExecutablePath(argv[0]).parent_path();
    const auto viewer = programFolder / "kamdataviewer";
    const kam::TQSProgramPreference preference(viewer);
    kam::CommandLine commandLine(std::cout, std::cerr, preference.IRDDir(),
                                 kam::ProgramDataFolder(programFolder));
    commandLine.Context().ViewerExecutable = viewer;
    commandLine.Context().BuiltInDecayData = &kam::BuiltInDecayData();
    // Tells commands whether their error output is a terminal.
    commandLine.Context().ErrIsTerminal = isatty(STDERR_FILENO) != 0;
    return commandLine.Run({argv + 1, argv + argc});
}
