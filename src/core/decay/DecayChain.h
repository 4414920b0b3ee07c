#pragma once

#include <string>
#include <vector>

namespace kam {

class TRNXindex;
class TRNXnode;

// One branch of a decay: the member it leads to and its branching fraction as stored.
struct TDecayBranch {
    int Member = 0;
    double Fraction = 0;
};

// A radionuclide of the chain, or a stable product (no record, decay constant 0).
struct TDecayMember {
    std::string Name;
    const TRNXnode* Record = nullptr;
    double HalfLifeSeconds = 0; // 0 for a stable product
    double DecayConstant = 0;   // per second, ln 2 / half-life in double precision
    std::vector<TDecayBranch> Daughters;
    bool Stable() const { return Record == nullptr; }
};

// The members reached from one or more radionuclides by the daughters of the decay data
// index, each once: the given radionuclides first, then the others parents before daughters,
// then the stable products. Spontaneous fission leaves the chain. Without progeny, the given
// radionuclides alone, none a daughter of another.
class TDecayChain {
public:
    enum class Extent { WithProgeny, RootsAlone };
    // Raises std::invalid_argument for a name that is not in the index.
    TDecayChain(const TRNXindex& index, const std::vector<std::string>& roots,
                Extent extent = Extent::WithProgeny);

    const std::vector<TDecayMember>& Members() const { return FMembers; }
    int RootCount() const { return FRootCount; }
    // Half-life of a record in seconds, from its single-precision value and time unit.
    static double HalfLifeSeconds(const TRNXnode& record);
    // ln 2 / half-life per second; raises std::invalid_argument for a record without a
    // half-life (only a damaged index has one).
    static double DecayConstant(const TRNXnode& record);

private:
    int MemberOf(const TRNXnode& record);
    int StableMember(const std::string& name);
    void Order(const TRNXindex& index, const std::vector<std::string>& roots, Extent extent);
    void Link(const TRNXindex& index);

    std::vector<TDecayMember> FMembers;
    int FRootCount = 0;
};

} // namespace kam
