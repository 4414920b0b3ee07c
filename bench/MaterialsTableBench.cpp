// A change of radionuclide on the materials page, as far as its table goes: load the dose
// data file (checksum included), fill the table with every material, particle size and organ,
// and make the text of its copy. Target: within one 60 Hz frame.
#include "LargeDoseFile.h"
#include "views/MaterialsTable.h"

#include <benchmark/benchmark.h>

namespace {

using namespace kam;

void BM_MaterialsTableChangeOfRadionuclide(benchmark::State& state) {
    const TRNXRec names[] = {TRNXRec(TRNXElement::_Cs, "137"), TRNXRec(TRNXElement::_Cs, "134")};
    std::filesystem::path folder;
    for (const TRNXRec& rec : names)
        folder = bench::WriteLargeDoseFile(rec).parent_path();
    const TFixedDoseDataFolder dataFolder(folder);
    TVELTRNDosesData data(dataFolder);
    TMaterialsTable table;
    std::size_t turn = 0;
    for (auto _ : state) {
        data.SetRNuclide(names[turn++ % 2]); // another file every time
        TMaterialsChoice choice = TMaterialsChoice::AtStart(data);
        choice.Amad.fill(true);
        choice.Injection = true;
        choice.Organs = true;
        table.Fill(data, choice);
        const std::string text = table.ClipboardText(data.FRNuclide.Name().str());
        benchmark::DoNotOptimize(text.data());
    }
    state.counters["pairs"] = static_cast<double>(table.Pairs().size());
}
BENCHMARK(BM_MaterialsTableChangeOfRadionuclide)->Unit(benchmark::kMillisecond);

} // namespace
