#include "DoseDataGenerator.h"

#include "common/AtomicFile.h"
#include "dose/IrdWriter.h"
#include "dose/RadonData.h"
#include "nuclides/AbsorptionTypes.h"

#include <cmath>
#include <fstream>
#include <map>
#include <numbers>
#include <stdexcept>

namespace kam::demodata {
namespace {

constexpr const char* ModelName = "Demonstration model - values not for dose assessment";
constexpr const char* LungModelName = "Demonstration lung model - values not for dose assessment";

// Per element: fractional absorption of Type F, the organ that retains the element, the
// long-term biological half-time (days) and the share of systemic excretion in urine.
struct ElementModel {
    TRNXElement Element;
    double FractionalAbsorption;
    TVELTSourceOrgan Organ; // soW_Body: no organ of its own
    double OrganShare;
    double BiologicalHalfTime;
    double UrineShare;
};

constexpr ElementModel ElementModels[] = {
    {TRNXElement::_H, 1.0, TVELTSourceOrgan::soW_Body, 0, 10, 0.9},
    {TRNXElement::_C, 1.0, TVELTSourceOrgan::soW_Body, 0, 40, 0.5},
    {TRNXElement::_P, 0.8, TVELTSourceOrgan::soSkeleton, 0.3, 20, 0.7},
    {TRNXElement::_Mn, 0.05, TVELTSourceOrgan::soLiver, 0.3, 40, 0.1},
    {TRNXElement::_Co, 0.1, TVELTSourceOrgan::soLiver, 0.1, 60, 0.7},
    {TRNXElement::_Sr, 0.25, TVELTSourceOrgan::soSkeleton, 0.5, 1000, 0.8},
    {TRNXElement::_Ru, 0.05, TVELTSourceOrgan::soW_Body, 0, 30, 0.6},
    {TRNXElement::_I, 1.0, TVELTSourceOrgan::soThyroid, 0.3, 80, 0.95},
    {TRNXElement::_Cs, 1.0, TVELTSourceOrgan::soW_Body, 0, 110, 0.8},
    {TRNXElement::_Ce, 5e-4, TVELTSourceOrgan::soLiver, 0.5, 3500, 0.2},
    {TRNXElement::_Pb, 0.2, TVELTSourceOrgan::soSkeleton, 0.6, 3000, 0.6},
    {TRNXElement::_Po, 0.1, TVELTSourceOrgan::soLiver, 0.3, 50, 0.1},
    {TRNXElement::_Ra, 0.2, TVELTSourceOrgan::soSkeleton, 0.6, 5000, 0.1},
    {TRNXElement::_Th, 5e-4, TVELTSourceOrgan::soSkeleton, 0.7, 8000, 0.8},
    {TRNXElement::_U, 0.02, TVELTSourceOrgan::soSkeleton, 0.2, 1500, 0.9},
    {TRNXElement::_Np, 5e-4, TVELTSourceOrgan::soSkeleton, 0.5, 18000, 0.5},
    {TRNXElement::_Pu, 5e-4, TVELTSourceOrgan::soLiver, 0.3, 18000, 0.5},
    {TRNXElement::_Am, 5e-4, TVELTSourceOrgan::soLiver, 0.3, 18000, 0.5},
    {TRNXElement::_Cm, 5e-4, TVELTSourceOrgan::soLiver, 0.3, 18000, 0.5},
};

// Per radionuclide: e(50) of plausible magnitude for ingestion of Type F and for inhalation of
// Type M at 5 µm (Sv/Bq), and the gas or vapour of the element, if any.
struct NuclideModel {
    const char* Name;
    double Ingestion;
    double Inhalation;
};

constexpr NuclideModel NuclideModels[] = {
    {"H-3", 1.8e-11, 4.5e-11},   {"C-14", 5.8e-10, 2.0e-9},   {"P-32", 2.4e-9, 3.4e-9},
    {"Mn-54", 7.1e-10, 1.2e-9},  {"Co-57", 2.1e-10, 5.5e-10}, {"Co-58", 7.4e-10, 1.6e-9},
    {"Co-60", 3.4e-9, 7.1e-9},   {"Sr-89", 2.6e-9, 5.6e-9},   {"Sr-90", 2.8e-8, 3.0e-8},
    {"Ru-103", 7.3e-10, 2.2e-9}, {"Ru-106", 7.0e-9, 2.8e-8},  {"I-125", 1.5e-8, 7.3e-9},
    {"I-129", 1.1e-7, 5.1e-8},   {"I-131", 2.2e-8, 1.1e-8},   {"Cs-134", 1.9e-8, 9.6e-9},
    {"Cs-137", 1.3e-8, 6.7e-9},  {"Ce-144", 5.2e-9, 2.9e-8},  {"Pb-210", 6.8e-7, 1.1e-6},
    {"Po-210", 2.4e-7, 2.2e-6},  {"Ra-226", 2.8e-7, 2.2e-6},  {"Ra-228", 6.7e-7, 1.7e-6},
    {"Th-228", 7.2e-8, 3.1e-5},  {"Th-232", 2.2e-7, 2.9e-5},  {"U-234", 4.9e-8, 2.1e-6},
    {"U-235", 4.6e-8, 1.8e-6},   {"U-238", 4.4e-8, 1.6e-6},   {"Np-237", 1.1e-7, 1.5e-5},
    {"Pu-238", 2.3e-7, 3.0e-5},  {"Pu-239", 2.5e-7, 3.2e-5},  {"Pu-240", 2.5e-7, 3.2e-5},
    {"Am-241", 2.0e-7, 2.7e-5},  {"Cm-244", 1.2e-7, 1.7e-5},
};

// Gases and vapours by element: name and fA.
struct GasModel {
    TRNXElement Element;
    const char* Name;
    double FractionalAbsorption;
    double DoseFactor; // times the inhalation e(50)
};

constexpr GasModel GasModels[] = {{TRNXElement::_H, "Tritiated water", 1.0, 0.4},
                                  {TRNXElement::_H, "Elemental hydrogen", 0, 1e-4},
                                  {TRNXElement::_C, "Carbon dioxide", 0, 3e-3},
                                  {TRNXElement::_C, "Carbon monoxide", 0, 4e-4},
                                  {TRNXElement::_I, "Elemental iodine", 1.0, 2.0},
                                  {TRNXElement::_I, "Methyl iodide", 1.0, 1.5}};

// e(50) relative to 5 µm for the eleven particle sizes.
constexpr double AmadFactors[AMADCount] = {1.9,  2.1,  2.4, 2.3,  1.7, 1.3,
                                           1.15, 1.05, 1.0, 0.85, 0.7};

enum class Route { Ingestion, Inhalation, Injection };

// Absorption of one material type: into blood, lung clearance rate (per day).
struct TypeModel {
    char Type;
    double InhalationDose;  // times the Type M value
    double IngestionFactor; // times fA of Type F
    double Absorbed;        // share of a lung deposit absorbed into blood
    double LungClearance;
};

constexpr TypeModel TypeModels[] = {
    {'F', 0.5, 1.0, 1.0, 0.1}, {'M', 1.0, 0.1, 0.2, 0.003}, {'S', 2.5, 0.01, 0.01, 0.0001}};

const ElementModel& ElementModelOf(TRNXElement element) {
    for (const ElementModel& model : ElementModels) {
        if (model.Element == element)
            return model;
    }
    throw std::runtime_error("no demonstration model for element " +
                             std::string(ElementSymbol(element)));
}

const NuclideModel& NuclideModelOf(const std::string& name) {
    for (const NuclideModel& model : NuclideModels) {
        if (name == model.Name)
            return model;
    }
    throw std::runtime_error("no demonstration model for " + name);
}

// Biological content and daily excretion of the eight compartments for one intake, before
// radioactive decay.
class Biokinetics {
public:
    Biokinetics(const ElementModel& element, Route route, double systemic, double lungDeposit,
                double lungClearance, double gutPassage)
        : FElement(element), FRoute(route), FSystemic(systemic), FLung(lungDeposit),
          FLungClearance(lungClearance), FGut(gutPassage) {}

    TVELTSourceOrganSet Present() const {
        TVELTSourceOrganSet set = {TVELTSourceOrgan::soGI, TVELTSourceOrgan::soW_Body,
                                   TVELTSourceOrgan::soDailyUrine, TVELTSourceOrgan::soDailyFaeces};
        if (FRoute == Route::Inhalation)
            set.Include(TVELTSourceOrgan::soLung);
        if (FElement.Organ != TVELTSourceOrgan::soW_Body)
            set.Include(FElement.Organ);
        return set;
    }

    double Value(TVELTSourceOrgan compartment, double t) const {
        switch (compartment) {
        case TVELTSourceOrgan::soLung:
            return Lung(t);
        case TVELTSourceOrgan::soGI:
            return Gut(t);
        case TVELTSourceOrgan::soW_Body:
            return Systemic(t) + Lung(t) + Gut(t);
        case TVELTSourceOrgan::soDailyUrine:
            return FElement.UrineShare * SystemicLoss(t);
        case TVELTSourceOrgan::soDailyFaeces:
            return (1 - FElement.UrineShare) * SystemicLoss(t) + GutLoss(t);
        default:
            return FElement.OrganShare * Systemic(t);
        }
    }

private:
    static constexpr double FastShare = 0.3;
    static constexpr double FastRate = std::numbers::ln2 / 2.0;
    static constexpr double GutRate = 1.0;
    double SlowRate() const { return std::numbers::ln2 / FElement.BiologicalHalfTime; }
    double Systemic(double t) const {
        return FSystemic *
               (FastShare * std::exp(-FastRate * t) + (1 - FastShare) * std::exp(-SlowRate() * t));
    }
    double SystemicLoss(double t) const { // over the following day
        return FSystemic * (FastShare * FastRate * std::exp(-FastRate * t) +
                            (1 - FastShare) * SlowRate() * std::exp(-SlowRate() * t));
    }
    double Lung(double t) const { return FLung * std::exp(-FLungClearance * t); }
    double Gut(double t) const { return FGut * std::exp(-GutRate * t); }
    double GutLoss(double t) const { return FGut * GutRate * std::exp(-GutRate * t); }

    const ElementModel& FElement;
    Route FRoute;
    double FSystemic, FLung, FLungClearance, FGut;
};

// A member of the decay chain: its record and its activity per unit initial parent activity.
struct ChainMember {
    TRNXRec Rec;
    std::vector<double> Lambdas;   // d-1, from the parent down to this member
    std::vector<double> Fractions; // branching fraction into each member after the first
    double Activity(double t) const {
        // Bateman: A_n(t) = prod(f) prod_{i>0}(l_i) sum_i exp(-l_i t) / prod_{j!=i}(l_j - l_i)
        double product = 1;
        for (std::size_t i = 1; i < Lambdas.size(); ++i)
            product *= Fractions[i - 1] * Lambdas[i];
        double sum = 0;
        for (std::size_t i = 0; i < Lambdas.size(); ++i) {
            double denominator = 1;
            for (std::size_t j = 0; j < Lambdas.size(); ++j) {
                if (j != i)
                    denominator *= Lambdas[j] - Lambdas[i];
            }
            sum += std::exp(-Lambdas[i] * t) / denominator;
        }
        return product * sum;
    }
};

// The intake radionuclide and up to four generations of its first daughters (Th-228 is measured
// through Pb-212).
std::vector<ChainMember> Chain(const TRNXindex& index, const TRNXnode& parent) {
    std::vector<ChainMember> chain;
    ChainMember member{parent.Rec(), {parent.Lr}, {}};
    chain.push_back(member);
    const TRNXnode* node = &parent;
    for (int generation = 0; generation < 4 && node->DaughtersCount > 0; ++generation) {
        const TRNXDaughterRec& daughter = node->DaughterArray[0];
        if (daughter.DaughterPos < 0 || daughter.DaughterPos >= index.RecordCount())
            break;
        node = &index.Record(daughter.DaughterPos);
        double lambda = node->Lr;
        for (double existing : member.Lambdas) {
            if (std::abs(existing - lambda) < 1e-9 * lambda)
                lambda *= 1.0001; // equal constants would divide by zero
        }
        member.Rec = node->Rec();
        member.Lambdas.push_back(lambda);
        member.Fractions.push_back(daughter.Yield);
        chain.push_back(member);
    }
    return chain;
}

std::vector<TVELTActivityData> BioassayRecords(const std::vector<ChainMember>& chain,
                                               const Biokinetics& kinetics) {
    std::vector<TVELTActivityData> records;
    const auto& times = BioassayTimes();
    for (const ChainMember& member : chain) {
        TVELTActivityData record;
        record.FRNuclide = member.Rec;
        record.FOrganPresentSet = kinetics.Present();
        for (int c = 0; c < SourceOrganCount; ++c) {
            const auto compartment = static_cast<TVELTSourceOrgan>(c);
            if (!record.FOrganPresentSet.Contains(compartment))
                continue;
            auto& series = record.FActivityData[c];
            for (float t : times)
                series.push_back(
                    static_cast<float>(kinetics.Value(compartment, t) * member.Activity(t)));
        }
        records.push_back(std::move(record));
    }
    return records;
}

// Organ doses from e(50): the retaining organ, the lung after inhalation and the colon after
// ingestion get more, the sex organs of the other sex nothing.
TVELTDoseArray OrganDoses(double e50, const ElementModel& element, Route route) {
    TVELTDoseArray doses{};
    for (int sex = 0; sex < SexCount; ++sex) {
        for (int organ = 0; organ < TargetOrganCount; ++organ) {
            const auto target = static_cast<TVELTTargetOrgan>(organ);
            double factor = 0.6 + 0.4 * std::sin(1.7 * organ + 0.3);
            if (route == Route::Inhalation && target == TVELTTargetOrgan::toLungs)
                factor = 6;
            if (route == Route::Ingestion && target == TVELTTargetOrgan::toColon)
                factor = 3;
            if ((element.Organ == TVELTSourceOrgan::soSkeleton &&
                 (target == TVELTTargetOrgan::toEndost_BS ||
                  target == TVELTTargetOrgan::toR_marrow)) ||
                (element.Organ == TVELTSourceOrgan::soThyroid &&
                 target == TVELTTargetOrgan::toThyroid) ||
                (element.Organ == TVELTSourceOrgan::soLiver && target == TVELTTargetOrgan::toLiver))
                factor = 10;
            const bool otherSex = (sex == 0 && (target == TVELTTargetOrgan::toOvaries ||
                                                target == TVELTTargetOrgan::toUterus ||
                                                target == TVELTTargetOrgan::toBreast)) ||
                                  (sex == 1 && (target == TVELTTargetOrgan::toTestes ||
                                                target == TVELTTargetOrgan::toProstate));
            doses[sex * TargetOrganCount + organ] =
                otherSex ? 0.0f : static_cast<float>(e50 * factor * (sex == 1 ? 1.05 : 1.0));
        }
    }
    return doses;
}

TVELTCompoundData Compound(TVELTRNDosesData& data, TVELTIntakePath path, TVELTMaterial material,
                           const std::string& name, double fA, double e50,
                           const ElementModel& element, Route route,
                           const std::vector<ChainMember>& chain, const Biokinetics& kinetics) {
    TVELTCompoundData compound(&data, path, material);
    compound.FName = name;
    compound.FModelName = route == Route::Inhalation ? LungModelName : ModelName;
    compound.FF1 = static_cast<float>(fA);
    compound.FEffDose = static_cast<float>(e50);
    compound.FDose = OrganDoses(e50, element, route);
    compound.FActivity = BioassayRecords(chain, kinetics);
    return compound;
}

} // namespace

const std::vector<std::string>& DemonstrationDoseRadionuclides() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> all;
        for (const NuclideModel& model : NuclideModels)
            all.emplace_back(model.Name);
        return all;
    }();
    return names;
}

void BuildDemonstrationDoseData(const TRNXindex& index, const std::string& name,
                                TVELTRNDosesData& data) {
    const TRNXnode* parent = index.FindRNX(name);
    if (!parent)
        throw std::runtime_error(name + " is not in the decay data index");
    const ElementModel& element = ElementModelOf(parent->Element);
    const NuclideModel& nuclide = NuclideModelOf(name);
    const std::vector<ChainMember> chain = Chain(index, *parent);
    const TElementAbsorptionTypes types = AbsorptionTypes(parent->Element);
    std::vector<TypeModel> offered;
    for (const TypeModel& type : TypeModels) {
        if ((type.Type == 'F' && types.F) || (type.Type == 'M' && types.M) ||
            (type.Type == 'S' && types.S))
            offered.push_back(type);
    }
    if (offered.empty())
        offered.push_back(TypeModels[1]);

    data.FRNuclide = parent->Rec();
    data.FInjectData.push_back(Compound(
        data, TVELTIntakePath::ipInjection, TVELTMaterial::imAerosol, "", 0, nuclide.Ingestion * 4,
        element, Route::Injection, chain, Biokinetics(element, Route::Injection, 1, 0, 0, 0)));
    for (const TypeModel& type : offered) {
        const double fA = std::min(1.0, element.FractionalAbsorption * type.IngestionFactor);
        const double e50 = nuclide.Ingestion * (0.3 + 0.7 * fA / element.FractionalAbsorption);
        data.FIngestData.push_back(
            Compound(data, TVELTIntakePath::ipIngestion, TVELTMaterial::imAerosol,
                     std::string("Type ") + type.Type, fA, e50, element, Route::Ingestion, chain,
                     Biokinetics(element, Route::Ingestion, fA, 0, 0, 1 - fA)));
    }
    for (const TypeModel& type : offered) {
        TVELTAerosolCompoundData aerosol(&data);
        aerosol.FAerosolName = std::string("(") + type.Type + ")";
        aerosol.FModelName = LungModelName;
        aerosol.FF1 =
            static_cast<float>(std::min(1.0, element.FractionalAbsorption * type.IngestionFactor));
        for (int amad = 0; amad < AMADCount; ++amad) {
            const double deposit = 0.3 * AmadFactors[amad] / 1.5;
            const double e50 = nuclide.Inhalation * type.InhalationDose * AmadFactors[amad];
            aerosol.FAerosolDataArr[amad] = Compound(
                data, TVELTIntakePath::ipInhalation, TVELTMaterial::imAerosol, aerosol.FAerosolName,
                aerosol.FF1, e50, element, Route::Inhalation, chain,
                Biokinetics(element, Route::Inhalation, deposit * type.Absorbed,
                            deposit * (1 - type.Absorbed), type.LungClearance, 1 - deposit));
        }
        data.FAerosolData.push_back(std::move(aerosol));
    }
    for (const GasModel& gas : GasModels) {
        if (gas.Element != parent->Element)
            continue;
        data.FGasData.push_back(
            Compound(data, TVELTIntakePath::ipInhalation, TVELTMaterial::imGas, gas.Name,
                     gas.FractionalAbsorption, nuclide.Inhalation * gas.DoseFactor, element,
                     Route::Inhalation, chain,
                     Biokinetics(element, Route::Inhalation,
                                 std::max(gas.FractionalAbsorption, 0.01), 0.01, 1.0, 0)));
    }
}

std::vector<std::string> DemonstrationRadonLines() {
    std::vector<std::string> lines;
    const auto number = [](double value) {
        char text[32];
        std::snprintf(text, sizeof text, "%.3e", value);
        return std::string(text);
    };
    // Block 0: hT(50) of ingested Rn-222, inhaled Rn-222 and Rn-220 gas, Sv per Bq.
    const double gas[3] = {3.5e-9, 6.5e-12, 1.5e-12};
    // Blocks 1..5: effective dose per exposure, mSv per mJ h m-3.
    const double progeny[5] = {3.0, 3.0, 6.0, 0.3, 0.2};
    for (int block = 0; block < RadonDataTypeCount; ++block) {
        lines.push_back("Demonstration values - not for dose assessment. " +
                        std::string(RadonDataTypeText(static_cast<TRadonDataType>(block))));
        for (int organ = 0; organ < RadonOrganCount; ++organ) {
            const double weight = organ == static_cast<int>(TVELTTargetOrgan::toLungs) ? 8.0
                                  : organ == static_cast<int>(TVELTTargetOrgan::toET)
                                      ? 3.0
                                      : 0.05 + 0.03 * (organ % 7);
            std::string line;
            for (int k = 0; k < 6; ++k) {
                const double base =
                    block == 0 ? gas[k / 2] : progeny[block - 1] * (0.2 + 0.4 * (k % 3));
                line += (k ? " " : "") + number(base * weight * (k % 2 && block == 0 ? 1.05 : 1.0));
            }
            lines.push_back(line);
        }
        lines.push_back(block == 0 ? number(gas[0]) + " " + number(gas[1]) + " " + number(gas[2])
                                   : number(progeny[block - 1]));
    }
    return lines;
}

void WriteDemonstrationDoseData(const TRNXindex& index, const std::filesystem::path& folder) {
    std::filesystem::create_directories(folder);
    const TFixedDoseDataFolder unused(folder);
    for (const std::string& name : DemonstrationDoseRadionuclides()) {
        TVELTRNDosesData data(unused);
        BuildDemonstrationDoseData(index, name, data);
        IrdWriteOptions options;
        options.Reserved = "Demonstration data";
        const std::vector<std::uint8_t> bytes = WriteIrdBytes(data, options);
        SaveBytesAtomically(folder / (name + ".ird"), bytes);
    }
    std::ofstream radon(folder / RadonDataFileName, std::ios::binary | std::ios::trunc);
    for (const std::string& line : DemonstrationRadonLines())
        radon << line << "\r\n";
    if (!radon)
        throw std::runtime_error("can not write RadonData.txt");
}

} // namespace kam::demodata
