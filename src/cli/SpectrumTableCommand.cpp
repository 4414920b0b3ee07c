/*
 * Prints the decay spectra of one radionuclide as the viewer's spectrum table. The discrete lines,
 * beta, Auger and neutron spectra are read from the decay index into one TSpectrumSet. That set
 * fills a TSpectrumTable in English, which is then printed as clipboard TSV, as CSV with fully
 * named headers, or as JSON with one object per shown column pair. Pair p occupies columns 2p - 1,
 * which holds energies, and 2p, which holds the pair's values; column 0 stands outside the pairs.
 * The table is printed even when a reader fails, and the exit code then is 1.
 */
#include "SpectrumTableCommand.h"

#include "CsvTable.h"

#include "CommandArguments.h"
#include "DataSource.h"
#include "DecayCommands.h"
#include "DoseCommandSupport.h"
#include "StreamMessageSink.h"
#include "common/JsonWriter.h"
#include "nuclides/RNXindex.h"
#include "views/SpectrumTable.h"
#include "views/TabSeparated.h"

namespace kam {
namespace {

using T = TSpectrumTable;

// Codes of the column pairs: the radiation type codes, then the detailed distributions.
std::string PairType(int pair) {
    // The three spectrum pairs have fixed codes; every other pair uses the code of its radiation
    // type.
    switch (pair) {
    case T::BetaPair:
        return "beta_spectrum";
    case T::AugerPair:
        return "auger_ck_spectrum";
    case T::NeutronPair:
        return "neutron_spectrum";
    default:
        return std::string(RadiationInfo(T::TypeAt(pair))->Code);
    }
}

// What the second column of a pair holds: the lines' and Auger lines' energy per decay, the beta
// distribution's emissions per MeV and decay, the neutron bins' neutrons.
struct PairValue {
    const char* Name;
    const char* Unit;
};

// The beta and neutron pairs have their own value columns; all others hold energy per decay in
// MeV.
PairValue PairValueOf(int pair) {
    switch (pair) {
    case T::BetaPair:
        return {"particles", "1/(MeV·decay)"};
    case T::NeutronPair:
        return {"neutrons", "1/decay"};
    default:
        return {"energy per decay", "MeV"};
    }
}

// The neutron energy column gives each bin's lower edge.
std::string PairEnergyName(int pair) {
    return pair == T::NeutronPair ? "lower bin energy, MeV" : "energy, MeV";
}

// "Gamma rays: energy, MeV", "Gamma rays: energy per decay, MeV": every column named.
std::string SpectrumHeader(const T& table, int col) {
    // Column 0 keeps its own header.
    if (col == 0)
        return CopiedText(table.Cell(0, 0));
    // Columns 1 and 2 belong to pair 1, columns 3 and 4 to pair 2. For example, column 4 gives
    // pair (4 + 1) / 2 = 2, takes the pair's name from column 3 and, being even, names the value
    // column.
    const int pair = (col + 1) / 2;
    const std::string name = CopiedText(table.Cell(2 * pair - 1, 0)) + ": ";
    const PairValue value = PairValueOf(pair);
    return name + (col % 2 == 1 ? PairEnergyName(pair) : WithUnit(value.Name, value.Unit));
}

// Reads rows 1 to entries, with empty cells written as 0.
std::vector<double> ColumnValues(const T& table, int col, int entries) {
    std::vector<double> values;
    for (int row = 1; row <= entries; ++row)
        values.push_back(table.Value(col, row).value_or(0));
    return values;
}

void PrintJson(std::ostream& out, const std::string& name, const T& table, const TRNXindex& index,
               const TBuiltInDecayData* builtIn) {
    JsonWriter json(out);
    json.BeginObject().Key("radionuclide").String(name).Key("columns").BeginArray();
    // Hidden pairs are left out entirely, which matches the "shown column pairs only" the command
    // promises.
    for (int pair = 1; pair <= T::PairCount; ++pair) {
        if (table.PairHidden(pair))
            continue;
        json.BeginObject().Key("type").String(PairType(pair));
        json.Key("header").String(table.Cell(2 * pair - 1, 0));
        // Each pair uses its own entry count, so one pair's array is never padded to another
        // pair's length.
        json.Key("energies_mev").Numbers(ColumnValues(table, 2 * pair - 1, table.Entries(pair)));
        json.Key("yields").Numbers(ColumnValues(table, 2 * pair, table.Entries(pair)));
        json.Key("yields_unit").String(PairValueOf(pair).Unit);
        json.EndObject();
    }
    json.EndArray();
    WriteSpectrumSource(json, index, builtIn);
    json.EndObject();
    out << '\n';
}

} // namespace

int RunSpectrumTable(const std::vector<std::string>& arguments, CommandContext& context) {
    const CommandArguments args("table spectrum", arguments, {"--decay", "--format"});
    args.RequirePositionals(1, SpectrumTableUsage);
    const std::string& name = args.Positionals()[0];
    // The name is parsed only so that a malformed name fails as a usage error before the index
    // loads.
    ParseRadionuclide(name); // usage errors first
    const TableFormat format = ParseTableFormat(args.Option("--format"));
    // Installed until the function returns: core messages go to Err, and questions are answered
    // no.
    const StreamMessageSink sink(context.Err, false);
    TRNXindex index;
    LoadDecayIndex(index, args, context);
    const TRNXnode* record = index.FindRNX(name);
    if (!record)
        throw std::runtime_error("kamdata: " + name + " is not in the decay data index");
    TSpectrumSet spectra;
    // Every reader runs, so whatever can be read is shown.
    bool read = index.ReadSpectrum(*record, spectra.Lines);
    read = index.ReadBetaSpectrum(*record, spectra.Beta) && read;
    read = index.ReadAugerSpectrum(*record, spectra.Auger) && read;
    read = index.ReadNeutronSpectrum(*record, spectra.Neutrons) && read;
    T table;
    table.Fill(spectra, TQSLanguage::l_English);
    switch (format) {
    case TableFormat::Tsv:
        context.Out << table.ClipboardText();
        break;
    case TableFormat::Csv:
        context.Out << CsvRows(
            table, T::ColCount, table.RowCount(), [](int) { return true; },
            [&table](int col) { return SpectrumHeader(table, col); });
        break;
    case TableFormat::Json:
        PrintJson(context.Out, record->RNXname.str(), table, index, context.BuiltInDecayData);
        break;
    }
    return read ? 0 : 1;
}

} // namespace kam
