#pragma once

#include "DecayAmount.h"
#include "DecayCalculator.h"

#include <string>
#include <vector>

namespace kam {

class TRNXindex;
class TRNXnode;

// One radionuclide of an inventory and what it holds at time 0. The parts given as activities
// and those given as atoms are added up apart, so that one kind gives back what was given.
struct TInventoryEntry {
    const TRNXnode* Record = nullptr;
    std::string Name; // as the index spells it
    double DecayConstant = 0;
    double GivenActivityBq = 0;
    double GivenAtoms = 0; // of masses, atoms and moles
    TRootAmount Amount() const;
};

// Radionuclides with their amounts at time 0: one entry per radionuclide, however often and
// however spelled it is given, its amounts added up; in the order first given.
class TDecayInventory {
public:
    // Adds `amount` of the radionuclide `name`; `given` is the user's text, which messages
    // name. Raises std::runtime_error for a name the index does not hold, std::invalid_argument
    // for a record without a half-life, and InputError for a mass of a radionuclide without
    // an atomic mass or an amount whose atoms or activity a double cannot hold.
    void Add(const TRNXindex& index, const std::string& name, const TDecayAmount& amount,
             const std::string& given);

    bool Empty() const { return FEntries.empty(); }
    const std::vector<TInventoryEntry>& Entries() const { return FEntries; }
    // The roots of the inventory's chain and their amounts, in the same order.
    std::vector<std::string> Names() const;
    std::vector<TRootAmount> Amounts() const;

private:
    std::vector<TInventoryEntry> FEntries;
};

// Avogadro's constant, per mole (exact since 2019).
inline constexpr double AvogadroPerMole = 6.02214076e23;

} // namespace kam
