#pragma once

#include "BasicRNX.h"

#include <deque>
#include <string>

namespace kam {

// The undo and redo lists of a selector: copies of earlier choices, most recent first.
class TQSRNXHistory {
public:
    struct Entry {
        TBasicRNX RNX;
        bool Enabled = true; // the entry's radionuclide is offered at present
        const std::string& Name() const { return RNX.RNXname.str(); }
    };
    using List = std::deque<Entry>;

    int MaxCount() const { return FMaxCount; }
    // Lists longer than the limit are cut at once.
    void SetMaxCount(int count);

    const List& UndoList() const { return FUndo; }
    const List& RedoList() const { return FRedo; }

    // One-shot suppression: while off, the next Record only switches it back on.
    bool UndoListEnabled = true;

    // Puts a previous choice on top of the undo list and clears the redo list; false when the
    // call was suppressed or there was no previous choice.
    bool Record(const TBasicRNX& previous);
    // Goes back to undo entry k: the k entries above it move one by one to the top of the redo
    // list, the current choice goes into the redo list at position k. Returns the choice to
    // restore; nothing happens for a k outside the list.
    bool UndoTo(int k, const TBasicRNX& current, TBasicRNX& restored);
    bool RedoTo(int k, const TBasicRNX& current, TBasicRNX& restored);
    // Each entry is enabled when `offered` says so for its name.
    template <typename Offered> void UpdateEnabled(Offered offered) {
        for (Entry& entry : FUndo)
            entry.Enabled = offered(entry.Name());
        for (Entry& entry : FRedo)
            entry.Enabled = offered(entry.Name());
    }
    void Clear();

private:
    static bool Step(List& from, List& to, int k, const TBasicRNX& current, TBasicRNX& restored);
    void Cut(List& list) const;

    List FUndo;
    List FRedo;
    int FMaxCount = 30;
};

} // namespace kam
