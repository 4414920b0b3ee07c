#include "ChainCommand.h"

#include "CommandArguments.h"
#include "DataSource.h"
#include "DecayCommands.h"
#include "DoseCommandSupport.h"
#include "StreamMessageSink.h"
#include "common/JsonWriter.h"
#include "nuclides/DecayChainLayout.h"

#include <algorithm>
#include <iterator>

namespace kam {
namespace {

constexpr const char* ChainUsage = "chain RN [--view daughters|ancestors|all] [--stable] [--sf] "
                                   "[--decay DIR] [--format tsv|json]";

struct ViewName {
    const char* Name;
    TQSChainView View;
};
constexpr ViewName ViewNames[] = {{"daughters", TQSChainView::cvDaughters},
                                  {"ancestors", TQSChainView::cvAncestors},
                                  {"all", TQSChainView::cvAll}};

TQSChainView ParseView(const std::optional<std::string>& text) {
    if (!text)
        return TQSChainView::cvDaughters;
    const auto found = std::find_if(std::begin(ViewNames), std::end(ViewNames),
                                    [&](const ViewName& v) { return *text == v.Name; });
    if (found == std::end(ViewNames))
        throw UsageError("unknown view '" + *text + "': use daughters, ancestors or all");
    return found->View;
}

const char* ViewText(TQSChainView view) {
    return ViewNames[static_cast<int>(view)].Name;
}

const char* KindText(const TQSRNXBox& box) {
    if (box.IsFission)
        return "fission";
    if (box.IsStable)
        return "stable";
    switch (box.BoxType) {
    case TQSBoxType::btRoot:
        return "root";
    case TQSBoxType::btAncestor:
        return "ancestor";
    default:
        return "daughter";
    }
}

std::string HalfLifeText(const TQSRNXBox& box) {
    return box.IsStable || box.IsFission ? "" : ChainHalfLifeText(box, TQSLanguage::l_English);
}

std::vector<const TQSRNXBox*> BoxesInOrder(const TQSDecayChainLayout& layout) {
    std::vector<const TQSRNXBox*> boxes(layout.AChain().begin(), layout.AChain().end());
    boxes.insert(boxes.end(), layout.DChain().begin(), layout.DChain().end());
    return boxes;
}

void PrintJson(std::ostream& out, const TQSDecayChainLayout& layout,
               const std::vector<TQSChainArrow>& arrows, const TRNXindex& index) {
    JsonWriter json(out);
    json.BeginObject()
        .Key("root")
        .String(layout.Root()->RNXname.str())
        .Key("view")
        .String(ViewText(layout.Settings.ChainView))
        .Key("boxes")
        .BeginArray();
    for (const TQSRNXBox* box : BoxesInOrder(layout)) {
        json.BeginObject()
            .Key("name")
            .String(box->RNXname.str())
            .Key("kind")
            .String(KindText(*box))
            .Key("level")
            .Integer(box->Level)
            .Key("column")
            .Integer(layout.Column(*box))
            .Key("row")
            .Integer(layout.Row(*box))
            .Key("half_life_text")
            .String(HalfLifeText(*box))
            .EndObject();
    }
    json.EndArray().Key("arrows").BeginArray();
    for (const TQSChainArrow& arrow : arrows) {
        json.BeginObject()
            .Key("from")
            .String(arrow.From->RNXname.str())
            .Key("to")
            .String(arrow.To->RNXname.str())
            .Key("label")
            .String(arrow.Label)
            .Key("fraction_text")
            .String(arrow.FractionText)
            .Key("text")
            .String(arrow.DrawnText())
            .Key("duplicate")
            .Boolean(arrow.Duplicate)
            .EndObject();
    }
    json.EndArray();
    WriteSource(json, index);
    json.EndObject();
    out << '\n';
}

std::string ShownName(const TQSRNXBox& box) {
    return box.IsFission ? "(fission)" : box.RNXname.str();
}

void PrintTable(std::ostream& out, const TQSDecayChainLayout& layout,
                const std::vector<TQSChainArrow>& arrows) {
    out << "root: " << layout.Root()->RNXname << ", view: " << ViewText(layout.Settings.ChainView)
        << "\n\nkind\tlevel\tcolumn\trow\tname\thalf-life\n";
    for (const TQSRNXBox* box : BoxesInOrder(layout))
        out << KindText(*box) << '\t' << box->Level << '\t' << layout.Column(*box) << '\t'
            << layout.Row(*box) << '\t' << ShownName(*box) << '\t' << HalfLifeText(*box) << '\n';
    out << "\nfrom\tto\tlabel\n";
    for (const TQSChainArrow& arrow : arrows) {
        // The label as the diagram draws it.
        out << ShownName(*arrow.From) << '\t' << ShownName(*arrow.To) << '\t' << arrow.DrawnText()
            << (arrow.Duplicate ? "\t(again)" : "") << '\n';
    }
}

} // namespace

int RunChainCommand(const std::vector<std::string>& arguments, CommandContext& context) {
    const CommandArguments args("chain", arguments, {"--view", "--decay", "--format"},
                                {"--stable", "--sf"});
    args.RequirePositionals(1, ChainUsage);
    // The diagram's table is tab-separated already: tsv and table are the one format.
    const OutputFormat format = ParseOutputFormat(args.Option("--format"), OutputFormat::Tsv,
                                                  {OutputFormat::Tsv, OutputFormat::Json});
    const std::string& name = args.Positionals()[0];
    ParseRadionuclide(name);

    TQSDecayChainLayout layout;
    layout.Settings.ChainView = ParseView(args.Option("--view"));
    layout.Settings.ShowStable = args.Flag("--stable");
    layout.Settings.ShowSF = args.Flag("--sf");

    const StreamMessageSink sink(context.Err, false);
    TRNXindex index;
    LoadDecayIndex(index, args, context);
    const TRNXnode* root = index.FindRNX(name);
    if (!root)
        throw std::runtime_error("kamdata: " + name + " is not in the decay data index");
    layout.SetRoot(&index, root);
    // Grid units do not depend on the fonts; any fixed measure gives the same columns and rows.
    const TNominalChainTextMeasure measure;
    layout.ComputeBoxSize(measure);
    layout.Rebuild();
    const std::vector<TQSChainArrow> arrows = layout.Arrows(measure);
    if (format == OutputFormat::Json)
        PrintJson(context.Out, layout, arrows, index);
    else
        PrintTable(context.Out, layout, arrows);
    return 0;
}

} // namespace kam
