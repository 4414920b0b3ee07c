#include "RNXPanelLists.h"

#include "RNXnode.h"
#include "common/TextCompare.h"

#include <algorithm>

namespace kam {

bool PassesNameTests(const TQSRNXFilter& filter, const TRNXnode& record) {
    if (!filter.IsCandidate(record.RNXname.str()))
        return false;
    if (filter.Advanced().Enabled() || filter.UseRNXFilter())
        return filter.InFullRNXList(record);
    return true;
}

std::vector<TRNXElement> BuildElementList(const TQSRNXFilter& filter,
                                          TQSRNXElementsSortType sortType, TQSLanguage language) {
    std::vector<TRNXElement> elements;
    if (filter.Index().RecordCount() == 0)
        return elements;
    for (int ordinal = 0; ordinal < SelectableElementCount; ++ordinal) {
        const TRNXElement element = static_cast<TRNXElement>(ordinal);
        if (filter.FullElementSet().Contains(element))
            elements.push_back(element);
    }
    if (sortType == TQSRNXSortType::stxABC) {
        std::stable_sort(elements.begin(), elements.end(), [](TRNXElement a, TRNXElement b) {
            return CompareTextCI(ElementSymbol(a), ElementSymbol(b)) < 0;
        });
    } else if (sortType == TQSRNXSortType::stxABCElement) {
        std::stable_sort(
            elements.begin(), elements.end(), [language](TRNXElement a, TRNXElement b) {
                return CompareTextCI(ElementName(a, language), ElementName(b, language)) < 0;
            });
    }
    return elements;
}

std::vector<const TRNXnode*> BuildMassList(const TQSRNXFilter& filter, TRNXElement element) {
    std::vector<const TRNXnode*> items;
    const TRNXindex& index = filter.Index();
    if (element == TRNXElement::_NoRNXElement)
        return items;
    const auto& range = index.ElementRanges(element);
    for (int i = range.First; i < range.First + range.Count; ++i) {
        const TRNXnode& record = index.Record(i);
        if (PassesNameTests(filter, record))
            items.push_back(&record);
    }
    std::stable_sort(items.begin(), items.end(), [](const TRNXnode* a, const TRNXnode* b) {
        return CompareRNXInElement(*a, *b) < 0;
    });
    return items;
}

std::string_view StripIsomerMark(std::string_view amass) {
    if (!amass.empty() && (amass.back() < '0' || amass.back() > '9'))
        amass.remove_suffix(1);
    return amass;
}

int ChooseMassItem(const std::vector<const TRNXnode*>& items, std::string_view amass) {
    if (items.empty())
        return -1;
    const auto find = [&items](auto matches) {
        const auto found = std::find_if(items.begin(), items.end(), matches);
        return found == items.end() ? -1 : static_cast<int>(found - items.begin());
    };
    if (const int same = find([amass](const TRNXnode* r) { return r->AMass.str() == amass; });
        same >= 0)
        return same;
    const std::string_view stripped = StripIsomerMark(amass);
    if (stripped.size() != amass.size()) {
        if (const int ground =
                find([stripped](const TRNXnode* r) { return r->AMass.str() == stripped; });
            ground >= 0)
            return ground;
    }
    if (const int sameNumber = find(
            [stripped](const TRNXnode* r) { return StripIsomerMark(r->AMass.str()) == stripped; });
        sameNumber >= 0)
        return sameNumber;
    return 0;
}

std::vector<const TRNXnode*> BuildFullList(const TQSRNXFilter& filter, TQSRNXSortType sortType,
                                           TQSLanguage language) {
    std::vector<const TRNXnode*> items;
    const TRNXindex& index = filter.Index();
    items.reserve(index.RecordCount());
    for (int i = 0; i < index.RecordCount(); ++i) {
        const TRNXnode& record = index.Record(i);
        if (filter.FullElementSet().Contains(record.Element) && PassesNameTests(filter, record))
            items.push_back(&record);
    }
    const RNXComparer compare = GetRNXComparer(sortType, language);
    std::stable_sort(items.begin(), items.end(), [&compare](const TRNXnode* a, const TRNXnode* b) {
        return compare(*a, *b) < 0;
    });
    return items;
}

} // namespace kam
