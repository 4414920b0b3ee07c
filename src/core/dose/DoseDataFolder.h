#pragma once

#include <filesystem>

namespace kam {

// Where the dose data files lie. The program preferences provide it in the viewer; tests and
// the command-line tool name a folder directly.
class TDoseDataFolder {
public:
    virtual ~TDoseDataFolder() = default;
    virtual std::filesystem::path DoseDataFolder() const = 0;
};

class TFixedDoseDataFolder : public TDoseDataFolder {
public:
    explicit TFixedDoseDataFolder(std::filesystem::path folder) : FFolder(std::move(folder)) {}
    std::filesystem::path DoseDataFolder() const override { return FFolder; }
    void SetFolder(std::filesystem::path folder) { FFolder = std::move(folder); }

private:
    std::filesystem::path FFolder;
};

} // namespace kam
