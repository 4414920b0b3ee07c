#pragma once

#include <deque>
#include <vector>

namespace kam {

// One feeding of the chain: `Rate` (per second) of the atoms of member `From` become atoms of
// member `To`, the decay constant of `From` times its branching fraction; `From` < `To`.
struct TDecayFeed {
    int From = 0;
    int To = 0;
    double Rate = 0;
};

// What steps of time do to a chain's atoms, for members ordered parents before daughters.
//
// A time is moved over as a sum of steps of d * 16^g seconds (its binary digits four at a
// time), each step built once and kept. The shortest steps are summed as a Taylor series of
// the rate matrix shifted by the largest decay constant, the longer ones are products of the
// shorter; every entry is then a sum of terms that are none of them negative, so each keeps
// its digits on its own however small it is beside the others, also for equal or nearly equal
// half-lives. The diagonal of every power-of-two step is set from exp and expm1, which keeps
// the rounding of the squarings from compounding.
class TDecaySteps {
public:
    // `rates[i]`: the decay constant of member i (per second, 0 for a stable member).
    TDecaySteps(std::vector<double> rates, std::vector<TDecayFeed> feeds);
    // The table of digits points into the steps kept: moved, they stay where they are; a copy
    // would point into the original.
    TDecaySteps(const TDecaySteps&) = delete;
    TDecaySteps& operator=(const TDecaySteps&) = delete;
    TDecaySteps(TDecaySteps&&) = default;

    int Size() const { return static_cast<int>(FRates.size()); }

    // `state` holds atoms and decays of member i at 2i and 2i + 1; moves it on by `seconds`.
    void Advance(double seconds, std::vector<double>& state);

private:
    // A step as two lower triangular matrices packed by columns (column j holds rows j to
    // n - 1), interleaved: for each entry the atoms kept, then the decays they gave.
    using Step = std::vector<double>;

    const Step& PowerOfTwo(int exponent);
    const Step& Digit(int group, int digit);
    const Step*& DigitEntry(int group, int digit);
    Step SeriesStep(int exponent) const;
    Step Composed(const Step& first, const Step& second) const;
    void SetDiagonal(Step& step, double seconds) const;
    void Apply(const Step& step, std::vector<double>& state);

    std::vector<double> FRates;
    std::vector<TDecayFeed> FFeeds;
    int FLongestSeriesStep = 0; // exponent of the longest step the series may give
    std::deque<Step> FPowers;   // steps of 2^e seconds, e from FShortest on
    int FShortest = 0;
    std::deque<Step> FComposites;     // steps of digits of several bits
    std::vector<const Step*> FDigits; // every step built, by group (from FFirstGroup) and digit
    int FFirstGroup = 0;
    std::vector<double> FScratch;
};

} // namespace kam
