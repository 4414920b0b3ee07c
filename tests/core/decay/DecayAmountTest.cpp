#include "decay/DecayAmount.h"
#include "common/InputError.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kam {
namespace {

struct AmountCase {
    const char* Text;
    double Value; // in Bq, g, atoms or mol
    TAmountKind Kind;
};

class AmountText : public ::testing::TestWithParam<AmountCase> {};

TEST_P(AmountText, ReadsNumberAndUnit) {
    const AmountCase& c = GetParam();
    const TDecayAmount amount = ParseDecayAmount(c.Text, TQSActivityUnit::au_kBq, "Cs-137");
    EXPECT_EQ(amount.Kind, c.Kind) << c.Text;
    EXPECT_DOUBLE_EQ(amount.Value, c.Value) << c.Text;
}

// A bare number takes the unit given for bare numbers (kBq here); case tells milli from mega.
INSTANTIATE_TEST_SUITE_P(
    Table, AmountText,
    ::testing::Values(
        AmountCase{"3", 3e3, TAmountKind::ActivityBq},
        AmountCase{"2.5e-3", 2.5, TAmountKind::ActivityBq},
        AmountCase{"7Bq", 7, TAmountKind::ActivityBq},
        AmountCase{"7mBq", 7e-3, TAmountKind::ActivityBq},
        AmountCase{"7MBq", 7e6, TAmountKind::ActivityBq},
        AmountCase{"2.5uCi", 2.5 * 3.7e4, TAmountKind::ActivityBq},
        AmountCase{"2.5µCi", 2.5 * 3.7e4, TAmountKind::ActivityBq},
        AmountCase{"1EBq", 1e18, TAmountKind::ActivityBq},
        AmountCase{"1e3EBq", 1e21, TAmountKind::ActivityBq},
        AmountCase{"1Ci", 3.7e10, TAmountKind::ActivityBq},
        AmountCase{"1 mCi", 3.7e7, TAmountKind::ActivityBq},
        AmountCase{"1g", 1, TAmountKind::Grams}, AmountCase{"250mg", 0.25, TAmountKind::Grams},
        AmountCase{"4ug", 4e-6, TAmountKind::Grams}, AmountCase{"4µg", 4e-6, TAmountKind::Grams},
        AmountCase{"1.5kg", 1500, TAmountKind::Grams},
        AmountCase{"1e20atoms", 1e20, TAmountKind::Atoms},
        AmountCase{" 0.5 mol ", 0.5, TAmountKind::Moles}, AmountCase{"0g", 0, TAmountKind::Grams}));

TEST(DecayAmount, MistakesNameTheTextAndTheRadionuclide) {
    const struct {
        const char* Text;
        const char* Message;
    } cases[] = {
        {"", "bad amount '' of Cs-137"},
        {"abc", "bad amount 'abc' of Cs-137"},
        {"g", "bad amount 'g' of Cs-137"},
        {"inf", "bad amount 'inf' of Cs-137"},
        {"nan", "bad amount 'nan' of Cs-137"},
        {"-1", "negative amount '-1' of Cs-137"},
        {"-2g", "negative amount '-2g' of Cs-137"},
        {"1MG", "unknown unit 'MG' in amount '1MG' of Cs-137"},
        {"1kbq", "unknown unit 'kbq' in amount '1kbq' of Cs-137"},
        {"1 atom", "unknown unit 'atom' in amount '1 atom' of Cs-137"},
        {"1e300EBq", "Cs-137=1e300EBq is too large"},
        {"1e306kg", "Cs-137=1e306kg is too large"},
    };
    for (const auto& c : cases) {
        try {
            ParseDecayAmount(c.Text, TQSActivityUnit::au_Bq, "Cs-137");
            ADD_FAILURE() << c.Text << " was taken";
        } catch (const InputError& error) {
            EXPECT_NE(std::string(error.what()).find(c.Message), std::string::npos) << error.what();
        }
    }
}

// Lines as a spreadsheet or a text copies them: tabs or blanks, with or without a unit of
// their own; blank lines skipped.
TEST(DecayAmount, PastedLinesGiveNameNumberAndUnit) {
    const auto lines = ParseInventoryLines("Co-60\t2\tMBq\r\n  Am-241 2.5uCi\n\nH-3\r\n"
                                           "Cs-137=1g\nU-238 1e20 atoms\nSr-90;3");
    ASSERT_EQ(lines.size(), 6u);
    const std::vector<std::vector<std::string>> expected = {
        {"Co-60", "2", "MBq"}, {"Am-241", "2.5", "uCi"},   {"H-3", "", ""},
        {"Cs-137", "1", "g"},  {"U-238", "1e20", "atoms"}, {"Sr-90", "3", ""}};
    for (std::size_t i = 0; i < lines.size(); ++i)
        EXPECT_EQ((std::vector<std::string>{lines[i].Name, lines[i].Number, lines[i].Unit}),
                  expected[i]);
    EXPECT_TRUE(ParseInventoryLines("\r\n \n").empty());
}

TEST(DecayAmount, PastedLineMistakesNameTheLine) {
    const struct {
        const char* Text;
        const char* Message;
    } cases[] = {
        {"Co-60 2 MBq\nnot-a-name 3", "'not-a-name' is not a radionuclide name"},
        {"Co-60 2 MBq extra", "'Co-60 2 MBq extra' is not a radionuclide, an amount and a unit"},
        {"Co-60 2 furlongs", "unknown unit 'furlongs' in amount '2furlongs' of Co-60"},
        {"Co-60 two MBq", "bad amount 'twoMBq' of Co-60"},
    };
    for (const auto& c : cases) {
        try {
            ParseInventoryLines(c.Text);
            ADD_FAILURE() << c.Text << " was taken";
        } catch (const InputError& error) {
            EXPECT_NE(std::string(error.what()).find(c.Message), std::string::npos) << error.what();
        }
    }
}

} // namespace
} // namespace kam
