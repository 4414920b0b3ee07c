/*
 * Checks that embedded::TestFiles returns the bytes of the build's KAM_EMBEDDED_SAMPLE file under
 * the name "sample.bin", and an empty span for a name it does not hold.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <span>
#include <string_view>
#include <vector>

namespace kam::embedded {
std::span<const std::uint8_t> TestFiles(std::string_view name);
}

namespace kam {
namespace {

TEST(EmbeddedFilesTest, CarriesTheFileBytesUnderTheirNames) {
    std::ifstream in(KAM_EMBEDDED_SAMPLE, std::ios::binary);
    const std::vector<std::uint8_t> expected((std::istreambuf_iterator<char>(in)),
                                             std::istreambuf_iterator<char>());
    // A missing or unread sample would give no bytes, so this stops an empty-to-empty comparison
    // from passing.
    ASSERT_FALSE(expected.empty());
    const auto embedded = embedded::TestFiles("sample.bin");
    EXPECT_EQ(std::vector<std::uint8_t>(embedded.begin(), embedded.end()), expected);
    // An unknown name gives an empty span, not an error.
    EXPECT_TRUE(embedded::TestFiles("other.bin").empty());
}

} // namespace
} // namespace kam
