#include "CommandLine.h"
#include "common/ExecutablePath.h"

#include <iostream>

int main(int argc, char* argv[]) {
    // Until the preferences say otherwise, the dose data lie in IRData beside the program.
    const auto dataFolder = kam::ExecutablePath(argv[0]).parent_path() / "IRData";
    kam::CommandLine commandLine(std::cout, std::cerr, dataFolder);
    return commandLine.Run({argv + 1, argv + argc});
}
