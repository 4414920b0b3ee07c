#include "RNXAdvancedFilter.h"

#include "RNXnode.h"

#include <algorithm>
#include <vector>

namespace kam {

bool TQSRNXAMassCriterion::Accepts(const TRNXnode& record) const {
    return record.AMassInt >= Min && record.AMassInt <= Max;
}

bool TQSRNXCountCriterion::Accepts(const TRNXnode& record) const {
    const int count = FKind == Kind::Ancestors ? record.AncestorsCount : record.DaughtersCount;
    return count >= 0 && count < 8 && (Counts & (1u << count)) != 0;
}

bool TQSRNXDecayCriterion::Accepts(const TRNXnode& record) const {
    using R = TRNXAllRadType;
    const TRNXAllRadTypeSet& modes = record.RTypeSet;
    const bool groups[5] = {modes.Contains(R::rtx_Alpha), modes.Contains(R::rtx_BetaMinus),
                            modes.Contains(R::rtx_BetaPlus) || modes.Contains(R::rtx_EC),
                            modes.Contains(R::rtx_IT), modes.Contains(R::rtx_SF)};
    const int groupCount = static_cast<int>(std::count(std::begin(groups), std::end(groups), true));
    for (int g = 0; g < 5; ++g) {
        if (!groups[g])
            continue;
        if (Groups & (1u << g))
            return true;
        if (groupCount == 1 && (Groups & (1u << (g + 5))))
            return true;
    }
    return false;
}

double HalfLifeInDays(const TRNXnode& record) {
    return static_cast<double>(record.HalfLife) / TimeFactor(record.TimeUnit);
}

void TQSRNXHalfLifeCriterion::ResetLimits(const TRNXindex& index) {
    MinDays = DefaultMinDays;
    MaxDays = DefaultMaxDays;
    if (index.RecordCount() == 0)
        return;
    MinDays = MaxDays = HalfLifeInDays(index.Record(0));
    for (int i = 1; i < index.RecordCount(); ++i) {
        const double days = HalfLifeInDays(index.Record(i));
        MinDays = std::min(MinDays, days);
        MaxDays = std::max(MaxDays, days);
    }
}

bool TQSRNXHalfLifeCriterion::Accepts(const TRNXnode& record) const {
    const double days = HalfLifeInDays(record);
    return days >= MinDays && days <= MaxDays;
}

bool TQSRNXSpectrumCriterion::Accepts(const TRNXnode& record) const {
    const double energies[3] = {record.E_alpha.ToDouble(), record.E_electron.ToDouble(),
                                record.E_photon.ToDouble()};
    for (std::size_t i = 0; i < Ranges.size(); ++i) {
        if (Ranges[i].Use && (energies[i] < Ranges[i].Min || energies[i] > Ranges[i].Max))
            return false;
    }
    return true;
}

TQSRNXSimpleAdvFilter::TQSRNXSimpleAdvFilter() = default;

std::array<const TQSRNXCriterion*, 6> TQSRNXSimpleAdvFilter::Criteria() const {
    return {&AMass, &Ancestors, &Daughters, &Decay, &HalfLifeTime, &Spectrum};
}

void TQSRNXSimpleAdvFilter::Evaluate(const TRNXindex& index) {
    std::vector<const TQSRNXCriterion*> used;
    for (const TQSRNXCriterion* criterion : Criteria()) {
        if (criterion->Use)
            used.push_back(criterion);
    }
    FIgnored = used.empty();
    std::vector<const TRNXnode*> accepted;
    if (!FIgnored) {
        for (int i = 0; i < index.RecordCount(); ++i) {
            const TRNXnode& record = index.Record(i);
            if (std::all_of(used.begin(), used.end(),
                            [&record](const TQSRNXCriterion* c) { return c->Accepts(record); }))
                accepted.push_back(&record);
        }
    }
    FRNXList.Assign(accepted);
}

void TQSRNXSimpleAdvFilter::Changed() {
    if (OnChange)
        OnChange();
}

void TQSRNXAdvancedFilter::SetEnabled(bool enabled) {
    if (FEnabled == enabled)
        return;
    FEnabled = enabled;
    Changed();
}

void TQSRNXAdvancedFilter::Assign(const TQSRNXAdvancedFilter& source) {
    auto event = std::move(OnChange);
    static_cast<TQSRNXSimpleAdvFilter&>(*this) = source;
    OnChange = std::move(event);
    FEnabled = source.FEnabled;
}

} // namespace kam
