#include "QSRNXElementGroups.h"

#include <algorithm>
#include <initializer_list>

namespace kam {
namespace {

using E = TRNXElement;

bool In(E element, std::initializer_list<E> members) {
    return std::find(members.begin(), members.end(), element) != members.end();
}

bool InRange(E element, E first, E last) {
    return ElementOrdinal(element) >= ElementOrdinal(first) &&
           ElementOrdinal(element) <= ElementOrdinal(last);
}

} // namespace

void TQSRNXElementGroups::SetColor(Group group, std::uint32_t color) {
    if (FColors[group] == color)
        return;
    FColors[group] = color;
    if (OnChange)
        OnChange();
}

void TQSRNXElementGroups::Assign(const TQSRNXElementGroups& source) {
    for (int g = 0; g < GroupCount; ++g)
        SetColor(static_cast<Group>(g), source.FColors[g]);
}

TQSRNXElementGroups::Group TQSRNXElementGroups::GroupOf(TRNXElement e) {
    if (In(e, {E::_Li, E::_Na, E::_K, E::_Rb, E::_Cs, E::_Fr}))
        return AlkaliMetals;
    if (In(e, {E::_Be, E::_Mg, E::_Ca, E::_Sr, E::_Ba, E::_Ra}))
        return AlkalineEarthMetals;
    if (In(e, {E::_Al, E::_Ga, E::_Ge, E::_In, E::_Sn, E::_Sb, E::_Tl, E::_Pb, E::_Bi, E::_Po}))
        return OtherMetals;
    if (In(e, {E::_H, E::_B, E::_C, E::_N, E::_O, E::_F, E::_Si, E::_P, E::_S, E::_Cl, E::_As,
               E::_Se, E::_Br, E::_Te, E::_I, E::_At}))
        return NonMetals;
    if (In(e, {E::_He, E::_Ne, E::_Ar, E::_Kr, E::_Xe, E::_Rn}))
        return NobleGasses;
    if (InRange(e, E::_La, E::_Lu))
        return LantanideSeries;
    if (InRange(e, E::_Ac, E::_Lr))
        return ActinideSeries;
    return TransitionMetals;
}

std::uint32_t TQSRNXElementGroups::GetElementColor(TRNXElement AElement) const {
    return FColors[GroupOf(AElement)];
}

} // namespace kam
