#include "DecaySteps.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>

namespace kam {
namespace {

// Lower triangular n x n matrices packed by columns.
std::size_t ColumnStart(int n, int column) {
    const auto j = static_cast<std::size_t>(column);
    return j * static_cast<std::size_t>(n) - j * (j - 1) / 2;
}

std::size_t PackedSize(int n) {
    return ColumnStart(n, n);
}

std::size_t At(int n, int row, int column) {
    return ColumnStart(n, column) + static_cast<std::size_t>(row - column);
}

// target(row) += sum over the columns c from `first` on of matrix(row, c) * weight(c), for the
// rows from `first` on. `matrix` holds interleaved pairs packed by columns, `target` one pair
// per row (target[2 row] and target[2 row + 1]), and weight(c) is weight[weightStride * c].
// Four columns at a time, so that each pair of the result is read and written once per four.
void AddColumnsTimes(int n, const double* matrix, int first, const double* weight, int weightStride,
                     double* __restrict target) {
    // Column c shifted so that its pair of row r is at 2 r.
    const auto column = [&](int c) { return matrix + 2 * ColumnStart(n, c) - 2 * c; };
    int c = first;
    for (; c + 4 <= n; c += 4) {
        const double w[4] = {weight[weightStride * c], weight[weightStride * (c + 1)],
                             weight[weightStride * (c + 2)], weight[weightStride * (c + 3)]};
        const double* __restrict m[4] = {column(c), column(c + 1), column(c + 2), column(c + 3)};
        // Rows c to c + 2 lie below only some of the four columns' diagonals.
        for (int row = c; row < c + 3; ++row)
            for (int k = 0; k <= row - c; ++k) {
                target[2 * row] += m[k][2 * row] * w[k];
                target[2 * row + 1] += m[k][2 * row + 1] * w[k];
            }
        for (int i = 2 * (c + 3); i < 2 * n; ++i)
            target[i] += m[0][i] * w[0] + m[1][i] * w[1] + m[2][i] * w[2] + m[3][i] * w[3];
    }
    for (; c < n; ++c) {
        const double w = weight[weightStride * c];
        const double* __restrict m = column(c);
        for (int i = 2 * c; i < 2 * n; ++i)
            target[i] += m[i] * w;
    }
}

// out += left * right, where `left` and `out` are interleaved pairs of matrices and entry
// (k, j) of `right` is right[rightStride * At(n, k, j)]: column j of `out` takes the columns
// of `left` weighted by column j of `right`.
void AddProduct(int n, const double* left, const double* right, int rightStride, double* out) {
    for (int j = 0; j < n; ++j)
        AddColumnsTimes(n, left, j, right + rightStride * (ColumnStart(n, j) - j), rightStride,
                        out + 2 * ColumnStart(n, j) - 2 * j);
}

// Whether every entry of `term` is below `relative` of the same entry of `sum`.
bool Negligible(const std::vector<double>& term, const std::vector<double>& sum, double relative) {
    for (std::size_t i = 0; i < term.size(); ++i) {
        if (term[i] > relative * sum[i])
            return false;
    }
    return true;
}

// The largest decay constant; 0 for a chain without members.
double Largest(const std::vector<double>& rates) {
    return rates.empty() ? 0.0 : *std::max_element(rates.begin(), rates.end());
}

constexpr int MostSeriesTerms = 400;
constexpr int DigitBits = 4;
constexpr std::uint64_t DigitMask = (1u << DigitBits) - 1;

// The group of digits that holds the bit of 2^exponent, rounding down also below zero.
int GroupOf(int exponent) {
    return exponent >= 0 ? exponent / DigitBits : -((-exponent + DigitBits - 1) / DigitBits);
}

} // namespace

TDecaySteps::TDecaySteps(std::vector<double> rates, std::vector<TDecayFeed> feeds)
    : FRates(std::move(rates)), FFeeds(std::move(feeds)) {
    const double largest = Largest(FRates);
    // Steps up to 2^-10 of the shortest mean life make a series of few terms.
    FLongestSeriesStep = largest > 0 ? std::ilogb(std::ldexp(1.0, -10) / largest) : 0;
}

void TDecaySteps::Advance(double seconds, std::vector<double>& state) {
    if (!(seconds > 0))
        return;
    int exponent = 0;
    const double mantissa = std::frexp(seconds, &exponent);
    const int lowest = exponent - 53; // of the mantissa's last bit
    int group = GroupOf(lowest);
    auto bits = static_cast<std::uint64_t>(std::ldexp(mantissa, 53))
                << (lowest - DigitBits * group);
    for (; bits != 0; bits >>= DigitBits, ++group) {
        if (const int digit = static_cast<int>(bits & DigitMask); digit != 0)
            Apply(Digit(group, digit), state);
    }
}

const TDecaySteps::Step& TDecaySteps::Digit(int group, int digit) {
    if (const Step* built = DigitEntry(group, digit))
        return *built;
    const int low = digit & -digit;
    const int lowExponent = DigitBits * group + std::countr_zero(static_cast<unsigned>(low));
    const Step* made = &PowerOfTwo(lowExponent);
    if (digit != low) {
        Step step = Composed(Digit(group, digit - low), *made);
        SetDiagonal(step, std::ldexp(static_cast<double>(digit), DigitBits * group));
        FComposites.push_back(std::move(step));
        made = &FComposites.back();
    }
    DigitEntry(group, digit) = made;
    return *made;
}

// The table grows to take any group; the steps themselves never move.
const TDecaySteps::Step*& TDecaySteps::DigitEntry(int group, int digit) {
    constexpr int PerGroup = 1 << DigitBits;
    if (FDigits.empty())
        FFirstGroup = group;
    if (group < FFirstGroup) {
        FDigits.insert(FDigits.begin(), static_cast<std::size_t>(FFirstGroup - group) * PerGroup,
                       nullptr);
        FFirstGroup = group;
    }
    const auto at = static_cast<std::size_t>(group - FFirstGroup) * PerGroup + digit;
    if (at >= FDigits.size())
        FDigits.resize((at / PerGroup + 1) * PerGroup, nullptr);
    return FDigits[at];
}

const TDecaySteps::Step& TDecaySteps::PowerOfTwo(int exponent) {
    if (FPowers.empty()) {
        FShortest = std::min(exponent, FLongestSeriesStep);
        FPowers.push_back(SeriesStep(FShortest));
    }
    const auto squared = [this](const Step& half, int doubledExponent) {
        Step step = Composed(half, half);
        SetDiagonal(step, std::ldexp(1.0, doubledExponent));
        return step;
    };
    if (exponent < FShortest) {
        // Shorter than any built, so within the series' reach; squared up to the shortest built.
        std::vector<Step> below{SeriesStep(exponent)};
        while (exponent + static_cast<int>(below.size()) < FShortest)
            below.push_back(squared(below.back(), exponent + static_cast<int>(below.size())));
        for (auto step = below.rbegin(); step != below.rend(); ++step)
            FPowers.push_front(std::move(*step));
        FShortest = exponent;
    }
    while (FShortest + static_cast<int>(FPowers.size()) <= exponent) {
        Step longer = squared(FPowers.back(), FShortest + static_cast<int>(FPowers.size()));
        FPowers.push_back(std::move(longer));
    }
    return FPowers[static_cast<std::size_t>(exponent - FShortest)];
}

// With the rate matrix A and the largest decay constant mu, B = (A + mu) dt has no negative
// entry, and exp(A dt) = exp(-mu dt) * sum of B^k / k!. The decays come from the same series
// of the matrix extended by one counter per member that each decay of the member feeds: its
// k-th power adds (mu dt)^(k-1) times the decay constants to the counters' rows.
TDecaySteps::Step TDecaySteps::SeriesStep(int exponent) const {
    const int n = Size();
    const double dt = std::ldexp(1.0, exponent);
    const double mu = Largest(FRates);
    std::vector<double> shifted(PackedSize(n), 0.0);
    Step power(2 * PackedSize(n), 0.0);
    for (int i = 0; i < n; ++i) {
        shifted[At(n, i, i)] = (mu - FRates[i]) * dt;
        power[2 * At(n, i, i)] = 1.0;
    }
    for (const TDecayFeed& feed : FFeeds)
        shifted[At(n, feed.To, feed.From)] += feed.Rate * dt;

    Step sum = power, next(power.size());
    double counterPower = 1.0; // (mu dt)^(k-1) / (k-1)!
    for (int k = 1; k <= MostSeriesTerms; ++k) {
        std::fill(next.begin(), next.end(), 0.0);
        for (int i = 0; i < n; ++i)
            next[2 * At(n, i, i) + 1] = counterPower * FRates[i] * dt;
        AddProduct(n, power.data(), shifted.data(), 1, next.data());
        for (std::size_t e = 0; e < next.size(); ++e) {
            next[e] /= k;
            sum[e] += next[e];
        }
        counterPower *= mu * dt / k;
        power.swap(next);
        // Every entry has had its first term once k reaches the number of members.
        if (k >= n && Negligible(power, sum, 1e-20))
            break;
    }
    const double shift = std::exp(-mu * dt);
    for (double& value : sum)
        value *= shift;
    SetDiagonal(sum, dt);
    return sum;
}

// `first`, then `second`: the atoms kept by both, and the decays of the first plus those that
// the atoms it kept give in the second.
TDecaySteps::Step TDecaySteps::Composed(const Step& first, const Step& second) const {
    Step step(first.size(), 0.0);
    for (std::size_t e = 1; e < step.size(); e += 2)
        step[e] = first[e];
    AddProduct(Size(), second.data(), first.data(), 2, step.data());
    return step;
}

void TDecaySteps::SetDiagonal(Step& step, double seconds) const {
    const int n = Size();
    for (int i = 0; i < n; ++i) {
        step[2 * At(n, i, i)] = std::exp(-FRates[i] * seconds);
        step[2 * At(n, i, i) + 1] = -std::expm1(-FRates[i] * seconds);
    }
}

void TDecaySteps::Apply(const Step& step, std::vector<double>& state) {
    const int n = Size();
    FScratch.resize(state.size());
    for (int i = 0; i < n; ++i) {
        FScratch[2 * i] = 0;
        FScratch[2 * i + 1] = state[2 * i + 1];
    }
    AddColumnsTimes(n, step.data(), 0, state.data(), 2, FScratch.data());
    state.swap(FScratch);
}

} // namespace kam
