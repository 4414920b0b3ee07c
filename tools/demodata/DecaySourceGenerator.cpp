#include "DecaySourceGenerator.h"

#include "DerivedEmissions.h"
#include "Simpson.h"

#include "common/TextCompare.h"
#include "nuclides/DecaySourceWriter.h"
#include "nuclides/Radiation.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>
#include <stdexcept>

namespace kam::demodata {
namespace {

using namespace decaysource;

constexpr double ElectronRestEnergy = 0.51099895; // MeV
constexpr double WattA = 1.025;                   // MeV, Cf-252
constexpr double WattB = 2.926;                   // 1/MeV, Cf-252

double WattShape(double energy) {
    return std::exp(-energy / WattA) * std::sinh(std::sqrt(WattB * energy));
}

int SourceType(const std::string& code) {
    for (int value = 1; value <= RadiationCount; ++value) {
        const TRNXRadiationInfo& info = *RadiationInfo(value);
        if (info.Code == code)
            return info.SourceCode;
    }
    throw std::runtime_error("unknown radiation code " + code);
}

// What the index line says of a row's energies and line counts.
struct RowSummary {
    double EAlpha = 0, EElectron = 0, EPhoton = 0;
    int PhLow = 0, PhHigh = 0, MonoElectr = 0, AlphaTrans = 0;
    std::vector<PhotonLine> Photons;
    std::vector<std::string> RadLines;
};

RowSummary Summarise(const NuclideRow& row) {
    RowSummary s;
    const auto addPhoton = [&s](double energy, double yield) {
        s.EPhoton += energy * yield;
        s.Photons.push_back({energy, yield});
        (energy < 0.01 ? s.PhLow : s.PhHigh) += 1;
    };
    for (const EmissionLine& line : row.Lines) {
        if (line.Code == "A") {
            s.EAlpha += line.Energy * line.Yield;
            ++s.AlphaTrans;
        }
    }
    double positrons = 0;
    for (const EmissionLine& line : row.Lines) {
        if (line.Code == "A")
            s.RadLines.push_back(FormatRadLine(SourceType("A"), line.Yield, line.Energy, "A"));
    }
    for (const BetaBranch& beta : row.Betas) {
        const double mean = MeanBetaEnergy(beta.EndPoint);
        s.EElectron += mean * beta.Intensity;
        const char* code = beta.Positron ? "B+" : "B-";
        s.RadLines.push_back(FormatRadLine(SourceType(code), beta.Intensity, mean, code));
        if (beta.Positron)
            positrons += beta.Intensity;
    }
    for (const EmissionLine& line : row.Lines) {
        if (line.Code == "IE" || line.Code == "AE") {
            s.EElectron += line.Energy * line.Yield;
            ++s.MonoElectr;
            s.RadLines.push_back(
                FormatRadLine(SourceType(line.Code), line.Yield, line.Energy, line.Code));
        }
    }
    for (const EmissionLine& line : row.Lines) {
        if (line.Code == "G" || line.Code == "X") {
            addPhoton(line.Energy, line.Yield);
            s.RadLines.push_back(
                FormatRadLine(SourceType(line.Code), line.Yield, line.Energy, line.Code));
        } else if (line.Code != "A" && line.Code != "IE" && line.Code != "AE") {
            throw std::runtime_error(row.Name + ": unknown line code " + line.Code);
        }
    }
    if (positrons > 0) {
        addPhoton(ElectronRestEnergy, 2 * positrons);
        s.RadLines.push_back(
            FormatRadLine(SourceType("AQ"), 2 * positrons, ElectronRestEnergy, "AQ"));
    }
    return s;
}

// Beta values on the grid below the highest end point, then that end point.
std::vector<double> BetaValues(const NuclideRow& row) {
    double maxEndPoint = 0;
    for (const BetaBranch& beta : row.Betas)
        maxEndPoint = std::max(maxEndPoint, beta.EndPoint);
    std::vector<double> values;
    if (maxEndPoint <= 0)
        return values;
    const auto& grid = BetaEnergyGrid();
    for (int i = 0; i < BetaGridCount - 1 && grid[i] < maxEndPoint; ++i) {
        double value = 0;
        for (const BetaBranch& beta : row.Betas) {
            const double norm = Integrate(
                [&](double e) { return AllowedBetaShape(e, beta.EndPoint); }, 0, beta.EndPoint);
            if (norm > 0)
                value += beta.Intensity * AllowedBetaShape(grid[i], beta.EndPoint) / norm;
        }
        values.push_back(value);
    }
    values.push_back(maxEndPoint);
    return values;
}

} // namespace

double AllowedBetaShape(double energy, double endPoint) {
    if (energy <= 0 || energy >= endPoint)
        return 0;
    const double w = energy + ElectronRestEnergy;
    const double p = std::sqrt(w * w - ElectronRestEnergy * ElectronRestEnergy);
    return p * w * (endPoint - energy) * (endPoint - energy);
}

double MeanBetaEnergy(double endPoint) {
    const auto shape = [endPoint](double e) { return AllowedBetaShape(e, endPoint); };
    const double norm = Integrate(shape, 0, endPoint);
    return norm > 0 ? Integrate([&](double e) { return e * shape(e); }, 0, endPoint) / norm : 0;
}

double WattFraction(double from, double to) {
    static const double total = Integrate(WattShape, 0, 40, 20000);
    return Integrate(WattShape, from, to, 400) / total;
}

DecaySources GenerateDecaySources(std::vector<NuclideRow> rows) {
    std::sort(rows.begin(), rows.end(), [](const NuclideRow& a, const NuclideRow& b) {
        return CompareTextCI(a.Name, b.Name) < 0;
    });
    std::map<std::string, long long> ndxLine; // line numbers count the header as 1
    for (std::size_t i = 0; i < rows.size(); ++i)
        ndxLine[rows[i].Name] = static_cast<long long>(i) + 2;

    DecaySources sources;
    sources.Ndx.push_back("Radionuclide index of the demonstration decay data set (not for use in "
                          "dose assessment)");
    for (NuclideRow& row : rows) {
        const std::vector<EmissionLine> auger = KAugerLines(row);
        row.Lines.insert(row.Lines.end(), auger.begin(), auger.end());
        NdxEntry entry;
        entry.Name = row.Name;
        entry.HalfLife = row.HalfLife;
        entry.Unit = row.Unit;
        entry.Modes = row.Modes;
        const RowSummary summary = Summarise(row);
        if (!summary.RadLines.empty()) {
            entry.RadLine = static_cast<long long>(sources.Rad.size()) + 1;
            sources.Rad.push_back(
                FormatRadHeader(row.Name, static_cast<long long>(summary.RadLines.size())));
            sources.Rad.insert(sources.Rad.end(), summary.RadLines.begin(), summary.RadLines.end());
        }
        const std::vector<double> beta = BetaValues(row);
        if (!beta.empty()) {
            entry.BetLine = static_cast<long long>(sources.Bet.size()) + 1;
            sources.Bet.push_back(FormatBetHeader(row.Name, static_cast<long long>(beta.size())));
            for (std::size_t i = 0; i + 1 < beta.size(); ++i)
                sources.Bet.push_back(FormatBetValue(beta[i]));
            sources.Bet.push_back(FormatBetEndPoint(beta.back()));
        }
        if (!row.Auger.empty()) {
            entry.AckLine = static_cast<long long>(sources.Ack.size()) + 1;
            sources.Ack.push_back(
                FormatAckHeader(row.Name, static_cast<long long>(row.Auger.size())));
            for (const AugerLine& auger : row.Auger)
                sources.Ack.push_back(FormatAckLine(auger.Yield, auger.EnergyEV));
        }
        if (row.FissionFraction > 0) {
            entry.NsfLine = static_cast<long long>(sources.Nsf.size()) + 1;
            sources.Nsf.push_back(FormatNsfHeader(row.Name));
            const auto& grid = NeutronEnergyGrid();
            for (int i = 0; i + 1 < NeutronGridCount; ++i)
                sources.Nsf.push_back(FormatNsfValue(row.FissionFraction * row.NeutronsPerFission *
                                                     WattFraction(grid[i], grid[i + 1])));
        }
        std::vector<NdxProduct> products;
        for (const Product& daughter : row.Daughters) {
            const auto found = ndxLine.find(daughter.Name);
            if (found == ndxLine.end())
                throw std::runtime_error(row.Name + ": daughter " + daughter.Name +
                                         " is not in the table");
            products.push_back({daughter.Name, found->second, daughter.Fraction});
        }
        if (row.FissionFraction > 0) {
            if (!row.Stable.empty())
                throw std::runtime_error(row.Name +
                                         ": a fissioning nuclide has no stable products");
            products.push_back({"", 0, row.FissionFraction});
        }
        for (const Product& stable : row.Stable)
            products.push_back({stable.Name, 0, stable.Fraction});
        if (products.size() > 4)
            throw std::runtime_error(row.Name + ": more than four products");
        std::copy(products.begin(), products.end(), entry.Products.begin());
        entry.EAlpha = summary.EAlpha;
        entry.EElectron = summary.EElectron;
        entry.EPhoton = summary.EPhoton;
        entry.PhLow = summary.PhLow;
        entry.PhHigh = summary.PhHigh;
        entry.BetaTrans = static_cast<int>(row.Betas.size());
        entry.MonoElectr = summary.MonoElectr;
        entry.AlphaTrans = summary.AlphaTrans;
        entry.AtomicMass = row.AtomicMass;
        entry.AirKermaRateConstant = AirKermaRateConstant(summary.Photons);
        sources.Ndx.push_back(FormatNdxLine(entry));
    }
    return sources;
}

void WriteDecaySources(const DecaySources& sources, const std::filesystem::path& folder) {
    const std::pair<const char*, const std::vector<std::string>*> files[] = {
        {"velt-07.ndx", &sources.Ndx},
        {"velt-07.rad", &sources.Rad},
        {"velt-07.bet", &sources.Bet},
        {"velt-07.ack", &sources.Ack},
        {"velt-07.nsf", &sources.Nsf}};
    for (const auto& [name, lines] : files) {
        std::ofstream out(folder / name, std::ios::binary | std::ios::trunc);
        for (const std::string& line : *lines)
            out << line << "\r\n";
        if (!out)
            throw std::runtime_error(std::string("can not write ") + name);
    }
}

} // namespace kam::demodata
