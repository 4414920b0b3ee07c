// A dose data file as the viewer opens it; with KAM_RESTAMP the checksum is made right first,
// so that the fuzzer gets past it into the data.
#include "FuzzSupport.h"

#include "dose/IrdFormat.h"
#include "dose/IrdWriter.h"
#include "dose/VELTRNDosesData.h"
#include "nuclides/BasicRNX.h"

#include <cctype>
#include <vector>

using namespace kam;

namespace {

// The radionuclide the file claims to hold, so that the name check can pass; Cs-137 otherwise.
std::string ClaimedName(std::span<const std::uint8_t> bytes) {
    std::string name;
    for (std::size_t i = ird::NameOffset; i < bytes.size() && name.size() < 7; ++i) {
        const char c = static_cast<char>(bytes[i]);
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '-')
            break;
        name += c;
    }
    return ParseRNXNameStrict(name) ? name : "Cs-137";
}

void Query(const TVELTRNDosesData& data) {
    for (auto path : {TVELTIntakePath::ipIngestion, TVELTIntakePath::ipInhalation,
                      TVELTIntakePath::ipInjection}) {
        std::vector<std::string> names;
        data.GetCompoundsList(path, names);
        for (int compound = -1; compound <= data.CompoundCount(path); ++compound) {
            for (int amad = -1; amad <= AMADCount; ++amad) {
                TVELTDoseArray doses;
                float effective = 0;
                data.GetDoses(path, compound, amad, doses, effective);
                data.IsAerosol(compound);
            }
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static fuzz::QuietSink sink;
    std::vector<std::uint8_t> bytes(data, data + size);
#ifdef KAM_RESTAMP
    StampIrdChecksum(bytes);
#endif
    const std::string name = ClaimedName(bytes);
    fuzz::ClearScratchFolder();
    fuzz::WriteFile(fuzz::ScratchFolder() / (name + ".ird"), bytes);
    TFixedDoseDataFolder folder(fuzz::ScratchFolder());
    TVELTRNDosesData doses(folder);
    try {
        doses.AssignRNuclide(name);
    } catch (const EWrongDataFileException&) {
        // a file the reader refuses: what remains loaded must still answer queries
    } catch (const std::runtime_error& error) {
        // the general error an aerosol without a name raises by design; nothing else
        if (error.what() != ird::AerosolWithoutNameMessage)
            throw;
    }
    Query(doses);
    return 0;
}
