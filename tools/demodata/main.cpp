// Build-time generator of the demonstration data set.
//   kamdemodata decay TABLE FOLDER   writes the decay data sources into FOLDER and converts them
//                                    into the decay data files with the program's own converter
#include "DecaySourceGenerator.h"
#include "nuclides/DecayConverter.h"

#include <iostream>

namespace {

int GenerateDecayData(const std::filesystem::path& table, const std::filesystem::path& folder) {
    using namespace kam;
    std::filesystem::create_directories(folder);
    demodata::WriteDecaySources(demodata::GenerateDecaySources(demodata::ReadDecayTable(table)),
                                folder);
    TRNXindex index;
    TDecayConverter converter(index);
    TConverterSettings settings;
    settings.RNXDir = folder;
    settings.Advanced = true;
    settings.TickAll = true;
    settings.Backup = false;
    settings.ErrorLog = folder / "Error.txt";
    const TConverterResult result = converter.Run(settings);
    bool failed = result.Stopped;
    for (int step = 0; step < ConverterStepCount; ++step) {
        if (!result.Steps[step].value_or(false)) {
            std::cerr << "kamdemodata: converting " << ConverterTargets[step] << " failed\n";
            failed = true;
        }
    }
    return failed ? 1 : 0;
}

} // namespace

int main(int argc, char* argv[]) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    try {
        if (args.size() == 3 && args[0] == "decay")
            return GenerateDecayData(args[1], args[2]);
    } catch (const std::exception& error) {
        std::cerr << "kamdemodata: " << error.what() << '\n';
        return 1;
    }
    std::cerr << "usage: kamdemodata decay TABLE FOLDER\n";
    return 2;
}
