#pragma once

#include "BasicRNX.h"

#include <cstdint>
#include <functional>

namespace kam {

// The orders a list of radionuclides can be sorted in.
enum class TQSRNXSortType : std::uint8_t { stxABC, stxABCElement, stxPeriodicTable, stxAMass };

inline constexpr TQSRNXSortType DefaultRNXSortType = TQSRNXSortType::stxPeriodicTable;

// Each comparer returns a negative, zero or positive value.
int CompareRNXByName(const TBasicRNX& a, const TBasicRNX& b);
int CompareRNXByElementName(const TBasicRNX& a, const TBasicRNX& b, TQSLanguage language);
int CompareRNXByElement(const TBasicRNX& a, const TBasicRNX& b);
int CompareRNXByAMass(const TBasicRNX& a, const TBasicRNX& b);
// Two radionuclides of one element: mass number, then mass text.
int CompareRNXInElement(const TBasicRNX& a, const TBasicRNX& b);

using RNXComparer = std::function<int(const TBasicRNX&, const TBasicRNX&)>;

// The comparer of a sort type; `language` matters only for the element-name order.
RNXComparer GetRNXComparer(TQSRNXSortType sortType, TQSLanguage language);

} // namespace kam
