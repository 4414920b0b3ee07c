#include "RNXElement.h"

#include "common/TextCompare.h"

#include <algorithm>
#include <array>
#include <bit>
#include <vector>

namespace kam {
namespace {

struct ElementTexts {
    std::string_view Symbol;
    std::string_view Names[LanguageCount]; // English, Russian, Ukrainian
};

// The Ukrainian names keep the small letter i as the Latin i, as the data have it.
constexpr ElementTexts Elements[ElementCount] = {
    {"H", {"Hydrogen", "Водород", "Водень"}},
    {"He", {"Helium", "Гелий", "Гелiй"}},
    {"Li", {"Lithium", "Литий", "Лiтiй"}},
    {"Be", {"Beryllium", "Бериллий", "Берилiй"}},
    {"B", {"Boron", "Бор", "Бор"}},
    {"C", {"Carbon", "Углерод", "Вуглець"}},
    {"N", {"Nitrogen", "Азот", "Азот"}},
    {"O", {"Oxygen", "Кислород", "Кисень"}},
    {"F", {"Fluorine", "Фтор", "Фтор"}},
    {"Ne", {"Neon", "Неон", "Неон"}},
    {"Na", {"Sodium", "Натрий", "Натрiй"}},
    {"Mg", {"Magnesium", "Магний", "Магнiй"}},
    {"Al", {"Aluminium", "Алюминий", "Алюмiнiй"}},
    {"Si", {"Silicon", "Кремний", "Кремнiй"}},
    {"P", {"Phosphorus", "Фосфор", "Фосфор"}},
    {"S", {"Sulphur", "Сера", "Сiрка"}},
    {"Cl", {"Chlorine", "Хлор", "Хлор"}},
    {"Ar", {"Argon", "Аргон", "Аргон"}},
    {"K", {"Potassium", "Калий", "Калiй"}},
    {"Ca", {"Calcium", "Кальций", "Кальцiй"}},
    {"Sc", {"Scandium", "Скандий", "Скандiй"}},
    {"Ti", {"Titanium", "Титан", "Титан"}},
    {"V", {"Vanadium", "Ванадий", "Ванадiй"}},
    {"Cr", {"Chromium", "Хром", "Хром"}},
    {"Mn", {"Manganese", "Марганец", "Марганець"}},
    {"Fe", {"Iron", "Железо", "Залiзо"}},
    {"Co", {"Cobalt", "Кобальт", "Кобальт"}},
    {"Ni", {"Nickel", "Никель", "Нiкель"}},
    {"Cu", {"Copper", "Медь", "Мiдь"}},
    {"Zn", {"Zinc", "Цинк", "Цинк"}},
    {"Ga", {"Gallium", "Галлий", "Галiй"}},
    {"Ge", {"Germanium", "Германий", "Германiй"}},
    {"As", {"Arsenic", "Мышьяк", "Миш'як"}},
    {"Se", {"Selenium", "Селен", "Селен"}},
    {"Br", {"Bromine", "Бром", "Бром"}},
    {"Kr", {"Krypton", "Криптон", "Криптон"}},
    {"Rb", {"Rubidium", "Рубидий", "Рубiдiй"}},
    {"Sr", {"Strontium", "Стронций", "Стронцiй"}},
    {"Y", {"Yttrium", "Иттрий", "Ітрiй"}},
    {"Zr", {"Zirconium", "Цирконий", "Цирконiй"}},
    {"Nb", {"Niobium", "Ниобий", "Нiобiй"}},
    {"Mo", {"Molybdenum", "Молибден", "Молiбден"}},
    {"Tc", {"Technetium", "Технеций", "Технецiй"}},
    {"Ru", {"Ruthenium", "Рутений", "Рутенiй"}},
    {"Rh", {"Rhodium", "Родий", "Родiй"}},
    {"Pd", {"Palladium", "Палладий", "Паладiй"}},
    {"Ag", {"Silver", "Серебро", "Срiбло"}},
    {"Cd", {"Cadmium", "Кадмий", "Кадмiй"}},
    {"In", {"Indium", "Индий", "Індiй"}},
    {"Sn", {"Tin", "Олово", "Олово"}},
    {"Sb", {"Antimony", "Сурьма", "Сурма"}},
    {"Te", {"Tellurium", "Теллур", "Телур"}},
    {"I", {"Iodine", "Йод", "Йод"}},
    {"Xe", {"Xenon", "Ксенон", "Ксенон"}},
    {"Cs", {"Caesium", "Цезий", "Цезiй"}},
    {"Ba", {"Barium", "Барий", "Барiй"}},
    {"La", {"Lanthanum", "Лантан", "Лантан"}},
    {"Ce", {"Cerium", "Церий", "Церiй"}},
    {"Pr", {"Praseodymium", "Празеодим", "Празеодим"}},
    {"Nd", {"Neodymium", "Неодим", "Неодим"}},
    {"Pm", {"Promethium", "Прометий", "Прометiй"}},
    {"Sm", {"Samarium", "Самарий", "Самарiй"}},
    {"Eu", {"Europium", "Европий", "Європiй"}},
    {"Gd", {"Gadolinium", "Гадолиний", "Гадолiнiй"}},
    {"Tb", {"Terbium", "Тербий", "Тербiй"}},
    {"Dy", {"Dysprosium", "Диспрозий", "Диспрозiй"}},
    {"Ho", {"Holmium", "Гольмий", "Гольмiй"}},
    {"Er", {"Erbium", "Эрбий", "Ербiй"}},
    {"Tm", {"Thulium", "Туллий", "Тулiй"}},
    {"Yb", {"Ytterbium", "Иттербий", "Ітербiй"}},
    {"Lu", {"Lutetium", "Лютеций", "Лютецiй"}},
    {"Hf", {"Hafnium", "Гафний", "Гафнiй"}},
    {"Ta", {"Tantalum", "Тантал", "Тантал"}},
    {"W", {"Tungsten", "Вольфрам", "Вольфрам"}},
    {"Re", {"Rhenium", "Рений", "Ренiй"}},
    {"Os", {"Osmium", "Осмий", "Осмiй"}},
    {"Ir", {"Iridium", "Иридий", "Іридiй"}},
    {"Pt", {"Platinum", "Платина", "Платина"}},
    {"Au", {"Gold", "Золото", "Золото"}},
    {"Hg", {"Mercury", "Ртуть", "Ртуть"}},
    {"Tl", {"Thallium", "Таллий", "Талiй"}},
    {"Pb", {"Lead", "Свинец", "Свинець"}},
    {"Bi", {"Bismuth", "Висмут", "Вiсмут"}},
    {"Po", {"Polonium", "Полоний", "Полонiй"}},
    {"At", {"Astatine", "Астат", "Астат"}},
    {"Rn", {"Radon", "Радон", "Радон"}},
    {"Fr", {"Francium", "Франций", "Францiй"}},
    {"Ra", {"Radium", "Радий", "Радiй"}},
    {"Ac", {"Actinium", "Актиний", "Актинiй"}},
    {"Th", {"Thorium", "Торий", "Торiй"}},
    {"Pa", {"Protactinium", "Протактиний", "Протактинiй"}},
    {"U", {"Uranium", "Уран", "Уран"}},
    {"Np", {"Neptunium", "Нептуний", "Нептунiй"}},
    {"Pu", {"Plutonium", "Плутоний", "Плутонiй"}},
    {"Am", {"Americium", "Америций", "Америцiй"}},
    {"Cm", {"Curium", "Кюрий", "Кюрiй"}},
    {"Bk", {"Berkelium", "Берклий", "Берклiй"}},
    {"Cf", {"Californium", "Калифорний", "Калiфорнiй"}},
    {"Es", {"Einsteinium", "Эйнштейний", "Ейнштейнiй"}},
    {"Fm", {"Fermium", "Фермий", "Фермiй"}},
    {"Md", {"Mendelevium", "Менделеевий", "Менделевiй"}},
    {"No", {"Nobelium", "Нобелий", "Нобелiй"}},
    {"Lr", {"Lawrencium", "Лоуренсий", "Лоуренсiй"}},
    {"Rf", {"Rutherfordium", "Резерфордий", "Резерфордiй"}},
    {"Db", {"Dubnium", "Дубний", "Дубнiй"}},
    {"__", {"NE", " ", " "}},
};

TQSLanguage CurrentSymbolLanguage = TQSLanguage::l_English;

std::vector<ElementSymbolEntry> SortBySymbol() {
    std::vector<ElementSymbolEntry> entries;
    for (int ordinal = 0; ordinal < RealElementCount; ++ordinal)
        entries.push_back({Elements[ordinal].Symbol, ElementFromOrdinal(ordinal)});
    std::sort(entries.begin(), entries.end(),
              [](const auto& a, const auto& b) { return CompareTextCI(a.Symbol, b.Symbol) < 0; });
    return entries;
}

// Letters a..z (either case) as 1..26; 0 for anything else.
int LetterNumber(char c) {
    const auto folded = static_cast<unsigned char>(c | 0x20);
    return folded >= 'a' && folded <= 'z' ? folded - 'a' + 1 : 0;
}

constexpr int LetterPairCount = 27 * 27;

// One or two letters as a number below LetterPairCount; -1 for any other text.
int LetterPairIndex(std::string_view text) {
    if (text.empty() || text.size() > 2)
        return -1;
    const int first = LetterNumber(text[0]);
    const int second = text.size() == 2 ? LetterNumber(text[1]) : 0;
    if (first == 0 || (text.size() == 2 && second == 0))
        return -1;
    return first * 27 + second;
}

} // namespace

bool TRNXElementSet::Empty() const {
    return std::all_of(FBits.begin(), FBits.end(), [](std::uint8_t b) { return b == 0; });
}

int TRNXElementSet::Count() const {
    int count = 0;
    for (std::uint8_t b : FBits)
        count += std::popcount(b);
    return count;
}

std::string_view ElementSymbol(TRNXElement element, TQSLanguage) {
    return Elements[ElementOrdinal(element)].Symbol;
}

std::string_view ElementName(TRNXElement element, TQSLanguage language) {
    return Elements[ElementOrdinal(element)].Names[LanguageIndex(language)];
}

std::span<const ElementSymbolEntry> ElementsBySymbol(TQSLanguage) {
    static const std::vector<ElementSymbolEntry> sorted = SortBySymbol();
    return sorted;
}

TRNXElement GetElementBySymbol(std::string_view symbol) {
    // Every symbol is one or two ASCII letters, matched in any letter case: a table over all
    // such pairs answers without comparing texts, as it is asked for every product written.
    static const auto byLetters = [] {
        std::array<TRNXElement, LetterPairCount> table;
        table.fill(TRNXElement::_NoRNXElement);
        for (const ElementSymbolEntry& entry : ElementsBySymbol(TQSLanguage::l_English))
            table[static_cast<std::size_t>(LetterPairIndex(entry.Symbol))] = entry.Element;
        return table;
    }();
    const int index = LetterPairIndex(symbol);
    return index < 0 ? TRNXElement::_NoRNXElement : byLetters[static_cast<std::size_t>(index)];
}

TQSLanguage SymbolLanguage() {
    return CurrentSymbolLanguage;
}

void SetSymbolLanguage(TQSLanguage language) {
    CurrentSymbolLanguage = language;
}

} // namespace kam
