#include "AbsorptionTypes.h"

#include <array>
#include <sstream>
#include <string_view>

namespace kam {
namespace {

struct AbsorptionTypesRow {
    TRNXElement Element;
    std::string_view Types; // blank-separated, in the order V F M S; "*" marks a type
};

constexpr AbsorptionTypesRow AbsorptionTypesTable[] = {
    {TRNXElement::_H, "V F M* S"}, {TRNXElement::_Be, "M S"},    {TRNXElement::_C, "V F M* S"},
    {TRNXElement::_F, "F M S"},    {TRNXElement::_Na, "F"},      {TRNXElement::_Mg, "F M"},
    {TRNXElement::_Al, "F M"},     {TRNXElement::_Si, "F M S"},  {TRNXElement::_P, "F M"},
    {TRNXElement::_S, "F M* S"},   {TRNXElement::_Cl, "F M"},    {TRNXElement::_K, "F"},
    {TRNXElement::_Ca, "F M* S"},  {TRNXElement::_Sc, "S"},      {TRNXElement::_Ti, "F M S"},
    {TRNXElement::_V, "F M"},      {TRNXElement::_Cr, "F M S"},  {TRNXElement::_Mn, "F M"},
    {TRNXElement::_Fe, "F M* S"},  {TRNXElement::_Co, "F M* S"}, {TRNXElement::_Ni, "F M* S"},
    {TRNXElement::_Cu, "F M S"},   {TRNXElement::_Zn, "F M* S"}, {TRNXElement::_Ga, "F M"},
    {TRNXElement::_Ge, "F M"},     {TRNXElement::_As, "M"},      {TRNXElement::_Se, "F* M S"},
    {TRNXElement::_Br, "F M"},     {TRNXElement::_Rb, "F"},      {TRNXElement::_Sr, "F M* S"},
    {TRNXElement::_Y, "M S"},      {TRNXElement::_Zr, "F M* S"}, {TRNXElement::_Nb, "F M* S"},
    {TRNXElement::_Mo, "F M* S"},  {TRNXElement::_Tc, "F M* S"}, {TRNXElement::_Ru, "F M* S"},
    {TRNXElement::_Rh, "F M S"},   {TRNXElement::_Pd, "F M S"},  {TRNXElement::_Ag, "F M* S"},
    {TRNXElement::_Cd, "F M S"},   {TRNXElement::_In, "F M"},    {TRNXElement::_Sn, "F M"},
    {TRNXElement::_Sb, "F M* S"},  {TRNXElement::_Te, "F M* S"}, {TRNXElement::_I, "V F* M S"},
    {TRNXElement::_Cs, "F* M S"},  {TRNXElement::_Ba, "F M* S"}, {TRNXElement::_La, "F M"},
    {TRNXElement::_Ce, "F M* S"},  {TRNXElement::_Pr, "M S"},    {TRNXElement::_Nd, "M S"},
    {TRNXElement::_Pm, "M S"},     {TRNXElement::_Sm, "M"},      {TRNXElement::_Eu, "M"},
    {TRNXElement::_Gd, "F M"},     {TRNXElement::_Tb, "M"},      {TRNXElement::_Dy, "M"},
    {TRNXElement::_Ho, "M"},       {TRNXElement::_Er, "M"},      {TRNXElement::_Tm, "M"},
    {TRNXElement::_Yb, "M S"},     {TRNXElement::_Lu, "M S"},    {TRNXElement::_Hf, "F M"},
    {TRNXElement::_Ta, "M S"},     {TRNXElement::_W, "F"},       {TRNXElement::_Re, "F M"},
    {TRNXElement::_Os, "F M S"},   {TRNXElement::_Ir, "F M S"},  {TRNXElement::_Pt, "F"},
    {TRNXElement::_Au, "F M S"},   {TRNXElement::_Hg, "F M"},    {TRNXElement::_Tl, "F"},
    {TRNXElement::_Pb, "F M* S"},  {TRNXElement::_Bi, "F M"},    {TRNXElement::_Po, "F M* S"},
    {TRNXElement::_At, "F M"},     {TRNXElement::_Fr, "F"},      {TRNXElement::_Ra, "F M* S"},
    {TRNXElement::_Ac, "F M S"},   {TRNXElement::_Th, "F M S*"}, {TRNXElement::_Pa, "M S"},
    {TRNXElement::_U, "F M* S"},   {TRNXElement::_Np, "F M* S"}, {TRNXElement::_Pu, "F M* S"},
    {TRNXElement::_Am, "F M* S"},  {TRNXElement::_Cm, "F M* S"}, {TRNXElement::_Bk, "M"},
    {TRNXElement::_Cf, "M"},       {TRNXElement::_Es, "M"},      {TRNXElement::_Fm, "M"},
    {TRNXElement::_Md, "M"},
};

TElementAbsorptionTypes ParseTypes(std::string_view text) {
    TElementAbsorptionTypes types;
    std::istringstream words{std::string(text)};
    std::string word;
    while (words >> word) {
        const bool marked = word.size() > 1 && word[1] == '*';
        switch (word[0]) {
        case 'V':
            types.V = true;
            break;
        case 'F':
            types.F = true;
            types.FMarked = marked;
            break;
        case 'M':
            types.M = true;
            types.MMarked = marked;
            break;
        case 'S':
            types.S = true;
            types.SMarked = marked;
            break;
        }
    }
    return types;
}

const std::array<TElementAbsorptionTypes, ElementCount>& TypesByElement() {
    static const auto table = [] {
        std::array<TElementAbsorptionTypes, ElementCount> byElement{};
        for (const auto& row : AbsorptionTypesTable)
            byElement[ElementOrdinal(row.Element)] = ParseTypes(row.Types);
        return byElement;
    }();
    return table;
}

} // namespace

TElementAbsorptionTypes AbsorptionTypes(TRNXElement element) {
    return TypesByElement()[ElementOrdinal(element)];
}

std::string GetAbsorptionTypesText(TRNXElement element) {
    const TElementAbsorptionTypes types = AbsorptionTypes(element);
    std::string text;
    const auto add = [&text](bool present, const char* letter, bool marked) {
        if (!present)
            return;
        if (!text.empty())
            text += ", ";
        text += letter;
        if (marked)
            text += '*';
    };
    add(types.V, "V", false);
    add(types.F, "F", types.FMarked);
    add(types.M, "M", types.MMarked);
    add(types.S, "S", types.SMarked);
    return text;
}

} // namespace kam
