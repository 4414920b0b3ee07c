#pragma once

#include "RNXNameList.h"
#include "RNXindex.h"

#include <array>
#include <cstdint>
#include <functional>

namespace kam {

// One criterion of the advanced filter: a switch and a test of a record.
class TQSRNXCriterion {
public:
    virtual ~TQSRNXCriterion() = default;
    bool Use = false;
    virtual bool Accepts(const TRNXnode& record) const = 0;
};

// Mass numbers from Min to Max, both included.
class TQSRNXAMassCriterion : public TQSRNXCriterion {
public:
    std::uint16_t Min = 1;
    std::uint16_t Max = 300;
    bool Accepts(const TRNXnode& record) const override;
};

// Counts of ancestors or of daughters (bit n: count n, 0..4).
class TQSRNXCountCriterion : public TQSRNXCriterion {
public:
    enum class Kind { Ancestors, Daughters };
    explicit TQSRNXCountCriterion(Kind kind) : FKind(kind) {}
    std::uint8_t Counts = 0x1F;
    bool Accepts(const TRNXnode& record) const override;

private:
    Kind FKind;
};

// Decay-mode groups (bit n: `TQSRNXDecayFilter` ordinal n); a record passes when it belongs to
// one of the chosen groups.
class TQSRNXDecayCriterion : public TQSRNXCriterion {
public:
    std::uint16_t Groups = 0;
    bool Accepts(const TRNXnode& record) const override;
};

// Half-lives from MinDays to MaxDays, both included.
class TQSRNXHalfLifeCriterion : public TQSRNXCriterion {
public:
    // Limits without an index: 0.305 µs and 9.3e15 years.
    static constexpr double DefaultMinDays = 0.305e-6 / 86400.0;
    static constexpr double DefaultMaxDays = 9.3e15 * 365.25;
    double MinDays = DefaultMinDays;
    double MaxDays = DefaultMaxDays;
    // Takes the extreme half-lives of the index as limits (the defaults without records).
    void ResetLimits(const TRNXindex& index);
    bool Accepts(const TRNXnode& record) const override;
};

// Ranges of the mean energies per decay (alpha, electron, photon, MeV), each with its switch.
class TQSRNXSpectrumCriterion : public TQSRNXCriterion {
public:
    struct Range {
        bool Use = false;
        double Min = 0;
        double Max = 1e3;
    };
    std::array<Range, 3> Ranges;
    bool Accepts(const TRNXnode& record) const override;
};

double HalfLifeInDays(const TRNXnode& record);

// The further criteria of a filter. Evaluating intersects the records that the switched-on
// criteria accept; with none switched on the filter is ignored.
class TQSRNXSimpleAdvFilter {
public:
    TQSRNXSimpleAdvFilter();
    TQSRNXSimpleAdvFilter(const TQSRNXSimpleAdvFilter&) = default;
    TQSRNXSimpleAdvFilter& operator=(const TQSRNXSimpleAdvFilter&) = default;
    virtual ~TQSRNXSimpleAdvFilter() = default;

    TQSRNXAMassCriterion AMass;
    TQSRNXCountCriterion Ancestors{TQSRNXCountCriterion::Kind::Ancestors};
    TQSRNXCountCriterion Daughters{TQSRNXCountCriterion::Kind::Daughters};
    TQSRNXDecayCriterion Decay;
    TQSRNXHalfLifeCriterion HalfLifeTime;
    TQSRNXSpectrumCriterion Spectrum;

    void Evaluate(const TRNXindex& index);
    bool Ignored() const { return FIgnored; }
    const TRNXNameList& RNXList() const { return FRNXList; }
    const TRNXElementSet& ElementSet() const { return FRNXList.Elements(); }

    // Raised by Changed() after a criterion was altered.
    std::function<void()> OnChange;
    void Changed();

private:
    std::array<const TQSRNXCriterion*, 6> Criteria() const;
    bool FIgnored = true;
    TRNXNameList FRNXList;
};

class TQSRNXAdvancedFilter : public TQSRNXSimpleAdvFilter {
public:
    bool Enabled() const { return FEnabled; }
    void SetEnabled(bool enabled);
    // Copies the criteria and the flag, not the owner's event.
    void Assign(const TQSRNXAdvancedFilter& source);

private:
    bool FEnabled = false;
};

} // namespace kam
