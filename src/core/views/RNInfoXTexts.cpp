/*
 * Supplies the texts of the decay data viewer and a few helpers for formatting them. A fixed table
 * holds one row per TRNInfoXText value, with English, Russian and Ukrainian columns. A lookup
 * indexes that table first by the text and then by the language index. Separate helpers spell out
 * a Greek first letter, format air kerma values and give the left position of the absorption
 * types.
 */
#include "RNInfoXTexts.h"

#include "common/FloatFormat.h"

#include <array>

namespace kam {
namespace {

using Row = std::array<std::string_view, LanguageCount>;

// English, Russian, Ukrainian, in the order of TRNInfoXText.
constexpr Row Texts[] = {
    {"Radionuclide information", "Характеристики радионуклидов", "Характеристики радiонуклiдiв"},
    {"Radionuclide", "Радионуклид", "Радiонуклiд"},
    {"Probable ancestors for", "Вероятные материнские радионуклиды для",
     "Ймовiрнi материнськi радiонуклiди для"},
    {"Probable ancestor for", "Вероятный материнский радионуклид для",
     "Ймовiрний материнський радiонуклiд для"},
    {"has no probable ancestors", "не имеет вероятных материнских радионуклидов",
     "не має ймовiрних материнських радiонуклiдiв"},
    {"Type(s) of materials:", "Референтные типы системного поступления:",
     "Референтнi типи системного надходження:"},
    {"Direct", "Прямые", "Прямi"},
    {"Yield", "Выход", "Вихiд"},
    {"Main", "Главные", "Головнi"},
    {"Others", "Другие", "Iншi"},
    {"Contribution to total equilibrium dose constant",
     "Вклад в суммарную константу равновесной дозы",
     "Внесок до суммарної константи рiвноважної дози"},
    {"Equilibrium dose constants, MeV", "Константы равновесной дозы, МэВ",
     "Константи рiвноважної дози, МеВ"},
    {"Average energies, MeV", "Средняя энергия, МэВ", "Середня енергiя, МеВ"},
    {"b, ic, Auger", "b, ic, Оже", "b, ic, Оже"},
    {"Photons", "Фотоны", "Фотони"},
    {"Fission fragments & neutrons", "Ядра отдачи и нейтроны", "Ядра вiддачi i нейтрони"},
    {"Air kerma-rate constant", "Постоянная мощности кермы в воздухе",
     "Стала потужостi керми у повiтрi"},
    {"Air kerma coefficient", "Коэффициент кермы в воздухе", "Коефiцiєнт керми у повiтрi"},
    {"Press left mouse button and drag to new location",
     "Нажмите левую кнопку мыши и перенесите в другое место",
     "Натиснiть лiву кнопку мишi та перенесiть в iнше мiсце"},
    {"No data!", "Нет данных!", "Немає даних!"},
    {"Converter", "Converter", "Converter"},
};

} // namespace

// The rows must follow the enum order, and the enum and the table each have 21 entries. The
// returned view refers to a string literal, so it stays valid for the whole run.
std::string_view RNInfoXText(TRNInfoXText text, TQSLanguage language) {
    return Texts[static_cast<int>(text)][static_cast<std::size_t>(LanguageIndex(language))];
}

// An empty label gives an empty string. Only the first byte is tested, and any other first letter
// returns the label unchanged, so "g lines" gives "γ lines" and "x rays" stays as it is.
std::string WithGreekLetter(std::string_view label) {
    if (label.empty())
        return {};
    std::string greek;
    switch (label.front()) {
    case 'a':
        greek = "α";
        break;
    case 'b':
        greek = "β";
        break;
    case 'g':
        greek = "γ";
        break;
    default:
        return std::string(label);
    }
    // substr(1) drops exactly the one letter that was replaced.
    return greek + std::string(label.substr(1));
}

std::string KermaText(double value) {
    // Only an exact zero takes the short form; any nonzero value, however small, uses the pattern.
    return value != 0 ? FormatFloat("0.000e-00", value) : "0";
}

int AbsorptionTypesLeft(TQSLanguage language) {
    // English gets one position and every other language shares the other one.
    return language == TQSLanguage::l_English ? 147 : 235;
}

} // namespace kam
