// A saved list of the radionuclides page, opened against three dose data files of the
// demonstration set (KAM_FUZZ_DOSE_DATA). Every intake it takes is a finite number, 0 or more.
#include "FuzzSupport.h"

#include "dose/DoseDataFolder.h"
#include "dose/VELTRNList.h"
#include "views/MixtureListFile.h"
#include "views/MixtureTable.h"

#include <cmath>

using namespace kam;

namespace {

const std::vector<std::string> Names = {"Co-60", "Cs-137", "H-3"};

// A folder of this process with the few dose data files the lists name.
std::filesystem::path DoseFolder() {
    static const std::filesystem::path folder = [] {
        auto path = std::filesystem::temp_directory_path() /
                    ("kamfuzz-doses-" + std::to_string(::getpid()));
        std::filesystem::create_directories(path);
        for (const std::string& name : Names)
            std::filesystem::copy_file(std::filesystem::path(KAM_FUZZ_DOSE_DATA) / (name + ".ird"),
                                       path / (name + ".ird"),
                                       std::filesystem::copy_options::overwrite_existing);
        return path;
    }();
    return folder;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static fuzz::QuietSink sink;
    const TFixedDoseDataFolder folder(DoseFolder());
    TVELTRNList list(folder);
    TMixtureTable table(list, Names);
    table.FillFromList();
    table.FillingGrid = false;
    table.ShowIntakes(true);
    try {
        TMixtureListFile::Load(table, fuzz::AsText(data, size));
    } catch (const EMixtureListError&) {
    }
    for (int row = 1; row < table.RowCount(); ++row) {
        const double intake = table.IntakeBq(row);
        if (!std::isfinite(intake) || intake < 0)
            __builtin_trap();
    }
    return 0;
}
