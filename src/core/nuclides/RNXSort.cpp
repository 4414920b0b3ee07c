#include "RNXSort.h"

#include "common/TextCompare.h"

#include <string>

namespace kam {
namespace {

int Sign(int value) {
    return (value > 0) - (value < 0);
}

int CompareNumbers(int a, int b) {
    return (a > b) - (a < b);
}

// Texts that differ across elements decide; within one element the mass number does.
int CompareNamesThenMass(std::string_view nameA, std::string_view nameB, const TBasicRNX& a,
                         const TBasicRNX& b) {
    const int byText = Sign(CompareTextCI(nameA, nameB));
    if (byText == 0)
        return 0;
    if (a.Element != b.Element)
        return byText;
    return CompareRNXInElement(a, b);
}

} // namespace

int CompareRNXInElement(const TBasicRNX& a, const TBasicRNX& b) {
    if (const int byMass = CompareNumbers(a.AMassInt, b.AMassInt); byMass != 0)
        return byMass;
    return Sign(CompareTextCI(a.AMass.str(), b.AMass.str()));
}

int CompareRNXByName(const TBasicRNX& a, const TBasicRNX& b) {
    return CompareNamesThenMass(a.RNXname.str(), b.RNXname.str(), a, b);
}

int CompareRNXByElementName(const TBasicRNX& a, const TBasicRNX& b, TQSLanguage language) {
    const std::string nameA = std::string(ElementName(a.Element, language)) + "-" + a.AMass.str();
    const std::string nameB = std::string(ElementName(b.Element, language)) + "-" + b.AMass.str();
    return CompareNamesThenMass(nameA, nameB, a, b);
}

int CompareRNXByElement(const TBasicRNX& a, const TBasicRNX& b) {
    if (const int byElement = CompareNumbers(ElementOrdinal(a.Element), ElementOrdinal(b.Element));
        byElement != 0)
        return byElement;
    return CompareRNXInElement(a, b);
}

int CompareRNXByAMass(const TBasicRNX& a, const TBasicRNX& b) {
    if (const int byMass = CompareNumbers(a.AMassInt, b.AMassInt); byMass != 0)
        return byMass;
    if (const int byElement = CompareNumbers(ElementOrdinal(a.Element), ElementOrdinal(b.Element));
        byElement != 0)
        return byElement;
    return Sign(CompareTextCI(a.AMass.str(), b.AMass.str()));
}

RNXComparer GetRNXComparer(TQSRNXSortType sortType, TQSLanguage language) {
    switch (sortType) {
    case TQSRNXSortType::stxABC:
        return CompareRNXByName;
    case TQSRNXSortType::stxABCElement:
        return [language](const TBasicRNX& a, const TBasicRNX& b) {
            return CompareRNXByElementName(a, b, language);
        };
    case TQSRNXSortType::stxAMass:
        return CompareRNXByAMass;
    case TQSRNXSortType::stxPeriodicTable:
        break;
    }
    return CompareRNXByElement;
}

} // namespace kam
