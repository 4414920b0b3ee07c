#include "CommandLine.h"

#include <iostream>

int main(int argc, char* argv[]) {
    kam::CommandLine commandLine(std::cout, std::cerr);
    return commandLine.Run({argv + 1, argv + argc});
}
