#include "DPUMTable.h"

#include "common/ShortestDecimal.h"

#include "CopiedText.h"
#include "TabSeparated.h"
#include "common/FloatFormat.h"
#include "dose/VELTRNData.h"

#include <cstdio>

namespace kam {
namespace {

constexpr const char* Dash = "-";
constexpr int LastFractionIndex = 39; // from index 40 (10 days) on every time is whole
constexpr int WholeDayIndexes[] = {10, 18, 22, 26, 30, 32, 34, 36, 38};

struct DisplayTexts {
    const char* Caption;
    const char* Axis;
};

constexpr DisplayTexts Texts[DPUMDisplayCount] = {
    {"Committed Effective Dose per Predicted Content in an Organ or Excreta Sample (Dose per "
     "Content Functions z(t))",
     "Committed Effective Dose per Predicted Content"},
    {"Content in an Organ or Excreta Sample Associated with the Specified above Committed "
     "Effective Dose",
     "Content Associated with the Specified Committed Effective Dose"},
    {"Content in an Organ or Excreta Sample per Intake (Reference Bioassay Functions m(t))",
     "Content per Intake"},
};

std::string English(TQSActivityUnit unit) {
    return std::string(ActivityUnitText(unit, TQSLanguage::l_English));
}

std::string English(TQSDoseUnit unit) {
    return std::string(DoseUnitText(unit, TQSLanguage::l_English));
}

// What follows the caption and the axis title: the units of the shown values.
std::string UnitSuffix(const TDPUMChoice& choice) {
    switch (choice.Display) {
    case TDPUMDisplay::DosePerContent:
        return ", " + English(choice.DoseUnit) + "/" + English(choice.ContentUnit);
    case TDPUMDisplay::ContentForDose:
        return " (" + TDPUMTable::DoseText(choice.DoseMSv) + " mSv), " +
               English(choice.ContentUnit);
    case TDPUMDisplay::ContentPerIntake:
        break;
    }
    return ", " + English(choice.ContentUnit) + " per " + English(choice.IntakeUnit);
}

std::string TimeText(TQSTimeUnit unit, float days) {
    switch (unit) {
    case TQSTimeUnit::tuHour:
        return FormatFloat("#0", days * 24.0);
    case TQSTimeUnit::tuYear:
        return FormatSignificant(3, days / 365.0);
    default:
        return FormatFloat("#0.######", days * TDPUMTable::TimeFactor(unit));
    }
}

} // namespace

TVELTSourceOrgan TDPUMTable::CompartmentOfColumn(int col) {
    for (int c = 0; c < SourceOrganCount; ++c)
        if (DPUMColumns[static_cast<std::size_t>(c)] == col)
            return static_cast<TVELTSourceOrgan>(c);
    return TVELTSourceOrgan::soSkeleton;
}

bool TDPUMTable::WholeDayIndex(int timeIndex) {
    if (timeIndex > LastFractionIndex)
        return true;
    for (int index : WholeDayIndexes)
        if (index == timeIndex)
            return true;
    return false;
}

double TDPUMTable::TimeFactor(TQSTimeUnit unit) {
    return TimeUnitFactor365(unit);
}

std::string TDPUMTable::TimeTitle(TQSTimeUnit unit) {
    return "Time, " + std::string(TimeUnitPluralName(unit, TQSLanguage::l_English));
}

std::string TDPUMTable::DoseText(double doseMSv) {
    char text[32];
    std::snprintf(text, sizeof text, "%.15g", doseMSv);
    return text;
}

std::string TDPUMTable::CaptionText(const TDPUMChoice& choice) {
    return Texts[static_cast<int>(choice.Display)].Caption + UnitSuffix(choice);
}

std::string TDPUMTable::ValueUnit() const {
    switch (FChoice.Display) {
    case TDPUMDisplay::DosePerContent:
        return English(FChoice.DoseUnit) + "/" + English(FChoice.ContentUnit);
    case TDPUMDisplay::ContentForDose:
        return English(FChoice.ContentUnit);
    case TDPUMDisplay::ContentPerIntake:
        break;
    }
    return English(FChoice.ContentUnit) + "/" + English(FChoice.IntakeUnit);
}

std::string TDPUMTable::AxisTitle(const TDPUMChoice& choice) {
    return Texts[static_cast<int>(choice.Display)].Axis + UnitSuffix(choice);
}

std::vector<std::string> TDPUMTable::MaterialTexts(const TVELTRNData& data, TVELTIntakePath route) {
    std::vector<std::string> texts;
    data.GetCompoundsList(route, texts);
    return texts;
}

bool TDPUMTable::AmadApplies(const TVELTRNData& data, TVELTIntakePath route, int material) {
    return route == TVELTIntakePath::ipInhalation && data.IsAerosol(material);
}

TDPUMTable::TDPUMTable() {
    for (int col = 1; col < ColCount; ++col)
        SetCell(col, 0, std::string(SourceOrganNames[static_cast<int>(CompartmentOfColumn(col))]));
    FCaption = CaptionText(FChoice);
    FAxisTitle = AxisTitle(FChoice);
    FillTimeColumn(0);
    for (int col = 1; col < ColCount; ++col)
        SetCell(col, 1, Dash);
}

void TDPUMTable::Resize(int rows) {
    FRowCount = rows;
    for (int col = 0; col < ColCount; ++col) {
        FCells[static_cast<std::size_t>(col)].resize(static_cast<std::size_t>(rows));
        FValues[static_cast<std::size_t>(col)].resize(static_cast<std::size_t>(rows));
    }
}

void TDPUMTable::SetCell(int col, int row, std::string text, std::optional<double> value) {
    if (row >= FRowCount)
        Resize(row + 1);
    FCells[static_cast<std::size_t>(col)][static_cast<std::size_t>(row)] = std::move(text);
    FValues[static_cast<std::size_t>(col)][static_cast<std::size_t>(row)] = value;
}

const std::string& TDPUMTable::Cell(int col, int row) const {
    return FCells[static_cast<std::size_t>(col)][static_cast<std::size_t>(row)];
}

std::optional<double> TDPUMTable::Value(int col, int row) const {
    return FValues[static_cast<std::size_t>(col)][static_cast<std::size_t>(row)];
}

// FillDPUMTimeColumn: the time of every shown index from row 1; with no shown index a row of
// dashes.
void TDPUMTable::FillTimeColumn(int length) {
    std::vector<int> shown;
    for (int q = 1; q < length; ++q)
        if (!FChoice.WholeDays || WholeDayIndex(q))
            shown.push_back(q);
    Resize(1 + std::max<int>(1, static_cast<int>(shown.size())));
    SetCell(0, 0, TimeTitle(FChoice.TimeUnit));
    if (shown.empty()) {
        for (int col = 0; col < ColCount; ++col)
            SetCell(col, 1, Dash);
        return;
    }
    const double factor = TimeFactor(FChoice.TimeUnit);
    const auto& times = BioassayTimes();
    for (std::size_t row = 0; row < shown.size(); ++row) {
        const float days = times[static_cast<std::size_t>(shown[row])];
        SetCell(0, static_cast<int>(row) + 1, TimeText(FChoice.TimeUnit, days),
                DecimalScaled(StoredValue(days), factor));
    }
}

// One compartment: its values from time index 1 on, dashes below its last value. With
// `nothingShown` no value can be given and every cell is a dash.
void TDPUMTable::FillColumn(int col, const TVELTOrganData& values, double factor, bool divide,
                            bool nothingShown) {
    auto& points = FPoints[static_cast<std::size_t>(col - 1)];
    const double timeFactor = TimeFactor(FChoice.TimeUnit);
    const auto& times = BioassayTimes();
    const int length = std::min<int>(static_cast<int>(values.size()), BioassayTimeCount);
    int row = 1;
    for (int q = 1; q < length; ++q) {
        if (FChoice.WholeDays && !WholeDayIndex(q))
            continue;
        const float v = values[static_cast<std::size_t>(q)];
        // A value that is not a number counts as too small to show.
        if (nothingShown || !(v >= SmallestShown)) {
            SetCell(col, row, Dash);
        } else {
            const double shown = divide ? factor / StoredValue(v) : factor * StoredValue(v);
            SetCell(col, row, FormatExp(2, shown), shown);
            points.push_back({times[static_cast<std::size_t>(q)] * timeFactor, shown});
        }
        ++row;
    }
    for (; row < FRowCount; ++row)
        SetCell(col, row, Dash);
}

bool TDPUMTable::Recalc(const TVELTRNData& data, const TDPUMChoice& choice) {
    FChoice = choice;
    FCaption = CaptionText(choice);
    FAxisTitle = AxisTitle(choice);
    for (auto& points : FPoints)
        points.clear();

    const int amad = AmadApplies(data, choice.Route, choice.MaterialIndex) ? choice.AmadIndex : 0;
    TVELTActivityResultData result;
    float e50 = 0;
    bool found = data.GetActivitiesNew(choice.Route, choice.MaterialIndex, amad, result);
    if (found && choice.Display != TDPUMDisplay::ContentPerIntake)
        found = data.GetEffDose(choice.Route, choice.MaterialIndex, amad, e50);
    if (!found) {
        for (int col = 1; col < ColCount; ++col)
            FHidden[static_cast<std::size_t>(col)] = true;
        return false;
    }

    const double content = ActivityUnitFactor(choice.ContentUnit);
    double factor = 1;
    bool divide = false;
    // No content belongs to a dose when the data give no dose per intake.
    bool nothingShown = false;
    switch (choice.Display) {
    case TDPUMDisplay::DosePerContent:
        factor = DecimalScaled(StoredValue(e50), content, DoseUnitFactor(choice.DoseUnit));
        divide = true;
        break;
    case TDPUMDisplay::ContentForDose:
        nothingShown = e50 == 0;
        factor = nothingShown ? 0 : choice.DoseMSv * 0.001 / StoredValue(e50) / content;
        break;
    case TDPUMDisplay::ContentPerIntake:
        factor = ActivityUnitFactor(choice.IntakeUnit) / content;
        break;
    }

    FillTimeColumn(result.GetMaxSeriesLength());
    for (int c = 0; c < SourceOrganCount; ++c) {
        const auto organ = static_cast<TVELTSourceOrgan>(c);
        const int col = DPUMColumns[static_cast<std::size_t>(c)];
        std::string title(SourceOrganNames[static_cast<std::size_t>(c)]);
        FHidden[static_cast<std::size_t>(col)] = !result.FOrganPresentSet.Contains(organ);
        if (FHidden[static_cast<std::size_t>(col)]) {
            SetCell(col, 0, title);
            continue;
        }
        const TRNXRec& measured = result.FRNuclideSrc[static_cast<std::size_t>(c)];
        if (!(measured == data.FRNuclide))
            title += " (" + measured.Name().str() + ")";
        SetCell(col, 0, title);
        FillColumn(col, result.FActivityData[static_cast<std::size_t>(c)], factor, divide,
                   nothingShown);
    }
    return true;
}

std::string TDPUMTable::CopyHead(const std::string& radionuclide, const std::string& material,
                                 const std::string& amad) const {
    return "Radionuclide\t" + radionuclide + "\r\nRoute of Intake\t" +
           std::string(IntakePathNames[static_cast<std::size_t>(FChoice.Route)]) +
           "\r\nMaterial\t" + material + "\r\nAMTD/AMAD, µm\t" + amad + "\r\n" +
           CopiedText(FCaption) + "\r\n";
}

std::string TDPUMTable::ClipboardText(const std::string& radionuclide, const std::string& material,
                                      const std::string& amad) const {
    return CopyHead(radionuclide, material, amad) + "\r\n" +
           TabSeparatedRows(*this, ColCount, FRowCount, [](int) { return true; });
}

} // namespace kam
