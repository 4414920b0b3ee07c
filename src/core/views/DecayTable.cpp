#include "DecayTable.h"

#include "common/ShortestDecimal.h"
#include "nuclides/DecayChainLayout.h"

#include <cstdio>
#include <numeric>

namespace kam {
namespace {

std::string Number(double value, int digits) {
    char text[32];
    std::snprintf(text, sizeof text, "%.*g", digits, value);
    return text;
}

constexpr const char* NoValue = "-";

} // namespace

TDecayTable::TDecayTable(const TDecayRun& run, const Options& options) {
    AddHeader(run, options);
    AddMemberRows(run, options);
    if (run.Request().KermaDistanceM > 0)
        AddKermaTotalRow(run, options);
}

void TDecayTable::AddHeader(const TDecayRun& run, const Options& options) {
    const TDecayRequest& request = run.Request();
    const std::string unitText(ActivityUnitText(options.Unit, TQSLanguage::l_English));
    const std::string distance = ShortestTypedText(request.KermaDistanceM) + " m";
    FHeader = {"radionuclide", "half-life"};
    const auto perTime = [&](bool shown, const std::string& before, const std::string& after) {
        if (shown)
            for (const TDecayTime& time : run.Times())
                FHeader.push_back(before + time.Text + after);
    };
    perTime(true, "activity at ", ", " + unitText);
    perTime(request.Ratio, "ratio to initial activity at ", "");
    perTime(request.Cumulative, "decays by ", "");
    perTime(request.Mass, "mass at ", ", g");
    perTime(request.KermaDistanceM > 0, "air kerma rate at ",
            " (" + distance + "), " + request.KermaUnit.Text);
}

void TDecayTable::AddMemberRows(const TDecayRun& run, const Options& options) {
    const TDecayRequest& request = run.Request();
    const std::vector<double> roots = [&] {
        std::vector<double> activities;
        for (const TRootAmount& amount : run.Inventory().Amounts())
            activities.push_back(amount.ActivityBq);
        return activities;
    }();
    const double initial = std::accumulate(roots.begin(), roots.end(), 0.0);
    const auto& members = run.Chain().Members();
    for (std::size_t m = 0; m < members.size(); ++m) {
        std::vector<std::string> row = {members[m].Name, HalfLifeText(members[m])};
        const auto perTime = [&](bool shown, auto cell) {
            if (shown)
                for (const TDecayState& state : run.States())
                    row.push_back(cell(state));
        };
        perTime(true, [&](const TDecayState& s) {
            return Number(ActivityFromBq(s.Activity[m], options.Unit), options.Digits);
        });
        perTime(request.Ratio, [&](const TDecayState& s) {
            return Number(initial > 0 ? s.Activity[m] / initial : 0.0, options.Digits);
        });
        perTime(request.Cumulative,
                [&](const TDecayState& s) { return Number(s.Decays[m], options.Digits); });
        perTime(request.Mass, [&](const TDecayState& s) {
            const auto grams = MassGrams(members[m], s.Atoms[m]);
            return grams ? Number(*grams, options.Digits) : std::string(NoValue);
        });
        perTime(request.KermaDistanceM > 0, [&](const TDecayState& s) {
            const double gyPerHour =
                AirKermaRateGyPerHour(members[m], s.Activity[m], request.KermaDistanceM);
            return Number(gyPerHour / request.KermaUnit.GyPerHour, options.Digits);
        });
        FRows.push_back(std::move(row));
    }
}

// Only the air kerma rates add up to a quantity of the source as a whole here.
void TDecayTable::AddKermaTotalRow(const TDecayRun& run, const Options& options) {
    const TDecayRequest& request = run.Request();
    std::vector<std::string> row(FHeader.size() - run.Times().size(), "");
    row[0] = "total";
    for (const TDecayState& state : run.States()) {
        const double total =
            TotalAirKermaRateGyPerHour(run.Chain(), state.Activity, request.KermaDistanceM);
        row.push_back(Number(total / request.KermaUnit.GyPerHour, options.Digits));
    }
    FRows.push_back(std::move(row));
}

std::string TDecayTable::HalfLifeText(const TDecayMember& member) {
    return member.Stable() ? "stable" : ChainHalfLifeText(*member.Record, TQSLanguage::l_English);
}

std::string TDecayTable::Text(char separator, const char* lineEnd,
                              std::string (*field)(const std::string&)) const {
    std::string text;
    const auto line = [&](const std::vector<std::string>& fields) {
        for (std::size_t i = 0; i < fields.size(); ++i) {
            if (i > 0)
                text += separator;
            text += field ? field(fields[i]) : fields[i];
        }
        text += lineEnd;
    };
    line(FHeader);
    for (const auto& row : FRows)
        line(row);
    return text;
}

} // namespace kam
