#pragma once

#include "RNXFilter.h"
#include "RNXSort.h"

#include <string_view>
#include <vector>

namespace kam {

class TRNXnode;

// The orders of a selector's element list: the first three sort types.
using TQSRNXElementsSortType = TQSRNXSortType;

// Whether a record passes a selector's name tests: with the advanced filter enabled, or the
// name filter in use, it must be in the filter's result name list.
bool PassesNameTests(const TQSRNXFilter& filter, const TRNXnode& record);

// The elements a selector lists: the first 100 elements of the filter's result element set,
// in the given order (symbols, element names in `language`, or atomic number).
std::vector<TRNXElement> BuildElementList(const TQSRNXFilter& filter,
                                          TQSRNXElementsSortType sortType, TQSLanguage language);

// The records of one element that pass the name tests, by mass number, then mass text.
std::vector<const TRNXnode*> BuildMassList(const TQSRNXFilter& filter, TRNXElement element);

// Which item of a refilled mass list to select for the mass text chosen before: the same
// text; for an isomer, its ground state; else the first item of the same mass number; else
// the first. -1 for an empty list.
int ChooseMassItem(const std::vector<const TRNXnode*>& items, std::string_view amass);

// Every record of the filter's result elements that passes the name tests, in the given order.
std::vector<const TRNXnode*> BuildFullList(const TQSRNXFilter& filter, TQSRNXSortType sortType,
                                           TQSLanguage language);

// The mass text without a trailing isomer letter.
std::string_view StripIsomerMark(std::string_view amass);

} // namespace kam
