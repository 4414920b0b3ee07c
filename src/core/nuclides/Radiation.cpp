/*
 * Holds the fixed table of the 14 radiation types of the spectrum files and looks rows up by their
 * 1-based value. Each row has a code, a source-data type number, a statistics group, and names and
 * labels per language. The file also provides the shared energy grids: the beta grid is built once
 * from decimal texts on the first call, and the neutron bin edges are a constant array. Both are
 * returned by reference to static objects.
 */
#include "Radiation.h"

#include <charconv>
#include <cmath>
#include <string>

namespace kam {
namespace {

using G = TRNXStatisticsGroup;

// Row i holds the type whose Value is i + 1, which RadiationInfo relies on. Prompt and delayed
// gamma share source code 1 with gamma rays, and delayed beta shares 5 with beta minus. Types 9 to
// 11 belong to no statistics group.
constexpr TRNXRadiationInfo Radiations[RadiationCount] = {
    {1,
     "G",
     1,
     G::Photons,
     {"Gamma rays", "Гамма-излучение", "Гамма-випромiнювання"},
     {"g", "g", "g"}},
    {2,
     "X",
     2,
     G::Photons,
     {"X-rays", "Рентгеновское излучение", "Рентгенiвське випромiнювання"},
     {"x", "X-ray", "X-ray"}},
    {3,
     "AQ",
     3,
     G::Photons,
     {"Annihilation photons", "Аннигиляционные фотоны", "Анiгiляцiйнi фотони"},
     {"aq", "aq", "aq"}},
    {4,
     "B+",
     4,
     G::BetaAndElectrons,
     {"Beta+ particles", "Бета-частицы (позитроны)", "Бета-частки (позитрони)"},
     {"b+", "b+", "b+"}},
    {5,
     "B-",
     5,
     G::BetaAndElectrons,
     {"Beta- particles", "Бета-частицы (электроны)", "Бета-частки (електрони)"},
     {"b-", "b-", "b-"}},
    {6,
     "IE",
     6,
     G::BetaAndElectrons,
     {"Internal conversion electrons", "Электроны внутренней конверсии",
      "Електрони внутрiшньої конверсiї"},
     {"ie", "ie", "ie"}},
    {7,
     "AE",
     7,
     G::BetaAndElectrons,
     {"Auger electrons", "Электроны Оже", "Електрони Оже"},
     {"ae", "e Оже", "e Оже"}},
    {8, "A", 8, G::Alpha, {"Alpha particles", "Альфа-частицы", "Альфа-частки"}, {"a", "a", "a"}},
    {9,
     "AR",
     9,
     G::None,
     {"Alpha recoil nuclei", "Ядра альфа-отдачи", "Ядра альфа-вiддачi"},
     {"ar", "ar", "ar"}},
    {10,
     "FF",
     10,
     G::None,
     {"Fission fragments", "Осколки деления", "Осколки дiлення"},
     {"ff", "ff", "ff"}},
    {11, "N", 11, G::None, {"Neutrons", "Нейтроны", "Нейтрони"}, {"n", "n", "n"}},
    {12,
     "PG",
     1,
     G::Photons,
     {"Prompt gamma rays", "Мгновенное гамма-излучение", "Миттєве гамма-випромiнювання"},
     {"pg", "pg", "pg"}},
    {13,
     "DG",
     1,
     G::Photons,
     {"Delayed gamma rays", "Запаздывающее гамма-излучение", "Запiзнювальне гамма-випромiнювання"},
     {"dg", "dg", "dg"}},
    {14,
     "DB",
     5,
     G::BetaAndElectrons,
     {"Delayed beta particles", "Запаздывающие бета-частицы", "Запiзнювальнi бета-частки"},
     {"sb", "sb", "sb"}},
};

// Indexed by LanguageIndex, like the Names and Labels of each row.
constexpr std::string_view FissionGroupNames[LanguageCount] = {
    "Fission fragments & neutrons", "Ядра отдачи и нейтроны", "Ядра вiддачi i нейтрони"};

// Mantissas repeated in every decade of the beta grid.
// Decimal texts, so that each energy is the float nearest to its decimal value (a float
// mantissa times a decade is often one step off).
constexpr std::string_view BetaMantissas[] = {
    "1",   "1.1", "1.2", "1.3", "1.4", "1.5", "1.6", "1.8", "2", "2.2", "2.4", "2.6", "2.8", "3",
    "3.2", "3.6", "4",   "4.5", "5",   "5.5", "6",   "6.5", "7", "7.5", "8",   "8.5", "9"};

// Parses the text "mantissa e exponent" with std::from_chars, which rounds to the nearest float.
// "1.1" with exponent -2 becomes "1.1e-2", the float nearest 0.011. A failed parse leaves 0.
float DecimalEnergy(std::string_view mantissa, int exponent) {
    const std::string text = std::string(mantissa) + "e" + std::to_string(exponent);
    float value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

} // namespace

const TRNXRadiationInfo* RadiationInfo(int value) {
    // Shifts the 1-based value to the 0-based row; 0, negatives or anything above 14 give nullptr.
    return IsValidRadiation(value) ? &Radiations[value - 1] : nullptr;
}

bool IsValidRadiation(int value) {
    return value >= 1 && value <= RadiationCount;
}

std::string_view FissionGroupName(TQSLanguage language) {
    return FissionGroupNames[LanguageIndex(language)];
}

const std::array<float, BetaGridCount>& BetaEnergyGrid() {
    // Built on the first call only. One leading 0, then 5 decades of 27 mantissas (135 values up
    // to 9 MeV), then 10 and 10.5, fill all 138 entries. Any change to BetaMantissas must keep
    // this total equal to BetaGridCount.
    static const auto grid = [] {
        std::array<float, BetaGridCount> values{};
        int i = 0;
        values[i++] = 0;
        // The decades from 0.0001 to 1 MeV.
        for (int exponent = -4; exponent <= 0; ++exponent) {
            for (std::string_view mantissa : BetaMantissas)
                values[i++] = DecimalEnergy(mantissa, exponent);
        }
        values[i++] = 10;
        values[i++] = 10.5f;
        return values;
    }();
    return grid;
}

const std::array<float, NeutronGridCount>& NeutronEnergyGrid() {
    // Edges ascend from 4.14e-7 to 15 MeV; as a constexpr array, the grid needs no first-call
    // setup.
    static constexpr std::array<float, NeutronGridCount> grid = {
        4.14e-7f, 1e-6f, 1e-5f, 5e-5f, 1e-4f, 2e-4f, 4e-4f, 7e-4f, 0.001f, 0.003f, 0.006f,
        0.01f,    0.02f, 0.04f, 0.06f, 0.08f, 0.1f,  0.15f, 0.2f,  0.25f,  0.3f,   0.35f,
        0.4f,     0.45f, 0.5f,  0.55f, 0.6f,  0.7f,  0.8f,  0.9f,  1,      1.2f,   1.4f,
        1.6f,     1.8f,  2,     2.3f,  2.6f,  3,     3.5f,  4,     4.5f,   5,      6,
        7,        8,     9,     10,    11,    12,    13,    14,    15};
    return grid;
}

} // namespace kam
