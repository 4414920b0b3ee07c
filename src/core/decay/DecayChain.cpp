#include "DecayChain.h"

#include "dose/Units.h"
#include "nuclides/RNXindex.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <stdexcept>
#include <unordered_map>

namespace kam {
namespace {

constexpr double SecondsPerDay = 86400.0;

// The radioactive daughters of a record that are records of the index.
template <typename Visit>
void ForEachDaughter(const TRNXindex& index, const TRNXnode& record, Visit visit) {
    for (int slot = 0; slot < record.DaughtersCount && slot < MaxDaughterEntries; ++slot) {
        const TRNXDaughterRec& entry = record.DaughterArray[slot];
        if (entry.DaughterPos >= 0 && entry.DaughterPos < index.RecordCount())
            visit(index.Record(entry.DaughterPos), entry.Yield);
    }
}

template <typename Visit> void ForEachStableProduct(const TRNXnode& record, Visit visit) {
    if (record.HasSpontaneousFission())
        return; // that entry holds the fission fraction, which leaves the chain
    for (int i = 0; i < record.StableCount; ++i) {
        const int slot = record.DaughtersCount + i;
        if (slot < MaxDaughterEntries)
            visit(record.DaughterArray[slot].RNXname.str(), record.DaughterArray[slot].Yield);
    }
}

// Depth-first, daughters in slot order; each record is appended after all its daughters.
void PostOrder(const TRNXindex& index, const TRNXnode& record,
               std::unordered_map<const TRNXnode*, bool>& seen,
               std::vector<const TRNXnode*>& order) {
    if (!seen.emplace(&record, true).second)
        return;
    ForEachDaughter(index, record, [&](const TRNXnode& daughter, float) {
        PostOrder(index, daughter, seen, order);
    });
    order.push_back(&record);
}

} // namespace

double TDecayChain::HalfLifeSeconds(const TRNXnode& record) {
    return static_cast<double>(record.HalfLife) * (SecondsPerDay / TimeUnitFactor(record.TimeUnit));
}

double TDecayChain::DecayConstant(const TRNXnode& record) {
    const double halfLife = HalfLifeSeconds(record);
    if (!(halfLife > 0) || !std::isfinite(halfLife))
        throw std::invalid_argument(record.RNXname.str() +
                                    " has no half-life in the decay data index");
    return std::numbers::ln2 / halfLife;
}

TDecayChain::TDecayChain(const TRNXindex& index, const std::vector<std::string>& roots,
                         Extent extent) {
    Order(index, roots, extent);
    if (extent == Extent::WithProgeny)
        Link(index);
}

void TDecayChain::Order(const TRNXindex& index, const std::vector<std::string>& roots,
                        Extent extent) {
    std::vector<const TRNXnode*> rootRecords;
    for (const std::string& name : roots) {
        const TRNXnode* record = index.FindRNX(name);
        if (!record)
            throw std::invalid_argument(name + " is not in the decay data index");
        if (std::find(rootRecords.begin(), rootRecords.end(), record) == rootRecords.end())
            rootRecords.push_back(record);
    }
    for (const TRNXnode* root : rootRecords)
        MemberOf(*root);
    FRootCount = static_cast<int>(FMembers.size());
    if (extent == Extent::RootsAlone)
        return;
    // One root's descendants after the other's, each part parents before daughters.
    std::unordered_map<const TRNXnode*, bool> seen;
    for (const TRNXnode* root : rootRecords) {
        std::vector<const TRNXnode*> postOrder;
        PostOrder(index, *root, seen, postOrder);
        for (auto record = postOrder.rbegin(); record != postOrder.rend(); ++record)
            MemberOf(**record);
    }
}

void TDecayChain::Link(const TRNXindex& index) {
    const int radioactive = static_cast<int>(FMembers.size());
    for (int m = 0; m < radioactive; ++m) {
        const TRNXnode& record = *FMembers[m].Record;
        std::vector<TDecayBranch> branches;
        ForEachDaughter(index, record, [&](const TRNXnode& daughter, float fraction) {
            branches.push_back({MemberOf(daughter), fraction});
        });
        ForEachStableProduct(record, [&](const std::string& name, float fraction) {
            branches.push_back({StableMember(name), fraction});
        });
        FMembers[m].Daughters = std::move(branches);
    }
}

int TDecayChain::MemberOf(const TRNXnode& record) {
    for (std::size_t m = 0; m < FMembers.size(); ++m) {
        if (FMembers[m].Record == &record)
            return static_cast<int>(m);
    }
    TDecayMember member;
    member.Name = record.RNXname.str();
    member.Record = &record;
    member.HalfLifeSeconds = HalfLifeSeconds(record);
    member.DecayConstant = DecayConstant(record);
    FMembers.push_back(std::move(member));
    return static_cast<int>(FMembers.size()) - 1;
}

int TDecayChain::StableMember(const std::string& name) {
    for (std::size_t m = 0; m < FMembers.size(); ++m) {
        if (FMembers[m].Stable() && FMembers[m].Name == name)
            return static_cast<int>(m);
    }
    TDecayMember member;
    member.Name = name;
    FMembers.push_back(std::move(member));
    return static_cast<int>(FMembers.size()) - 1;
}

} // namespace kam
