#pragma once

#include "common/Language.h"

#include <filesystem>

namespace kam {

class TRNXindex;

// The decay data preference: the program's folder and file, and the language of the decay data
// windows. Nothing of it is stored between runs.
class TQSRNXPreference {
public:
    explicit TQSRNXPreference(const std::filesystem::path& exeName);

    // At start-up: the index speaks this preference's language and the program's folder
    // becomes the current directory.
    void ApplyAtStartUp(TRNXindex& index) const;

    const std::filesystem::path& StartUpDir() const { return FStartUpDir; }
    const std::filesystem::path& ExeName() const { return FExeName; }
    TQSLanguage Language() const { return FLanguage; }
    void SetLanguage(TQSLanguage language) { FLanguage = language; }
    // The decay data viewer window registers itself here when it is created.
    void* RNInfoXForm() const { return FRNInfoXForm; }
    void SetRNInfoXForm(void* form) { FRNInfoXForm = form; }

private:
    std::filesystem::path FStartUpDir;
    std::filesystem::path FExeName;
    TQSLanguage FLanguage = TQSLanguage::l_English;
    void* FRNInfoXForm = nullptr;
};

} // namespace kam
