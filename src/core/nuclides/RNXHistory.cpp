#include "RNXHistory.h"

#include <algorithm>

namespace kam {

void TQSRNXHistory::SetMaxCount(int count) {
    FMaxCount = std::max(count, 0);
    Cut(FUndo);
    Cut(FRedo);
}

void TQSRNXHistory::Cut(List& list) const {
    while (static_cast<int>(list.size()) > FMaxCount)
        list.pop_back();
}

bool TQSRNXHistory::Record(const TBasicRNX& previous) {
    if (!UndoListEnabled) {
        UndoListEnabled = true;
        return false;
    }
    if (previous.Element == TRNXElement::_NoRNXElement)
        return false;
    TBasicRNX copy;
    copy.TBasicRNX::Assign(previous);
    FUndo.push_front(Entry{copy, true});
    Cut(FUndo);
    FRedo.clear();
    return true;
}

bool TQSRNXHistory::Step(List& from, List& to, int k, const TBasicRNX& currentChoice,
                         TBasicRNX& restored) {
    if (k < 0 || k >= static_cast<int>(from.size()))
        return false;
    TBasicRNX current; // the caller may pass one object for both
    current.TBasicRNX::Assign(currentChoice);
    for (int i = 0; i < k; ++i) {
        to.push_front(std::move(from.front()));
        from.pop_front();
    }
    Entry entry = std::move(from.front());
    from.pop_front();
    restored.TBasicRNX::Assign(entry.RNX);
    if (entry.RNX.RNXname != current.RNXname)
        entry.RNX.TBasicRNX::Assign(current);
    entry.Enabled = true;
    to.insert(to.begin() + k, std::move(entry));
    return true;
}

bool TQSRNXHistory::UndoTo(int k, const TBasicRNX& current, TBasicRNX& restored) {
    if (!Step(FUndo, FRedo, k, current, restored))
        return false;
    Cut(FRedo);
    return true;
}

bool TQSRNXHistory::RedoTo(int k, const TBasicRNX& current, TBasicRNX& restored) {
    if (!Step(FRedo, FUndo, k, current, restored))
        return false;
    Cut(FUndo);
    return true;
}

void TQSRNXHistory::Clear() {
    FUndo.clear();
    FRedo.clear();
}

} // namespace kam
