#include "CommandLine.h"
#include "common/ExecutablePath.h"

#include <iostream>

#include <unistd.h>

int main(int argc, char* argv[]) {
    // Until the preferences say otherwise, the dose data lie in IRData beside the program.
    const auto programFolder = kam::ExecutablePath(argv[0]).parent_path();
    kam::CommandLine commandLine(std::cout, std::cerr, programFolder / "IRData", programFolder);
    commandLine.Context().ErrIsTerminal = isatty(STDERR_FILENO) != 0;
    return commandLine.Run({argv + 1, argv + argc});
}
