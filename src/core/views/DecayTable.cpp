#include "DecayTable.h"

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

} // namespace

TDecayTable::TDecayTable(const TDecayChain& chain, const std::vector<double>& rootActivityBq,
                         const std::vector<TDecayState>& states,
                         const std::vector<std::string>& timeTexts, const Options& options) {
    const std::string unitText(ActivityUnitText(options.Unit, TQSLanguage::l_English));
    FHeader = {"radionuclide", "half-life"};
    for (const std::string& time : timeTexts)
        FHeader.push_back("activity at " + time + ", " + unitText);
    if (options.Ratio)
        for (const std::string& time : timeTexts)
            FHeader.push_back("ratio to initial activity at " + time);
    if (options.Cumulative)
        for (const std::string& time : timeTexts)
            FHeader.push_back("decays by " + time);

    const double initial = std::accumulate(rootActivityBq.begin(), rootActivityBq.end(), 0.0);
    for (std::size_t m = 0; m < chain.Members().size(); ++m) {
        std::vector<std::string> row = {chain.Members()[m].Name, HalfLifeText(chain.Members()[m])};
        for (const TDecayState& state : states)
            row.push_back(Number(ActivityFromBq(state.Activity[m], options.Unit), options.Digits));
        if (options.Ratio)
            for (const TDecayState& state : states)
                row.push_back(
                    Number(initial > 0 ? state.Activity[m] / initial : 0.0, options.Digits));
        if (options.Cumulative)
            for (const TDecayState& state : states)
                row.push_back(Number(state.Decays[m], options.Digits));
        FRows.push_back(std::move(row));
    }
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
