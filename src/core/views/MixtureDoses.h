#pragma once

#include "dose/DoseTypes.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace kam {

// What one row of a mixture brings to its dose: the route, the activity taken in and the
// committed effective dose coefficient, in base units.
struct TMixtureIntake {
    TVELTIntakePath Route = TVELTIntakePath::ipIngestion;
    double IntakeBq = 0;
    double E50SvPerBq = 0;
};

// The committed effective doses of a mixture: each row's intake × e(50), its share of the
// total, the total, and the activity taken in by each route.
class TMixtureDoses {
public:
    TMixtureDoses() = default;
    explicit TMixtureDoses(const std::vector<TMixtureIntake>& rows);

    int Count() const { return static_cast<int>(FDosesSv.size()); }
    double DoseSv(int index) const { return FDosesSv.at(static_cast<std::size_t>(index)); }
    // The row's part of the total, 0 to 1; none while the total is 0.
    std::optional<double> Share(int index) const;
    double TotalSv() const { return FTotalSv; }
    double IntakeBq(TVELTIntakePath route) const {
        return FIntakesBq[static_cast<std::size_t>(route)];
    }

    // A share as the page shows it: percent with one decimal, "-" for none.
    static std::string ShareText(std::optional<double> share);

private:
    std::vector<double> FDosesSv;
    double FTotalSv = 0;
    std::array<double, IntakePathCount> FIntakesBq{};
};

} // namespace kam
