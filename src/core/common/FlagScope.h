#pragma once

namespace kam {

// Sets a flag for a scope and puts the previous value back, also when an error passes.
class FlagScope {
public:
    FlagScope(bool& flag, bool value) : FFlag(flag), FPrevious(flag) { FFlag = value; }
    ~FlagScope() { FFlag = FPrevious; }
    FlagScope(const FlagScope&) = delete;
    FlagScope& operator=(const FlagScope&) = delete;

private:
    bool& FFlag;
    bool FPrevious;
};

} // namespace kam
