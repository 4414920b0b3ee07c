#pragma once

#include <array>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace kam {

// One result in a fit of several intakes: its measured value (or detection limit) M, the
// content each intake predicts per unit amount, m_j, and its lognormal width ln SF.
struct SeveralIntakesPoint {
    double ValueBq;
    std::vector<double> MPerBq; // one per intake
    double LogSF;
    bool LessThan = false;
};

// The amounts I_j >= 0 that maximise the lognormal likelihood of the results (limits by the
// probability of lying below them), the prediction of a result being the sum of I_j m_j.
struct SeveralIntakesFit {
    std::vector<double> AmountsBq;
    std::vector<std::array<double, 2>> Ci95Bq; // profile likelihood, others maximised
    double LogLikelihood = 0;
    std::vector<double> Gradient; // d lnL / d I_j at the answer
};

// Intakes (by their place, from 0) whose contents are combinations of the others'.
class IndistinguishableIntakes : public std::invalid_argument {
public:
    IndistinguishableIntakes(const std::string& text, std::vector<std::size_t> intakes)
        : std::invalid_argument(text), Intakes(std::move(intakes)) {}
    std::vector<std::size_t> Intakes;
};

// IndistinguishableIntakes for amounts the results cannot tell apart; std::invalid_argument
// for a fit without any result above its limit.
SeveralIntakesFit FitSeveralIntakes(const std::vector<SeveralIntakesPoint>& points);

// ln L and its gradient at given amounts; -infinity where a result is predicted as nothing.
double SeveralIntakesLogLikelihood(const std::vector<SeveralIntakesPoint>& points,
                                   const std::vector<double>& amounts,
                                   std::vector<double>* gradient = nullptr);

} // namespace kam
