// Build-time tool: turns files into byte arrays compiled into a program.
//   kamembed OUTPUT.cpp FUNCTION NAME=PATH...
// writes a source file that defines
//   std::span<const std::uint8_t> kam::embedded::FUNCTION(std::string_view name)
// returning the bytes of the file embedded under NAME (empty for an unknown name).
#include <cstdio>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

namespace {

bool WriteArray(std::ofstream& out, const std::string& path, std::size_t index) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        std::cerr << "kamembed: can not read " << path << '\n';
        return false;
    }
    const std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)),
                                           std::istreambuf_iterator<char>());
    out << "alignas(4) const std::uint8_t File" << index << "[] = {";
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (i % 24 == 0)
            out << "\n   ";
        out << ' ' << static_cast<unsigned>(bytes[i]) << ',';
    }
    if (bytes.empty())
        out << "0";
    out << "\n};\nconstexpr std::size_t File" << index << "Size = " << bytes.size() << ";\n";
    return true;
}

} // namespace

int main(int argc, char* argv[]) {
    if (argc < 3) {
        std::cerr << "usage: kamembed OUTPUT.cpp FUNCTION NAME=PATH...\n";
        return 2;
    }
    const std::string output = argv[1];
    const std::string function = argv[2];
    std::vector<std::pair<std::string, std::string>> files;
    for (int i = 3; i < argc; ++i) {
        const std::string pair = argv[i];
        const auto equals = pair.find('=');
        if (equals == std::string::npos) {
            std::cerr << "kamembed: expected NAME=PATH, got " << pair << '\n';
            return 2;
        }
        files.emplace_back(pair.substr(0, equals), pair.substr(equals + 1));
    }
    const std::string temporary = output + ".tmp";
    {
        std::ofstream out(temporary, std::ios::trunc);
        out << "// Generated at build time by kamembed; do not edit.\n"
            << "#include <cstddef>\n#include <cstdint>\n#include <span>\n#include <string_view>\n\n"
            << "namespace {\n\n";
        for (std::size_t i = 0; i < files.size(); ++i) {
            if (!WriteArray(out, files[i].second, i))
                return 1;
        }
        out << "\n} // namespace\n\nnamespace kam::embedded {\n\n"
            << "std::span<const std::uint8_t> " << function << "(std::string_view name) {\n";
        for (std::size_t i = 0; i < files.size(); ++i)
            out << "    if (name == \"" << files[i].first << "\")\n        return {File" << i
                << ", File" << i << "Size};\n";
        out << "    return {};\n}\n\n} // namespace kam::embedded\n";
        if (!out)
            return 1;
    }
    return std::rename(temporary.c_str(), output.c_str()) == 0 ? 0 : 1;
}
