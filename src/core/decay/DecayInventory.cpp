#include "DecayInventory.h"

#include "common/InputError.h"
#include "nuclides/RNXindex.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace kam {
namespace {

// Atoms from a mass or an amount of substance, which need the record's atomic mass (g/mol).
double AtomsOf(const TRNXnode& record, const TDecayAmount& amount, const std::string& given) {
    if (amount.Kind == TAmountKind::Atoms)
        return amount.Value;
    if (amount.Kind == TAmountKind::Moles)
        return amount.Value * AvogadroPerMole;
    const double gramsPerMole = record.AMassReal;
    if (!(gramsPerMole > 0) || !std::isfinite(gramsPerMole))
        throw InputError(given + ": " + record.RNXname.str() +
                         " has no atomic mass in the decay data index");
    return amount.Value / gramsPerMole * AvogadroPerMole;
}

void RequireFinite(const TRootAmount& amount, const std::string& given) {
    if (!std::isfinite(amount.Atoms) || !std::isfinite(amount.ActivityBq))
        throw InputError(given + " is too large: its atoms or activity cannot be held in a "
                                 "double");
}

} // namespace

TRootAmount TInventoryEntry::Amount() const {
    return {GivenAtoms + GivenActivityBq / DecayConstant,
            GivenActivityBq + GivenAtoms * DecayConstant};
}

void TDecayInventory::Add(const TRNXindex& index, const std::string& name,
                          const TDecayAmount& amount, const std::string& given) {
    const TRNXnode* record = index.FindRNX(name);
    if (!record)
        throw std::runtime_error(name + " is not in the decay data index");
    const auto same = std::find_if(FEntries.begin(), FEntries.end(),
                                   [&](const TInventoryEntry& e) { return e.Record == record; });
    TInventoryEntry entry =
        same != FEntries.end()
            ? *same
            : TInventoryEntry{record, record->RNXname.str(), TDecayChain::DecayConstant(*record)};
    if (amount.Kind == TAmountKind::ActivityBq)
        entry.GivenActivityBq += amount.Value;
    else
        entry.GivenAtoms += AtomsOf(*record, amount, given);
    // Checked before it is kept: a refused amount leaves the inventory as it was.
    RequireFinite(entry.Amount(), given);
    if (same != FEntries.end())
        *same = entry;
    else
        FEntries.push_back(entry);
}

std::vector<std::string> TDecayInventory::Names() const {
    std::vector<std::string> names;
    for (const TInventoryEntry& entry : FEntries)
        names.push_back(entry.Name);
    return names;
}

std::vector<TRootAmount> TDecayInventory::Amounts() const {
    std::vector<TRootAmount> amounts;
    for (const TInventoryEntry& entry : FEntries)
        amounts.push_back(entry.Amount());
    return amounts;
}

} // namespace kam
