#include "nuclides/RNXElement.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace kam {
namespace {

constexpr TQSLanguage AllLanguages[] = {TQSLanguage::l_English, TQSLanguage::l_Russian,
                                        TQSLanguage::l_Ukrainian};

struct ElementCase {
    TRNXElement Element;
    int Ordinal;
    const char* Symbol;
    const char* English;
    const char* Russian;
    const char* Ukrainian;
};

class ElementTableTest : public testing::TestWithParam<ElementCase> {};

TEST_P(ElementTableTest, HoldsSymbolAndNamesInThreeLanguages) {
    const ElementCase& c = GetParam();
    EXPECT_EQ(ElementOrdinal(c.Element), c.Ordinal);
    for (TQSLanguage language : AllLanguages)
        EXPECT_EQ(ElementSymbol(c.Element, language), c.Symbol);
    EXPECT_EQ(ElementName(c.Element, TQSLanguage::l_English), c.English);
    EXPECT_EQ(ElementName(c.Element, TQSLanguage::l_Russian), c.Russian);
    EXPECT_EQ(ElementName(c.Element, TQSLanguage::l_Ukrainian), c.Ukrainian);
}

INSTANTIATE_TEST_SUITE_P(
    Elements, ElementTableTest,
    testing::Values(ElementCase{TRNXElement::_H, 0, "H", "Hydrogen", "Водород", "Водень"},
                    ElementCase{TRNXElement::_Al, 12, "Al", "Aluminium", "Алюминий", "Алюмiнiй"},
                    ElementCase{TRNXElement::_S, 15, "S", "Sulphur", "Сера", "Сiрка"},
                    ElementCase{TRNXElement::_Co, 26, "Co", "Cobalt", "Кобальт", "Кобальт"},
                    ElementCase{TRNXElement::_Y, 38, "Y", "Yttrium", "Иттрий", "Ітрiй"},
                    ElementCase{TRNXElement::_Cs, 54, "Cs", "Caesium", "Цезий", "Цезiй"},
                    ElementCase{TRNXElement::_Eu, 62, "Eu", "Europium", "Европий", "Європiй"},
                    ElementCase{TRNXElement::_U, 91, "U", "Uranium", "Уран", "Уран"},
                    ElementCase{TRNXElement::_Db, 104, "Db", "Dubnium", "Дубний", "Дубнiй"},
                    ElementCase{TRNXElement::_NoRNXElement, 105, "__", "NE", " ", " "}));

TEST(ElementTableTest, UkrainianNamesWriteTheSmallIAsLatinI) {
    const std::string helium(ElementName(TRNXElement::_He, TQSLanguage::l_Ukrainian));
    EXPECT_EQ(helium, "Гел\x69й");
    EXPECT_EQ(helium.find("\xD1\x96"), std::string::npos); // no Cyrillic і (U+0456)
    // A capital at the start of a word stays the Cyrillic І (U+0406).
    EXPECT_EQ(std::string(ElementName(TRNXElement::_In, TQSLanguage::l_Ukrainian)).substr(0, 2),
              "\xD0\x86");
}

TEST(ElementTableTest, EveryRealElementHasDistinctSymbolAndName) {
    std::set<std::string> symbols;
    std::set<std::string> names;
    for (int ordinal = 0; ordinal < RealElementCount; ++ordinal) {
        const TRNXElement element = ElementFromOrdinal(ordinal);
        symbols.emplace(ElementSymbol(element));
        for (TQSLanguage language : AllLanguages)
            EXPECT_FALSE(ElementName(element, language).empty()) << ordinal;
        names.emplace(ElementName(element, TQSLanguage::l_Russian));
    }
    EXPECT_EQ(symbols.size(), 105u);
    EXPECT_EQ(names.size(), 105u);
}

TEST(ElementTableTest, OrdinalsOutsideTheTableMapToTheSentinel) {
    EXPECT_EQ(ElementFromOrdinal(104), TRNXElement::_Db);
    EXPECT_EQ(ElementFromOrdinal(105), TRNXElement::_NoRNXElement);
    EXPECT_EQ(ElementFromOrdinal(255), TRNXElement::_NoRNXElement);
    EXPECT_EQ(ElementFromOrdinal(-1), TRNXElement::_NoRNXElement);
}

TEST(ElementsBySymbolTest, IsSortedCaseInsensitivelyAndComplete) {
    for (TQSLanguage language : AllLanguages) {
        const auto table = ElementsBySymbol(language);
        ASSERT_EQ(table.size(), 105u);
        const char* first[] = {"Ac", "Ag", "Al", "Am", "Ar", "As",
                               "At", "Au", "B",  "Ba", "Be", "Bi"};
        for (std::size_t i = 0; i < std::size(first); ++i)
            EXPECT_EQ(table[i].Symbol, first[i]);
        std::set<TRNXElement> seen;
        for (const auto& entry : table) {
            EXPECT_EQ(ElementSymbol(entry.Element), entry.Symbol);
            seen.insert(entry.Element);
        }
        EXPECT_EQ(seen.size(), 105u);
        EXPECT_EQ(seen.count(TRNXElement::_NoRNXElement), 0u);
    }
}

TEST(GetElementBySymbolTest, FindsEverySymbolInAnyLetterCase) {
    for (int ordinal = 0; ordinal < RealElementCount; ++ordinal) {
        const TRNXElement element = ElementFromOrdinal(ordinal);
        std::string symbol(ElementSymbol(element));
        EXPECT_EQ(GetElementBySymbol(symbol), element) << symbol;
        for (char& c : symbol)
            c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        EXPECT_EQ(GetElementBySymbol(symbol), element) << symbol;
        for (char& c : symbol)
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        EXPECT_EQ(GetElementBySymbol(symbol), element) << symbol;
    }
}

TEST(GetElementBySymbolTest, RejectsUnknownAndOverlongSymbols) {
    for (const char* text :
         {"", "Xx", "Csx", "Cox", "__", "-", "C-", " C", "C@", "[a", "\xC3\x84", "C\xE3"})
        EXPECT_EQ(GetElementBySymbol(text), TRNXElement::_NoRNXElement) << "'" << text << "'";
}

TEST(GetElementBySymbolTest, GivesTheSameResultInEverySymbolLanguage) {
    for (TQSLanguage language : AllLanguages) {
        SetSymbolLanguage(language);
        EXPECT_EQ(GetElementBySymbol("cs"), TRNXElement::_Cs);
    }
    SetSymbolLanguage(TQSLanguage::l_English);
}

TEST(TRNXElementSetTest, StoresBitNForOrdinalNIn14Bytes) {
    TRNXElementSet set;
    EXPECT_TRUE(set.Empty());
    set.Include(TRNXElement::_H);
    set.Include(TRNXElement::_Db);
    set.Include(TRNXElement::_NoRNXElement);
    EXPECT_EQ(set.Count(), 3);
    EXPECT_EQ(set.Bytes()[0], 0x01);
    EXPECT_EQ(set.Bytes()[13], 0x03); // ordinals 104 and 105
    EXPECT_TRUE(set.Contains(TRNXElement::_Db));
    EXPECT_FALSE(set.Contains(TRNXElement::_Rf));
    set.Exclude(TRNXElement::_Db);
    EXPECT_FALSE(set.Contains(TRNXElement::_Db));
    EXPECT_EQ(set.Count(), 2);
    static_assert(TRNXElementSet::ByteSize == 14);
}

} // namespace
} // namespace kam
