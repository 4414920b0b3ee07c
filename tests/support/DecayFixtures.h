#pragma once

// Small decay data indexes built in code and written by our own record writer.
#include "common/ByteSpanReader.h"
#include "common/MessageSink.h"
#include "nuclides/RNXindex.h"

#include <string>
#include <vector>

namespace kam::testing_fixtures {

struct ProductSpec {
    const char* Name;
    float Yield;
};

inline TRNXnode MakeNode(const char* name, float halfLife, TQSTimeUnit unit,
                         TRNXAllRadTypeSet modes, std::vector<ProductSpec> daughters,
                         std::vector<ProductSpec> stable = {}, float fissionFraction = 0) {
    TRNXnode node;
    const TRNXRec rec = GetRNXRecByString(name);
    node.SetIdentity(rec.El, rec.AMass().str());
    node.HalfLife = halfLife;
    node.TimeUnit = unit;
    node.RTypeSet = modes;
    node.DaughtersCount = static_cast<std::uint8_t>(daughters.size());
    for (std::size_t i = 0; i < daughters.size(); ++i)
        node.DaughterArray[i] = {daughters[i].Name, -1, daughters[i].Yield};
    if (modes.Contains(TRNXAllRadType::rtx_SF)) {
        node.DaughterArray[daughters.size()].Yield = fissionFraction;
    } else {
        node.StableCount = static_cast<std::uint8_t>(stable.size());
        for (std::size_t i = 0; i < stable.size(); ++i)
            node.DaughterArray[daughters.size() + i] = {stable[i].Name, -1, stable[i].Yield};
    }
    node.Lr = DecayConstant(unit, halfLife);
    return node;
}

// Writes records in the given order, filling in the daughters' positions by name.
inline std::vector<std::uint8_t> IndexBytes(std::vector<TRNXnode> nodes) {
    for (TRNXnode& node : nodes) {
        for (int i = 0; i < node.DaughtersCount; ++i) {
            for (std::size_t k = 0; k < nodes.size(); ++k) {
                if (nodes[k].RNXname == node.DaughterArray[i].RNXname)
                    node.DaughterArray[i].DaughterPos = static_cast<std::int32_t>(k);
            }
        }
    }
    ByteSink out;
    for (const TRNXnode& node : nodes)
        node.SaveToStream(out);
    return out.Take();
}

// Records every message instead of showing it; installed for its lifetime.
class RecordingSink : public TMessageSink {
public:
    struct Message {
        std::string Caption;
        std::string Text;
        MessageKind Kind;
        MessageButtons Buttons;
    };

    RecordingSink() : FPrevious(SetMessageSink(this)) {}
    ~RecordingSink() override { SetMessageSink(FPrevious); }

    MessageAnswer Show(const std::string& caption, const std::string& text, MessageKind kind,
                       MessageButtons buttons) override {
        Messages.push_back({caption, text, kind, buttons});
        return Answer;
    }

    std::vector<Message> Messages;
    MessageAnswer Answer = MessageAnswer::Ok;

private:
    TMessageSink* FPrevious;
};

} // namespace kam::testing_fixtures
