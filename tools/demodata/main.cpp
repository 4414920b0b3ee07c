// Build-time generator of the demonstration data set.
//   kamdemodata decay TABLE FOLDER   writes the decay data sources into FOLDER and converts them
//                                    into the decay data files with the program's own converter
//   kamdemodata dose DECAYFOLDER FOLDER   writes the dose data files and RadonData.txt into
//                                    FOLDER, with the decay data of DECAYFOLDER
#include "DecaySourceGenerator.h"
#include "DoseDataGenerator.h"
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
        if (result.Steps[step] != TStepResult::Succeeded) {
            std::cerr << "kamdemodata: converting " << ConverterTargets[step] << " failed\n";
            failed = true;
        }
    }
    return failed ? 1 : 0;
}

int GenerateDoseData(const std::filesystem::path& decayFolder,
                     const std::filesystem::path& folder) {
    kam::TRNXindex index;
    index.LoadRNXIndex(decayFolder.string(), false);
    if (index.RecordCount() == 0) {
        std::cerr << "kamdemodata: no decay data index in " << decayFolder.string() << '\n';
        return 1;
    }
    kam::demodata::WriteDemonstrationDoseData(index, folder);
    return 0;
}

} // namespace

// Read by the leak sanitizer of a sanitizer build: xraylib keeps a few bytes of every
// compound it parses, which is its own leak, not this program's.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libxrl.so\n";
}

int main(int argc, char* argv[]) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    try {
        if (args.size() == 3 && args[0] == "decay")
            return GenerateDecayData(args[1], args[2]);
        if (args.size() == 3 && args[0] == "dose")
            return GenerateDoseData(args[1], args[2]);
    } catch (const std::exception& error) {
        std::cerr << "kamdemodata: " << error.what() << '\n';
        return 1;
    }
    std::cerr << "usage: kamdemodata decay TABLE FOLDER | dose DECAYFOLDER FOLDER\n";
    return 2;
}
