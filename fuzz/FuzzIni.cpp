// The INI reader and writer: the keys written read back, and a text once written reads and
// writes the same again.
#include "FuzzSupport.h"

#include "common/IniFile.h"

using namespace kam;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    TIniFile ini;
    ini.Parse(fuzz::AsText(data, size));
    ini.ReadString("General", "Language", "");
    ini.ReadInteger("General", "Width", 0);
    ini.ReadBool("Options", "Backup", false);
    ini.WriteString("General", "Language", "English");
    ini.WriteInteger("Window", "Left", -12);
    TIniFile again;
    again.Parse(ini.Text());
    if (again.Value("General", "Language") != "English" ||
        again.ReadInteger("Window", "Left", 0) != -12)
        __builtin_trap();
    const std::string text = again.Text();
    TIniFile third;
    third.Parse(text);
    if (third.Text() != text)
        __builtin_trap();
    return 0;
}
