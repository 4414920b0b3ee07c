#include "MixtureDoses.h"

#include "common/FloatFormat.h"
#include "common/ShortestDecimal.h"

#include <cstdio>
#include <cstdlib>

namespace kam {
namespace {

// A sum without the binary noise of its additions (1.3e-05 + 1.34e-05 is 2.64e-05, not
// 2.6399999999999998e-05): added in extended precision and kept to the 15 significant digits
// a double holds for certain.
double SumWithoutNoise(long double sum) {
    char text[40];
    std::snprintf(text, sizeof text, "%.15Lg", sum);
    return std::strtod(text, nullptr);
}

} // namespace

TMixtureDoses::TMixtureDoses(const std::vector<TMixtureIntake>& rows) {
    FDosesSv.reserve(rows.size());
    long double total = 0;
    std::array<long double, IntakePathCount> intakes{};
    for (const TMixtureIntake& row : rows) {
        // Decimal arithmetic, so that 1000 Bq at 1.3e-08 Sv/Bq is 1.3e-05 Sv exactly as written.
        const double dose = DecimalScaled(row.IntakeBq, row.E50SvPerBq);
        FDosesSv.push_back(dose);
        total += dose;
        intakes[static_cast<std::size_t>(row.Route)] += row.IntakeBq;
    }
    FTotalSv = SumWithoutNoise(total);
    for (std::size_t route = 0; route < intakes.size(); ++route)
        FIntakesBq[route] = SumWithoutNoise(intakes[route]);
}

std::optional<double> TMixtureDoses::Share(int index) const {
    if (FTotalSv <= 0)
        return std::nullopt;
    return DoseSv(index) / FTotalSv;
}

std::string TMixtureDoses::ShareText(std::optional<double> share) {
    return share ? FormatFloat("0.0", *share * 100) : "-";
}

} // namespace kam
