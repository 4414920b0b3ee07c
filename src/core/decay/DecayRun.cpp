#include "DecayRun.h"

#include "common/InputError.h"
#include "common/IsoDateTime.h"
#include "common/ShortestDecimal.h"
#include "dose/SelectionNames.h"
#include "nuclides/RNXindex.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <stdexcept>

namespace kam {
namespace {

struct TimeUnit {
    const char* Symbol;
    double Seconds;
};
constexpr TimeUnit TimeUnits[] = {
    {"s", 1}, {"min", 60}, {"h", 3600}, {"d", 86400}, {"y", 365.25 * 86400}};

std::string Joined(const std::vector<std::string>& texts, char separator) {
    std::string joined;
    for (const std::string& text : texts)
        joined += (joined.empty() ? "" : std::string(1, separator)) + text;
    return joined;
}

std::string Trimmed(const std::string& text) {
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string::npos)
        return {};
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

} // namespace

std::vector<std::string> TDecayRequest::Arguments() const {
    std::vector<std::string> items;
    for (const TDecayItem& item : Items)
        items.push_back(item.Name + (item.Amount.empty() ? "" : "=" + item.Amount));
    std::vector<std::string> arguments{Joined(items, ',')};
    if (From.empty() && To.empty())
        arguments.insert(arguments.end(), {"--time", Joined(Times, ',')});
    else
        arguments.insert(arguments.end(), {"--from", From, "--to", To});
    arguments.insert(
        arguments.end(),
        {"--activity-unit", std::string(ActivityUnitText(ActivityUnit, TQSLanguage::l_English))});
    for (const auto& [on, flag] :
         {std::pair{Ratio, "--ratio"}, std::pair{Cumulative, "--cumulative"},
          std::pair{Mass, "--mass"}})
        if (on)
            arguments.emplace_back(flag);
    if (KermaDistanceM > 0)
        arguments.insert(arguments.end(), {"--kerma-distance", ShortestTypedText(KermaDistanceM),
                                           "--dose-rate-unit", KermaUnit.Text});
    return arguments;
}

TDecayTime ParseDecayTime(const std::string& text) {
    const auto unitStart = text.find_last_not_of("abcdefghijklmnopqrstuvwxyz") + 1;
    const std::string number = text.substr(0, unitStart);
    const std::string unit = text.substr(unitStart);
    double value = 0;
    const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value);
    if (error != std::errc() || end != number.data() + number.size() || !std::isfinite(value))
        throw InputError("bad time '" + text + "': a number and a unit such as 30d or 1e4y");
    if (unit.empty())
        throw InputError("time '" + text + "' has no unit: use s, min, h, d or y");
    const auto found = std::find_if(std::begin(TimeUnits), std::end(TimeUnits),
                                    [&](const TimeUnit& u) { return unit == u.Symbol; });
    if (found == std::end(TimeUnits))
        throw InputError("unknown time unit '" + unit + "' in '" + text +
                         "': use s, min, h, d or y");
    if (value < 0)
        throw InputError("negative time '" + text + "'");
    const double seconds = value * found->Seconds;
    if (!std::isfinite(seconds))
        throw InputError("time '" + text + "' is too large");
    // Written one way however typed, as the viewer's page writes it; -0 as 0.
    return {ShortestTypedText(value + 0.0) + " " + unit, seconds};
}

TDecayRun::TDecayRun(const TRNXindex& index, const TDecayRequest& request) : FRequest(request) {
    ReadTimes();
    ReadInventory(index);
    Compute(index);
}

TDecayRun::~TDecayRun() = default;

void TDecayRun::ReadInventory(const TRNXindex& index) {
    for (const TDecayItem& item : FRequest.Items) {
        const std::string name = Trimmed(item.Name);
        const std::string given = item.Amount.empty() ? name : name + "=" + item.Amount;
        ParseRadionuclide(name);
        const TDecayAmount amount =
            item.Amount.empty()
                ? TDecayAmount{ActivityUnitFactor(FRequest.ActivityUnit), TAmountKind::ActivityBq}
                : ParseDecayAmount(item.Amount, FRequest.ActivityUnit, name);
        FInventory.Add(index, name, amount, given);
    }
    if (FInventory.Empty())
        throw InputError("no radionuclide given");
}

void TDecayRun::ReadTimes() {
    if (!FRequest.From.empty() || !FRequest.To.empty()) {
        const TDateTime from = ParseIsoDateTime(FRequest.From);
        const TDateTime to = ParseIsoDateTime(FRequest.To);
        const double seconds = std::chrono::duration<double>(to - from).count();
        FTimes.push_back({IsoDateTimeText(to), seconds});
        if (!FRequest.Times.empty())
            throw InputError("times and two dates cannot be given together");
    }
    for (const std::string& time : FRequest.Times)
        FTimes.push_back(ParseDecayTime(time));
    if (FTimes.empty())
        throw InputError("no time given: times such as 30d or 1h,1d,1e4y, or two dates");
    FBackwards = std::any_of(FTimes.begin(), FTimes.end(),
                             [](const TDecayTime& time) { return time.Seconds < 0; });
}

void TDecayRun::Compute(const TRNXindex& index) {
    FChain = std::make_unique<TDecayChain>(index, FInventory.Names(),
                                           FBackwards ? TDecayChain::Extent::RootsAlone
                                                      : TDecayChain::Extent::WithProgeny);
    FCalculator = std::make_unique<TDecayCalculator>(
        TDecayCalculator::OfAmounts(*FChain, FInventory.Amounts()));
    for (const TDecayTime& time : FTimes) {
        try {
            FStates.push_back(FCalculator->At(time.Seconds));
        } catch (const std::overflow_error&) {
            throw InputError("time '" + time.Text + "' gives values too large for a double");
        }
    }
}

std::string TDecayRun::Note() const {
    if (!FBackwards)
        return {};
    return "decay corrected back to " + FTimes.front().Text +
           ": each radionuclide alone, its progeny left out; decays are those from then to " +
           FRequest.From;
}

} // namespace kam
