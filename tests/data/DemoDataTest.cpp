#include "BuiltInDecayData.h"
#include "DecayFixtures.h"
#include "DoseFixtures.h"
#include "dose/IrdFormat.h"
#include "dose/ProgramPreference.h"
#include "dose/RadonData.h"
#include "dose/VELTRNData.h"
#include "nuclides/DecayConverter.h"
#include "nuclides/DecaySourceWriter.h"
#include "nuclides/Radiation.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <cmath>
#include <fstream>
#include <iterator>

namespace kam {
namespace {

using namespace testing_fixtures;

const std::filesystem::path DataFolder = KAM_DATA_FOLDER;

std::vector<std::uint8_t> FileBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::vector<std::uint8_t> Bytes(std::span<const std::uint8_t> span) {
    return {span.begin(), span.end()};
}

TEST(DemoDecayDataTest, EveryRecordAndEveryRunReads) {
    RecordingSink sink;
    TRNXindex index;
    index.LoadRNXIndex(DataFolder.string(), false);
    ASSERT_GE(index.RecordCount(), 150);
    for (int i = 0; i < index.RecordCount(); ++i) {
        const TRNXnode& record = index.Record(i);
        TRNXSpectrum lines;
        TRNXBetaSpectrum beta;
        TRNXAugerSpectrum auger;
        TRNXNeutronSpectrum neutrons;
        EXPECT_TRUE(index.ReadSpectrum(record, lines)) << record.RNXname;
        EXPECT_EQ(lines.size(), record.NLines) << record.RNXname;
        EXPECT_TRUE(index.ReadBetaSpectrum(record, beta)) << record.RNXname;
        EXPECT_TRUE(index.ReadAugerSpectrum(record, auger)) << record.RNXname;
        EXPECT_TRUE(index.ReadNeutronSpectrum(record, neutrons)) << record.RNXname;
        EXPECT_EQ(neutrons.size(), record.HasSpontaneousFission() ? 52u : 0u) << record.RNXname;
    }
    EXPECT_TRUE(sink.Messages.empty());
}

TEST(DemoDecayDataTest, HoldsTheChainsTheViewsShow) {
    TRNXindex index;
    index.LoadRNXIndex(DataFolder.string(), false);
    const TRNXnode* cs = index.FindRNX("Cs-137");
    ASSERT_NE(cs, nullptr);
    EXPECT_EQ(cs->DaughterArray[0].RNXname, "Ba-137m");
    EXPECT_FLOAT_EQ(cs->DaughterArray[0].Yield, 0.94399f);
    EXPECT_EQ(cs->DaughterArray[1].RNXname, "Ba-137");
    EXPECT_EQ(index.FindRNX("Ba-137"), nullptr);
    EXPECT_FLOAT_EQ(index.FindRNX("Cf-252")->FissionFraction(), 0.03092f);
    EXPECT_GE(index.FindRNX("Ra-223")->AncestorsCount, 3);
    int secondIsomers = 0;
    for (int i = 0; i < index.RecordCount(); ++i)
        secondIsomers += index.Record(i).AMassChar() == TRNXAMassChar::mcx_n;
    EXPECT_GE(secondIsomers, 2);
    // The uranium series reaches lead without a gap.
    const TRNXnode* node = index.FindRNX("U-238");
    std::vector<std::string> chain;
    while (node && node->DaughtersCount > 0) {
        chain.push_back(node->RNXname.str());
        node = &index.Record(node->DaughterArray[0].DaughterPos);
    }
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->RNXname, "Po-210");
    EXPECT_EQ(chain.size(), 13u);
}

// Particles per decay of a line of the shipped spectra; -1 when the nuclide has no such line.
double ParticlesPerDecay(TRNXindex& index, const std::string& name, double energyMeV) {
    const TRNXnode* record = index.FindRNX(name);
    TRNXSpectrum lines;
    if (!record || !index.ReadSpectrum(*record, lines))
        return -1;
    for (const TRNXSpectrumRec& line : lines)
        if (std::abs(line.E - energyMeV) < 1e-6)
            return line.Yield / line.E;
    return -1;
}

// A line of a nuclide as published: energy and particles per decay of the nuclide itself.
struct PublishedLine {
    const char* Name;
    double EnergyMeV;
    double Yield;
};

// Lines users meet first, as the evaluated data give them.
TEST(DemoDecayDataTest, MainLinesCarryTheirEvaluatedYields) {
    using Line = PublishedLine;
    TRNXindex index;
    index.LoadRNXIndex(DataFolder.string(), false);
    for (const Line& line : {Line{"Ba-137m", 0.661657, 0.8974}, Line{"Ba-137m", 0.624216, 0.0833},
                             Line{"Ba-137m", 0.032194, 0.0398}, Line{"I-125", 0.027472, 0.754},
                             Line{"I-125", 0.027202, 0.405}, Line{"I-125", 0.03099, 0.135},
                             Line{"Hg-206", 0.3049, 0.31}, Line{"Np-237", 4.7665, 0.0823},
                             Line{"At-219", 6.2084, 0.97}, Line{"Np-240", 0.5663, 0.253}})
        EXPECT_NEAR(ParticlesPerDecay(index, line.Name, line.EnergyMeV), line.Yield,
                    line.Yield * 1e-5)
            << line.Name << " " << line.EnergyMeV;
}

// The value of one unit in the last digit of a number written in `width` characters.
double LastDigitUnit(double value, int width) {
    const std::string text = decaysource::FitNumber(value, width);
    const std::size_t e = text.find('e');
    const std::string mantissa = text.substr(0, e);
    const std::size_t point = mantissa.find('.');
    const int decimals =
        point == std::string::npos ? 0 : static_cast<int>(mantissa.size() - point - 1);
    const int exponent = e == std::string::npos ? 0 : std::stoi(text.substr(e + 1));
    return std::pow(10.0, exponent - decimals);
}

TEST(DemoDecayDataTest, ElectronEnergyIsTheSumOfTheElectronLines) {
    constexpr int ElectronEnergyWidth = 7; // characters of the index source
    TRNXindex index;
    index.LoadRNXIndex(DataFolder.string(), false);
    ASSERT_EQ(index.RecordCount(), 162);
    for (int i = 0; i < index.RecordCount(); ++i) {
        const TRNXnode& record = index.Record(i);
        TRNXSpectrum lines;
        ASSERT_TRUE(index.ReadSpectrum(record, lines)) << record.RNXname;
        double electrons = 0; // beta lines carry the mean beta energy
        for (const TRNXSpectrumRec& line : lines)
            if (RadiationInfo(line.RType)->Group == TRNXStatisticsGroup::BetaAndElectrons)
                electrons += line.Yield;
        const double stored = record.E_electron;
        EXPECT_NEAR(electrons, stored,
                    0.5 * LastDigitUnit(stored, ElectronEnergyWidth) + 1e-6 * stored)
            << record.RNXname;
    }
}

// The Auger lines of a nuclide's spectrum as (energy MeV, electrons per decay).
std::vector<std::pair<double, double>> AugerLines(TRNXindex& index, const std::string& name) {
    const TRNXnode* record = index.FindRNX(name);
    TRNXSpectrum lines;
    std::vector<std::pair<double, double>> auger;
    if (record && index.ReadSpectrum(*record, lines))
        for (const TRNXSpectrumRec& line : lines)
            if (RadiationInfo(line.RType)->Code == "AE")
                auger.emplace_back(line.E, line.Yield / line.E);
    return auger;
}

// Electron capture nuclides whose K vacancies are filled mostly by Auger electrons; the
// published K Auger energies and yields.
TEST(DemoDecayDataTest, ElectronCaptureGivesKAugerElectrons) {
    TRNXindex index;
    index.LoadRNXIndex(DataFolder.string(), false);
    for (const PublishedLine& c :
         {PublishedLine{"Fe-55", 0.00519, 0.601}, PublishedLine{"Cr-51", 0.00438, 0.67}}) {
        const auto lines = AugerLines(index, c.Name);
        ASSERT_EQ(lines.size(), 1u) << c.Name;
        EXPECT_NEAR(lines[0].first, c.EnergyMeV, 0.02 * c.EnergyMeV) << c.Name;
        EXPECT_NEAR(lines[0].second, c.Yield, 0.05 * c.Yield) << c.Name;
        EXPECT_GT(index.FindRNX(c.Name)->MonoElectr, 0) << c.Name;
    }
}

// Published air kerma-rate constants (Gy m2 / (Bq s)), per decay of the nuclide itself.
TEST(DemoDecayDataTest, AirKermaRateConstantsAgreeWithPublishedOnes) {
    struct Case {
        const char* Name;
        double Low, High;
    };
    TRNXindex index;
    index.LoadRNXIndex(DataFolder.string(), false);
    for (const Case& c : {Case{"Co-60", 8.5e-17, 8.5e-17}, Case{"Ba-137m", 2.2e-17, 2.3e-17}}) {
        const double constant = index.FindRNX(c.Name)->AirKermaRateConstant;
        EXPECT_GE(constant, 0.95 * c.Low) << c.Name;
        EXPECT_LE(constant, 1.05 * c.High) << c.Name;
    }
    // Cs-137 emits no photons itself: its Ba-137m carries the 662 keV line.
    EXPECT_EQ(double(index.FindRNX("Cs-137")->AirKermaRateConstant), 0.0);
}

constexpr double KermaThresholdMeV = 0.01;

TEST(DemoDecayDataTest, EveryPhotonEmitterHasAnAirKermaRateConstant) {
    TRNXindex index;
    index.LoadRNXIndex(DataFolder.string(), false);
    int emitters = 0;
    for (int i = 0; i < index.RecordCount(); ++i) {
        const TRNXnode& record = index.Record(i);
        TRNXSpectrum lines;
        ASSERT_TRUE(index.ReadSpectrum(record, lines)) << record.RNXname;
        const bool emitsPhotons = std::any_of(lines.begin(), lines.end(), [](const auto& line) {
            return RadiationInfo(line.RType)->Group == TRNXStatisticsGroup::Photons &&
                   line.E >= KermaThresholdMeV;
        });
        emitters += emitsPhotons;
        EXPECT_EQ(record.AirKermaRateConstant > 0, emitsPhotons) << record.RNXname;
    }
    EXPECT_GE(emitters, 100);
}

TEST(DemoDecayDataTest, BranchesAreCountedOnce) {
    TRNXindex index;
    index.LoadRNXIndex(DataFolder.string(), false);
    // Th-234 reaches Pa-234 only through the isomer's own transition.
    const TRNXnode* th = index.FindRNX("Th-234");
    ASSERT_NE(th, nullptr);
    EXPECT_EQ(th->DaughterArray[0].RNXname, "Pa-234m");
    EXPECT_FLOAT_EQ(th->DaughterArray[0].Yield, 1.0f);
    EXPECT_EQ(th->DaughterArray[1].RNXname, ""); // no second branch
    // Pu-239 decays mostly to the 26-minute isomer of U-235.
    const TRNXnode* pu = index.FindRNX("Pu-239");
    ASSERT_NE(pu, nullptr);
    EXPECT_EQ(pu->DaughterArray[0].RNXname, "U-235m");
    EXPECT_FLOAT_EQ(pu->DaughterArray[0].Yield, 0.9994f);
    const TRNXnode* isomer = index.FindRNX("U-235m");
    ASSERT_NE(isomer, nullptr);
    EXPECT_EQ(isomer->DaughterArray[0].RNXname, "U-235");
}

TEST(DemoDecayDataTest, TheBuiltInCopyHoldsTheSameBytes) {
    const TBuiltInDecayData& builtIn = BuiltInDecayData();
    EXPECT_EQ(Bytes(builtIn.Index), FileBytes(DataFolder / "Index.rnx"));
    EXPECT_EQ(Bytes(builtIn.Spectra), FileBytes(DataFolder / "Spectra.rnx"));
    EXPECT_EQ(Bytes(builtIn.Beta), FileBytes(DataFolder / "Beta.rnx"));
    EXPECT_EQ(Bytes(builtIn.Auger), FileBytes(DataFolder / "AugerCK.rnx"));
    EXPECT_EQ(Bytes(builtIn.Neutrons), FileBytes(DataFolder / "Neutrons.rnx"));
}

TEST(DemoDecayDataTest, ConvertingTheShippedSourcesReproducesTheShippedFiles) {
    TempFolder temp;
    for (const char* source :
         {"velt-07.ndx", "velt-07.rad", "velt-07.bet", "velt-07.ack", "velt-07.nsf"})
        std::filesystem::copy_file(DataFolder / source, temp.Path() / source);
    TRNXindex index;
    TDecayConverter converter(index);
    TConverterSettings settings;
    settings.RNXDir = temp.Path();
    settings.Advanced = true;
    settings.TickAll = true;
    settings.ErrorLog = temp.Path() / "Error.txt";
    converter.Run(settings);
    for (const char* target : ConverterTargets)
        EXPECT_EQ(FileBytes(temp.Path() / target), FileBytes(DataFolder / target)) << target;
}

TEST(DemoDoseDataTest, EveryDoseDataFileLoadsWithBioassayData) {
    TRNXindex index;
    index.LoadRNXIndex(DataFolder.string(), false);
    TQSProgramPreference preference(DataFolder / "kamdataviewer");
    preference.SetIRDDir((DataFolder / "IRData").string());
    std::vector<TRNXNameList::Entry> available;
    preference.GetRNList(index, available);
    ASSERT_GE(available.size(), 25u);
    EXPECT_EQ(available.front().Name, "H-3");
    for (const auto& entry : available) {
        TVELTRNData data(preference);
        ASSERT_NO_THROW(data.AssignRNuclide(entry.Name)) << entry.Name;
        EXPECT_EQ(data.FInjectData.size(), 1u) << entry.Name;
        EXPECT_FALSE(data.FIngestData.empty()) << entry.Name;
        EXPECT_FALSE(data.FAerosolData.empty()) << entry.Name;
        EXPECT_NE(data.FIngestData[0].FModelName.find("not for dose assessment"),
                  std::string::npos);
        TVELTActivityResultData result;
        EXPECT_TRUE(data.GetActivitiesNew(TVELTIntakePath::ipIngestion, 0, 0, result))
            << entry.Name;
        EXPECT_TRUE(
            data.GetActivitiesNew(TVELTIntakePath::ipInhalation, 0, DefaultAMADIndex, result))
            << entry.Name;
        EXPECT_EQ(result.GetMaxSeriesLength(), BioassayTimeCount) << entry.Name;
        float e50 = 0;
        EXPECT_TRUE(data.GetEffDose(TVELTIntakePath::ipInhalation, 0, 10, e50));
        EXPECT_GT(e50, 0) << entry.Name;
    }
}

TEST(DemoDoseDataTest, ChecksumsAgreeWithZlibOnEveryShippedFile) {
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(DataFolder / "IRData")) {
        if (entry.path().extension() != ".ird")
            continue;
        const std::vector<std::uint8_t> bytes = FileBytes(entry.path());
        ASSERT_GT(bytes.size(), 4u);
        const std::span<const std::uint8_t> content = std::span(bytes).subspan(4);
        const auto zlib = static_cast<std::uint32_t>(
            adler32_z(adler32(0L, Z_NULL, 0), content.data(), content.size()));
        EXPECT_EQ(ird::ComputeChecksum(bytes), zlib) << entry.path();
        EXPECT_EQ(ird::StoredChecksum(bytes), zlib) << entry.path();
        ++files;
    }
    EXPECT_GE(files, 25);
}

TEST(DemoDoseDataTest, MeasuredProgenyHaveTheirOwnSeries) {
    TQSProgramPreference preference(DataFolder / "kamdataviewer");
    preference.SetIRDDir((DataFolder / "IRData").string());
    const std::pair<const char*, const char*> cases[] = {
        {"Cs-137", "Ba-137m"}, {"Ru-106", "Rh-106"}, {"Ra-228", "Ac-228"},
        {"Th-228", "Pb-212"},  {"Th-232", "Ac-228"}, {"U-238", "Th-234"}};
    for (const auto& [intake, measured] : cases) {
        TVELTRNData data(preference);
        data.AssignRNuclide(intake);
        TVELTActivityResultData result;
        ASSERT_TRUE(data.GetActivitiesNew(TVELTIntakePath::ipIngestion, 0, 0, result)) << intake;
        const int wholeBody = static_cast<int>(TVELTSourceOrgan::soW_Body);
        EXPECT_EQ(result.FRNuclideSrc[wholeBody].Name(), measured) << intake;
        EXPECT_EQ(result.FActivityData[wholeBody].size(), std::size_t(BioassayTimeCount)) << intake;
    }
}

TEST(DemoDoseDataTest, RadonDataLoadEveryDisplay) {
    RecordingSink sink;
    for (int display = 0; display < RadonDataTypeCount; ++display) {
        TRadonData radon;
        EXPECT_TRUE(
            radon.LoadRadonData(DataFolder / "IRData", static_cast<TRadonDataType>(display)))
            << display;
    }
    EXPECT_TRUE(sink.Messages.empty());
}

} // namespace
} // namespace kam
