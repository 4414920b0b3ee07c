/*
 * Qt Test cases that pin down the behaviour of TQSGridModel: defaults, sparse cell storage and
 * captions, typed columns, merged title blocks and their formats, automatic column widths, text
 * export, sorting, cell geometry and scrolling, check box placement, row and column moves,
 * assignment and bound row/column lists. Each slot builds its own grid, so no state passes between
 * cases and any order of execution is fine. Fill and Column are the shared helpers that write a
 * grid and read back one column. The slots ending in _data feed rows to the slot of the same name
 * through QFETCH.
 */
#include "grid/GridModel.h"

#include <QTest>

using namespace kam;

namespace {

// A grid with one fixed row and column whose cells read "r<row>c<col>".
void Fill(TQSGridModel& grid, int cols, int rows) {
    // The counts are set before the loop so every written index exists; the loop starts at 0, so
    // the fixed row and column get texts too, which is why exports begin with "r0c0".
    grid.SetColCount(cols);
    grid.SetRowCount(rows);
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c)
            grid.SetCells(c, r, "r" + std::to_string(r) + "c" + std::to_string(c));
}

// Reads from the first row below the fixed rows downwards and goes through Cells, so number
// columns come back formatted and unassigned float cells come back as their default value.
std::vector<std::string> Column(const TQSGridModel& grid, int col) {
    std::vector<std::string> texts;
    for (int r = grid.FixedRows(); r < grid.RowCount(); ++r)
        texts.push_back(grid.Cells(col, r));
    return texts;
}

// Plain byte order: capitals come before lower case. Installing it as CompareText gives a fixed
// order that does not depend on the grid's own text comparison, which textsSortAsAReaderExpects
// shows is not by codes.
int ByteCompare(const std::string& a, const std::string& b) {
    return a.compare(b);
}

} // namespace

// Each private slot is one test case that Qt Test runs in turn; a slot whose name ends in _data
// supplies the rows for its partner.
class GridModelTest : public QObject {
    Q_OBJECT
private slots:
    void defaultsOfANewGrid();
    void emptyWritesAllocateNothing();
    void indexErrorsCarryOneMessage();
    void typedAccessOnAnotherTypeFails();
    void floatCellsReadTheDefaultButDrawEmpty();
    void floatTextsShowInTheColumnFormat();
    void turningAColumnToFloatClearsInvalidAndDefaultTexts();
    void titleRowBlocks_data();
    void titleRowBlocks();
    void titleColumnBlocksAndInnerCells();
    void aZeroSpanReadsAsOne();
    void theOwnerMayMergeTheCorner();
    void mergedTexts_data();
    void mergedTexts();
    void disabledTitleBlockIgnoresTheCurrentColumn();
    void formatChoiceOfInnerCells();
    void automaticWidths_data();
    void automaticWidths();
    void exportOfAThreeByThreeGrid();
    void exportWithTabsInsteadOfLineBreaks();
    void checkBoxSubstitutes_data();
    void checkBoxSubstitutes();
    void excludedRowsAndColumnsLeaveNoGap();
    void transposedExport();
    void exportFormatsNumbersOnlyInInnerCells();
    void sortPlacesAnEmptyFloatCellAtTheDefault();
    void sortMovesOnlyTheColumnRange();
    void sortCheckBoxesUncheckedFirstAndDescending();
    void sortWithTooFewRowsOrABadColumnDoesNothing();
    void sortWithAnOwnComparison();
    void cellRectanglesFollowScrolling();
    void mouseCoordinatesFindCellsAndMergedBlocks();
    void scrollingStopsWhenTheLastRowIsShown();
    void checkBoxPlacement_data();
    void checkBoxPlacement();
    void movingAndDeletingRowsAndColumns();
    void enabledCellSearch();
    void assigningAnotherGrid();
    void rowsAndColumnsAsBoundLists();
    void textsSortAsAReaderExpects();
    void growingTitlesKeepSelectionAndCurrentCellTogether();
};

void GridModelTest::defaultsOfANewGrid() {
    TQSGridModel grid;
    // These defaults carry the arithmetic of later cases: 64-pixel columns and 20-pixel rows plus
    // a 1-pixel grid line give the 65 and 21 pixel steps used in the geometry tests.
    QCOMPARE(grid.ColCount(), 5);
    QCOMPARE(grid.RowCount(), 5);
    QCOMPARE(grid.FixedCols(), 1);
    QCOMPARE(grid.FixedRows(), 1);
    QCOMPARE(grid.ColWidths(2), 64);
    QCOMPARE(grid.RowHeights(2), 20);
    QVERIFY(grid.ColValueType(3) == TQSCellValueType::vtString);
    QVERIFY(grid.ColEnabled(3) && grid.RowEnabled(3));
    QVERIFY(grid.ToggleCheckType == TQSToggleCheckType::ctCheckRectOnly);
    QVERIFY(grid.MergeCells.MergeCellStrings);
    QVERIFY(!grid.AutoScaleColData.Enabled);
    // The auto-scale weight of column 0 reads 10 even while scaling is disabled.
    QCOMPARE(grid.AutoScaleColData.ColWidths(0), 10);
    // Formats: navy title font, selected formats a quarter lighter than the button face.
    QCOMPARE(grid.FixedCellsFormat.Normal.Font.Color, ClNavy);
    QCOMPARE(grid.FixedCellsFormat.Pressed.Style, TQSCellStyle::csSunken);
    QCOMPARE(grid.InnerCellsFormat.Disabled.Font.Color, ClGray);
    QCOMPARE(grid.SelectedCellFormat.Color, TColor(0xF4F4F4));
    QCOMPARE(LightenQuarter(0x000000), TColor(0x404040)); // 63.75 rounds to 64
    QVERIFY(grid.SelectedCellFormat.IsSelected);
}

void GridModelTest::emptyWritesAllocateNothing() {
    TQSGridModel grid;
    // SetCells returns whether the stored text changed; writing "" into a row that holds nothing
    // returns false and leaves the row unallocated.
    QVERIFY(!grid.SetCells(2, 3, ""));
    QVERIFY(!grid.IsRowAllocated(3));
    grid.DefaultStringValue = "-";
    // DefaultStringValue is what Cells returns for an empty stored text, so the default shows
    // without any row being allocated.
    QCOMPARE(grid.Cells(2, 3), std::string("-"));
    QVERIFY(grid.SetCells(2, 3, "x"));
    QVERIFY(grid.IsRowAllocated(3));
    QVERIFY(!grid.SetCells(2, 3, "x")); // unchanged text: nothing to repaint
    // A caption is a separate per-cell object; GetCellCaption yields null when the cell has none.
    grid.CreateCellCaption(2, 3);
    QVERIFY(grid.GetCellCaption(2, 3));
    grid.SetCells(2, 3, "y"); // a new text frees the caption
    QVERIFY(!grid.GetCellCaption(2, 3));
    grid.CreateCellCaption(2, 3).Add("cap", true);
    // ClearCellCaption empties the text but keeps the object and its row index, unlike
    // FreeCellCaption, which removes it.
    grid.ClearCellCaption(2, 3);
    QVERIFY(grid.GetCellCaption(2, 3) && grid.GetCellCaption(2, 3)->Text.empty());
    QCOMPARE(grid.GetCellCaption(2, 3)->FRow, 3);
    grid.FreeCellCaption(2, 3);
    QVERIFY(!grid.GetCellCaption(2, 3));
    // Objects holds a std::any per cell; a cell never given one reads as an empty any.
    grid.SetObjects(4, 4, 42);
    QCOMPARE(std::any_cast<int>(grid.Objects(4, 4)), 42);
    QVERIFY(!grid.Objects(1, 4).has_value());
}

void GridModelTest::indexErrorsCarryOneMessage() {
    TQSGridModel grid;
    // Every call uses an index beyond the default 5x5 grid or its merge and weight lists. The
    // GetBoolean call targets the string column 1, so the index check comes before the type check.
    const std::vector<std::function<void()>> calls = {
        [&] { grid.ColValueType(5); },
        [&] { grid.SetColEnabled(-1, true); },
        [&] { grid.RowEnabled(5); },
        [&] { grid.MergeCells.SetFixedRows(5, 2); },
        [&] { grid.MergeCells.FixedCols(7); },
        [&] { grid.AutoScaleColData.SetColWidths(5, 1); },
        [&] {
            bool b;
            grid.GetBoolean(1, 9, b);
        },
    };
    // A call that returns reaches QFAIL; an exception of another type is not caught here and fails
    // the case as well.
    for (const auto& call : calls) {
        try {
            call();
            QFAIL("no index error");
        } catch (const EGridIndexError& e) {
            QCOMPARE(std::string(e.what()), std::string("Grid index out of range"));
        }
    }
}

void GridModelTest::typedAccessOnAnotherTypeFails() {
    TQSGridModel grid;
    grid.SetColValueType(2, TQSCellValueType::vtBoolean);
    // The output is preset to 7 so the check shows that a failed GetFloat leaves it untouched.
    long double f = 7;
    QVERIFY(!grid.GetFloat(2, 1, f));
    QCOMPARE(f, 7.0L);
    bool b = true;
    // A row never written still reads successfully, with the state false.
    QVERIFY(grid.GetBoolean(2, 1, b));
    QVERIFY(!b); // the default state
    QVERIFY(grid.SetBoolean(2, 1, true));
    QVERIFY(grid.GetBoolean(2, 1, b) && b);
    // The preset element shows that the failed call leaves the list as it was.
    std::vector<std::string> list{"kept"};
    QVERIFY(!grid.GetStringList(2, list));
    QCOMPARE(list.size(), std::size_t(1));
    TQSFloatData data;
    // SetFloatColData is refused for a column that is not vtFloat.
    QVERIFY(!grid.SetFloatColData(2, data));
    // Changing the type drops the check box states.
    grid.SetColValueType(2, TQSCellValueType::vtString);
    grid.SetColValueType(2, TQSCellValueType::vtBoolean);
    QVERIFY(grid.GetBoolean(2, 1, b) && !b);
}

void GridModelTest::floatCellsReadTheDefaultButDrawEmpty() {
    TQSGridModel grid;
    grid.SetColValueType(1, TQSCellValueType::vtFloat);
    TQSFloatData data;
    // An unassigned float cell reads as DefaultValue through Cells and GetFloat, but DrawnText
    // stays empty until ShowUnAssignedValues is set.
    data.DefaultValue = 2.5L;
    QVERIFY(grid.SetFloatColData(1, data));
    QCOMPARE(grid.Cells(1, 2), std::string("2.5"));
    QCOMPARE(grid.DrawnText(1, 2), std::string());
    long double value = 0;
    QVERIFY(grid.GetFloat(1, 2, value));
    QCOMPARE(value, 2.5L);
    data.ShowUnAssignedValues = true;
    grid.SetFloatColData(1, data);
    QCOMPARE(grid.DrawnText(1, 2), std::string("2.5"));
    // A title cell of the column is plain text.
    QCOMPARE(grid.Cells(1, 0), std::string());
}

void GridModelTest::floatTextsShowInTheColumnFormat() {
    TQSGridModel grid;
    grid.SetColValueType(1, TQSCellValueType::vtFloat);
    // Values from the 1000 threshold upwards use the listed scientific format: 12345 shows as
    // "1.2E+04", 3.14159 as "3.14".
    QVERIFY(grid.SetFloatColDefaultFormat(1, "0.00"));
    QVERIFY(grid.FloatColFormatListAddValue(1, 1000, "0.0E+00"));
    grid.SetCells(1, 1, "3.14159");
    grid.SetCells(1, 2, "12345");
    grid.SetCells(1, 3, "abc");
    QCOMPARE(grid.Cells(1, 1), std::string("3.14"));
    QCOMPARE(grid.Cells(1, 2), std::string("1.2E+04"));
    QCOMPARE(grid.Cells(1, 3), std::string("0.00")); // invalid text reads as 0
    // SetFloat stores the short text "0.1" rather than the formatted "0.10"; formatting applies
    // only when the text is read through Cells.
    QVERIFY(grid.SetFloat(1, 4, 0.1L));
    QCOMPARE(grid.StoredText(1, 4), std::string("0.1"));
    long double value = 0;
    grid.GetFloat(1, 4, value);
    // The comparison is made at double precision.
    QCOMPARE(static_cast<double>(value), 0.1);
}

void GridModelTest::turningAColumnToFloatClearsInvalidAndDefaultTexts() {
    TQSGridModel grid;
    grid.SetCells(2, 0, "title");
    grid.SetCells(2, 1, "1.5");
    grid.SetCells(2, 2, "n/a");
    grid.SetCells(2, 3, "0");
    // The title text and the valid "1.5" survive the change of type; "n/a" is not a number and "0"
    // equals the default value, so both stored texts are cleared and the cells read as unassigned.
    grid.SetColValueType(2, TQSCellValueType::vtFloat);
    QCOMPARE(grid.StoredText(2, 0), std::string("title"));
    QCOMPARE(grid.StoredText(2, 1), std::string("1.5"));
    QCOMPARE(grid.StoredText(2, 2), std::string());
    QCOMPARE(grid.StoredText(2, 3), std::string());
}

// Eight columns, with title row 0 merged in spans of 3: blocks start after the fixed column 0 and
// tile as 1-3 and 4-6, and the last block is cut to column 7 alone.
void GridModelTest::titleRowBlocks_data() {
    QTest::addColumn<int>("col");
    QTest::addColumn<int>("left");
    QTest::addColumn<int>("right");
    QTest::newRow("first of block") << 1 << 1 << 3;
    QTest::newRow("inside block") << 2 << 1 << 3;
    QTest::newRow("second block") << 6 << 4 << 6;
    QTest::newRow("cut at the last column") << 7 << 7 << 7;
}

void GridModelTest::titleRowBlocks() {
    QFETCH(int, col);
    QFETCH(int, left);
    QFETCH(int, right);
    TQSGridModel grid;
    grid.SetColCount(8);
    grid.MergeCells.SetFixedRows(0, 3);
    // MergeCellColRow returns {left, top, right, bottom} of the block holding the cell; any cell
    // of a block yields the same block.
    QCOMPARE(grid.MergeCellColRow(col, 0), (TQSCellBlock{left, 0, right, 0}));
}

void GridModelTest::titleColumnBlocksAndInnerCells() {
    TQSGridModel grid;
    grid.SetRowCount(6);
    // Title column 0 merges spans of 2 rows below the fixed row: rows 1-2, 3-4, and row 5 alone
    // because the grid ends there.
    grid.MergeCells.SetFixedCols(0, 2);
    grid.MergeCells.SetFixedRows(0, 2);
    QCOMPARE(grid.MergeCellColRow(0, 2), (TQSCellBlock{0, 1, 0, 2}));
    QCOMPARE(grid.MergeCellColRow(0, 5), (TQSCellBlock{0, 5, 0, 5}));
    // Inner cells and the corner stay single; the event is not asked for inner cells.
    int calls = 0;
    // The handler leaves the block unchanged, so the corner still reads as a single cell.
    grid.OnGetFixedMergedCells = [&](int, int, TQSCellBlock&) { ++calls; };
    QCOMPARE(grid.MergeCellColRow(2, 2), (TQSCellBlock{2, 2, 2, 2}));
    QCOMPARE(calls, 0);
    QCOMPARE(grid.MergeCellColRow(0, 0), (TQSCellBlock{0, 0, 0, 0}));
    QCOMPARE(calls, 1);
}

void GridModelTest::aZeroSpanReadsAsOne() {
    TQSGridModel grid;
    // A span of 0 reads back as 1, so a block always covers at least its own cell.
    grid.MergeCells.SetFixedRows(0, 0);
    QCOMPARE(grid.MergeCells.FixedRows(0), 1);
    grid.MergeCells.SetFixedCols(0, 0);
    QCOMPARE(grid.MergeCells.FixedCols(0), 1);
}

void GridModelTest::theOwnerMayMergeTheCorner() {
    TQSGridModel grid;
    // The handler widens every one of the first three title cells to the block of columns 0-2, so
    // asking from column 2 gives the same block.
    grid.OnGetFixedMergedCells = [](int col, int row, TQSCellBlock& block) {
        if (row == 0 && col <= 2)
            block = {0, 0, 2, 0};
    };
    grid.SetCells(0, 0, "Nuclide");
    grid.SetCells(1, 0, "and");
    // Texts of the merged columns are joined with a space: "Nuclide", "and" and the empty third
    // cell give "Nuclide and ", with a trailing space.
    grid.MergeCells.UseSpaceForMergedCols = true;
    const TQSCellBlock corner = grid.MergeCellColRow(0, 0);
    QCOMPARE(corner, (TQSCellBlock{0, 0, 2, 0}));
    QCOMPARE(grid.MergeCellColRow(2, 0), corner);
    QCOMPARE(grid.MergedText(corner), std::string("Nuclide and "));
}

void GridModelTest::mergedTexts_data() {
    QTest::addColumn<bool>("mergeStrings");
    QTest::addColumn<bool>("lineBreaks");
    QTest::addColumn<bool>("spaces");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("multiLine");
    // The block holds "a b" over "c d". Spaces go between columns within a row only, so "a b" and
    // "c d" join as "a bc d"; a line break between rows gives "ab\r\ncd", which makes the block
    // multi-line.
    QTest::newRow("top-left only") << false << true << true << "a" << false;
    QTest::newRow("joined") << true << false << false << "abcd" << false;
    QTest::newRow("spaces") << true << false << true << "a bc d" << false;
    QTest::newRow("line breaks") << true << true << false << "ab\r\ncd" << true;
}

void GridModelTest::mergedTexts() {
    QFETCH(bool, mergeStrings);
    QFETCH(bool, lineBreaks);
    QFETCH(bool, spaces);
    QFETCH(QString, text);
    QFETCH(bool, multiLine);
    TQSGridModel grid;
    // Two fixed rows, so both rows of the block are title cells.
    grid.SetFixedRows(2);
    grid.SetCells(1, 0, "a");
    grid.SetCells(2, 0, "b");
    grid.SetCells(1, 1, "c");
    grid.SetCells(2, 1, "d");
    grid.MergeCells.MergeCellStrings = mergeStrings;
    grid.MergeCells.UseLineBreakForMergedRows = lineBreaks;
    grid.MergeCells.UseSpaceForMergedCols = spaces;
    const TQSCellBlock block{1, 0, 2, 1};
    QCOMPARE(QString::fromStdString(grid.MergedText(block)), text);
    QCOMPARE(grid.MergedBlockIsMultiLine(block), multiLine);
}

void GridModelTest::disabledTitleBlockIgnoresTheCurrentColumn() {
    TQSGridModel grid;
    // Title row 0 merges columns 1-2, and the current column 2 lies inside that block.
    grid.MergeCells.SetFixedRows(0, 2);
    grid.SetColEnabled(1, false);
    grid.SetColEnabled(2, false);
    grid.Col = 2;
    const TQSCellBlock block = grid.MergeCellColRow(1, 0);
    // With both columns disabled the block is Disabled although the current column is in it;
    // enabling column 2 turns it Selected, and moving the current column to 3 makes it Normal.
    QVERIFY(grid.ChooseFixedLook(block).Choice == TQSFormatChoice::Disabled);
    grid.SetColEnabled(2, true);
    QVERIFY(grid.ChooseFixedLook(block).Choice == TQSFormatChoice::Selected);
    grid.Col = 3;
    grid.Row = 1;
    QVERIFY(grid.ChooseFixedLook(block).Choice == TQSFormatChoice::Normal);
    // A pressed title is sunken; the pressed format only when asked for.
    grid.PressedCell = {{2, 0}};
    QVERIFY(grid.ChooseFixedLook(block).Sunken);
    QVERIFY(grid.ChooseFixedLook(block).Choice == TQSFormatChoice::Normal);
    grid.FixedCellsFormat.UsePressedCellFormat = true;
    const TQSCellLook look = grid.ChooseFixedLook(block);
    QVERIFY(look.Choice == TQSFormatChoice::Pressed);
    // FormatFor with true picks from the fixed-cells formats; the pressed one has a blue font.
    QCOMPARE(grid.FormatFor(true, look).Font.Color, ClBlue);
}

void GridModelTest::formatChoiceOfInnerCells() {
    TQSGridModel grid;
    grid.Col = 2;
    grid.Row = 2;
    // Current cell (2,2), selection columns and rows 3-4: (3,3) is in the selection, (2,4) is only
    // in the current column, and (1,1) is in neither.
    grid.Selection = TQSCellBlock{3, 3, 4, 4};
    QVERIFY(grid.ChooseInnerLook(3, 3).Choice == TQSFormatChoice::SelectedCell);
    QVERIFY(grid.ChooseInnerLook(2, 4).Choice == TQSFormatChoice::Selected);
    QVERIFY(grid.ChooseInnerLook(1, 1).Choice == TQSFormatChoice::Normal);
    grid.InnerCellsFormat.UseSelectedFormatForCol = false;
    // Without UseSelectedFormatForCol the current column no longer highlights its cells.
    QVERIFY(grid.ChooseInnerLook(2, 4).Choice == TQSFormatChoice::Normal);
    grid.SetRowEnabled(3, false);
    // A disabled row outranks the selection.
    QVERIFY(grid.ChooseInnerLook(3, 3).Choice == TQSFormatChoice::Disabled);
}

void GridModelTest::automaticWidths_data() {
    // Column 0 keeps 20 pixels, unweighted columns 64; four 1-pixel grid lines.
    QTest::addColumn<int>("client");
    QTest::addColumn<QList<int>>("weights");
    QTest::addColumn<QList<int>>("widths");
    // 124 minus four grid lines leaves 120; minus column 0's 20 leaves 100, split by weights 1:1:1
    // into 33, 34, 33 and by 1:2:1 into 25, 50, 25.
    QTest::newRow("three equal") << 124 << QList<int>{0, 1, 1, 1} << QList<int>{20, 33, 34, 33};
    QTest::newRow("uneven") << 124 << QList<int>{0, 1, 2, 1} << QList<int>{20, 25, 50, 25};
    // 400 - 4 - 20 - 64 - 64 = 248 pixels go to the one weighted column.
    QTest::newRow("one weighted takes the rest")
        << 400 << QList<int>{0, 0, 3, 0} << QList<int>{20, 64, 248, 64};
    // Available space below (weighted columns + unweighted widths): own widths stay.
    QTest::newRow("too narrow") << 46 << QList<int>{0, 1, 1, 1} << QList<int>{20, 64, 64, 64};
    // An empty weight list leaves Enabled false and the plain widths.
    QTest::newRow("disabled") << 124 << QList<int>{} << QList<int>{20, 64, 64, 64};
}

void GridModelTest::automaticWidths() {
    QFETCH(int, client);
    QFETCH(QList<int>, weights);
    QFETCH(QList<int>, widths);
    TQSGridModel grid;
    grid.SetColCount(4);
    grid.SetColWidth(0, 20);
    grid.ClientWidth = client;
    // The widths are read straight after the weights are set, with no separate call to apply them.
    grid.AutoScaleColData.Enabled = !weights.isEmpty();
    for (int c = 0; c < weights.size(); ++c)
        grid.AutoScaleColData.SetColWidths(c, weights[c]);
    for (int c = 0; c < 4; ++c)
        QCOMPARE(grid.ColWidths(c), widths[c]);
}

void GridModelTest::exportOfAThreeByThreeGrid() {
    TQSGridModel grid;
    Fill(grid, 3, 3);
    // The first argument false includes hidden columns. Cells are separated by tabs and every row,
    // the last included, ends with CR LF; the title row and column are exported too.
    QCOMPARE(grid.GridToStr(false), std::string("r0c0\tr0c1\tr0c2\r\n"
                                                "r1c0\tr1c1\tr1c2\r\n"
                                                "r2c0\tr2c1\tr2c2\r\n"));
}

void GridModelTest::exportWithTabsInsteadOfLineBreaks() {
    TQSGridModel grid;
    Fill(grid, 3, 3);
    // Rows are then joined by a tab as well, and nothing follows the last cell.
    grid.ConvertToStrOptions.UseTabInsteadOf_CR_LF = true;
    QCOMPARE(grid.GridToStr(false),
             std::string("r0c0\tr0c1\tr0c2\tr1c0\tr1c1\tr1c2\tr2c0\tr2c1\tr2c2"));
}

void GridModelTest::checkBoxSubstitutes_data() {
    QTest::addColumn<bool>("checked");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("delimiter");
    QTest::addColumn<QString>("exported");
    // The export is substitute, delimiter and text in that order; the delimiter is left out when
    // either the text or the substitute is empty, as in "yes" and "Lung".
    QTest::newRow("checked with text") << true << "Lung"
                                       << ""
                                       << "yesLung";
    QTest::newRow("checked without text") << true << ""
                                          << ""
                                          << "yes";
    QTest::newRow("unchecked with delimiter") << false << "Lung"
                                              << ": "
                                              << "no: Lung";
    QTest::newRow("empty substitute") << false << "Lung"
                                      << ": "
                                      << "Lung";
}

void GridModelTest::checkBoxSubstitutes() {
    QFETCH(bool, checked);
    QFETCH(QString, text);
    QFETCH(QString, delimiter);
    QFETCH(QString, exported);
    TQSGridModel grid;
    grid.SetColCount(2);
    grid.SetRowCount(2);
    grid.SetColValueType(1, TQSCellValueType::vtBoolean);
    grid.SetCells(1, 0, "Title");
    grid.SetCells(1, 1, text.toStdString());
    grid.SetBoolean(1, 1, checked);
    grid.ConvertToStrOptions.SubstStrForTrueBoolean = "yes";
    grid.ConvertToStrOptions.SubstStrForFalseBoolean =
        QByteArray(QTest::currentDataTag()) == "empty substitute" ? "" : "no";
    grid.ConvertToStrOptions.DelimBetweenBooleanSubstAndCell = delimiter.toStdString();
    std::vector<int> askedCols;
    // The handler is asked once for the boolean column 1 even though two rows are exported, and
    // never for the string column 0.
    grid.OnGetConvertToStrBoolOptions = [&](int col, TQSConvertToStrBoolOptions&) {
        askedCols.push_back(col);
    };
    // Column 0 is empty, so each line starts with a tab; the title row exports its text without a
    // substitute.
    const std::string expected = "\tTitle\r\n\t" + exported.toStdString() + "\r\n";
    QCOMPARE(grid.GridToStr(false), expected);
    QCOMPARE(askedCols, std::vector<int>{1});
}

void GridModelTest::excludedRowsAndColumnsLeaveNoGap() {
    TQSGridModel grid;
    Fill(grid, 4, 4);
    // Row 2 is excluded by the handler, and column 1 is hidden by its zero width.
    grid.OnConvertRowToStr = [](int row, bool& include) { include = row != 2; };
    grid.SetColWidth(1, 0);
    // Visible-only export drops hidden column 1; the list names excluded columns, so column 3 goes
    // too, leaving columns 0 and 2 of rows 0, 1 and 3.
    QCOMPARE(grid.GridToStr(true, false, {3}),
             std::string("r0c0\tr0c2\r\nr1c0\tr1c2\r\nr3c0\tr3c2\r\n"));
    // Hidden columns take part unless only the visible ones are asked for.
    QCOMPARE(grid.GridToStr(false, false, {2, 3}),
             std::string("r0c0\tr0c1\r\nr1c0\tr1c1\r\nr3c0\tr3c1\r\n"));
    // With row 3 hidden and columns 2 and 3 excluded, only column 0 of rows 0 and 1 remains.
    grid.SetRowHeight(3, 0);
    QCOMPARE(grid.GridToStr(true, false, {2, 3}), std::string("r0c0\r\nr1c0\r\n"));
}

void GridModelTest::transposedExport() {
    TQSGridModel grid;
    Fill(grid, 3, 3);
    // After the change of type the text is written again and the check box set, so the inner cell
    // exports as "[x] r1c2".
    grid.SetColValueType(2, TQSCellValueType::vtBoolean);
    grid.SetCells(2, 1, "r1c2");
    grid.SetBoolean(2, 1, true);
    grid.ConvertToStrOptions.SubstStrForTrueBoolean = "[x]";
    grid.ConvertToStrOptions.DelimBetweenBooleanSubstAndCell = " ";
    // Each exported line is one column; the handler drops column 1 and the list drops row 2,
    // leaving two lines of two cells.
    grid.OnConvertColToStr = [](int col, bool& include) { include = col != 1; };
    // Excluded indices name rows here; the title row of each line stays plain.
    QCOMPARE(grid.GridToStr(false, true, {2}), std::string("r0c0\tr1c0\r\nr0c2\t[x] r1c2\r\n"));
}

void GridModelTest::exportFormatsNumbersOnlyInInnerCells() {
    // Titles (fixed row and column) export as stored even in a number column; inner cells of
    // a number column export formatted; empty text cells and missing rows export the default.
    TQSGridModel grid;
    // Column 0 is both a number column and the fixed column, so its texts export as stored.
    grid.SetColCount(3);
    grid.SetRowCount(4);
    grid.SetColValueType(0, TQSCellValueType::vtFloat);
    grid.SetColValueType(2, TQSCellValueType::vtFloat);
    grid.SetFloatColDefaultFormat(0, "0.00");
    grid.SetFloatColDefaultFormat(2, "0.00");
    grid.DefaultStringValue = "-";
    grid.SetCells(0, 0, "t0");
    grid.SetCells(2, 0, "1.5 title");
    grid.SetCells(0, 1, "3.14159");
    grid.SetCells(1, 1, "text");
    grid.SetCells(2, 1, "2");
    grid.SetCells(2, 3, "12.345");
    // "2" becomes "2.00", "12.345" becomes "12.35", and missing row 2 gives "-" in text columns
    // but the default 0 formatted as "0.00" in number column 2.
    QCOMPARE(grid.GridToStr(false), std::string("t0\t-\t1.5 title\r\n"
                                                "3.14159\ttext\t2.00\r\n"
                                                "-\t-\t0.00\r\n"
                                                "-\t-\t12.35\r\n"));
    // The transposed export gives three lines of four cells each, one line per column.
    QCOMPARE(grid.GridToStr(false, true), std::string("t0\t3.14159\t-\t-\r\n"
                                                      "-\ttext\t-\t-\r\n"
                                                      "1.5 title\t2.00\t0.00\t12.35\r\n"));
}

void GridModelTest::sortPlacesAnEmptyFloatCellAtTheDefault() {
    TQSGridModel grid;
    grid.SetColCount(2);
    grid.SetRowCount(5);
    grid.SetColValueType(1, TQSCellValueType::vtFloat);
    TQSFloatData data;
    data.DefaultValue = 5;
    // DefaultValue 5 places the empty row 2 between the values 1 and 7 when sorting.
    grid.SetFloatColData(1, data);
    grid.SetCells(1, 1, "10");
    grid.SetCells(1, 3, "1");
    grid.SetCells(1, 4, "7");
    grid.SetCells(0, 2, "empty");
    grid.Sort(1, TQSSortType::stAscending);
    // Rows 1-4 hold 10, empty, 1, 7; ascending order gives 1, empty (read as 5), 7, 10, so the
    // empty row stays at row 2 and keeps "empty" in column 0.
    QCOMPARE(Column(grid, 1), (std::vector<std::string>{"1", "5", "7", "10"}));
    QCOMPARE(grid.Cells(0, 2), std::string("empty"));
    QCOMPARE(grid.StoredText(1, 2), std::string()); // still unassigned, not written as 5
}

void GridModelTest::sortMovesOnlyTheColumnRange() {
    TQSGridModel grid;
    grid.SetColCount(5);
    grid.SetRowCount(4);
    grid.SetColValueType(4, TQSCellValueType::vtBoolean);
    // The sort below moves only columns 1-2, so the check state stays in row 1 and column 0 keeps
    // t1-t3.
    grid.SetBoolean(4, 1, true); // outside the range: stays with row 1
    const std::vector<std::string> keys{"c", "a", "b"};
    for (int r = 1; r <= 3; ++r) {
        grid.SetCells(0, r, "t" + std::to_string(r));
        grid.SetCells(1, r, keys[r - 1]);
        grid.SetCells(2, r, "v" + keys[r - 1]);
        grid.SetCells(3, r, "w" + std::to_string(r));
    }
    int sortedCol = -1;
    grid.OnAfterSort = [&](int col) { sortedCol = col; };
    grid.CompareText = ByteCompare;
    // The third and fourth arguments bound the moved columns; 2 and 1 are swapped into the range 1
    // to 2.
    grid.Sort(1, TQSSortType::stAscending, 2, 1); // reversed bounds are swapped
    QCOMPARE(sortedCol, 1);
    QCOMPARE(Column(grid, 1), (std::vector<std::string>{"a", "b", "c"}));
    QCOMPARE(Column(grid, 2), (std::vector<std::string>{"va", "vb", "vc"}));
    QCOMPARE(Column(grid, 0), (std::vector<std::string>{"t1", "t2", "t3"}));
    QCOMPARE(Column(grid, 3), (std::vector<std::string>{"w1", "w2", "w3"}));
    for (int r = 1; r <= 3; ++r) {
        bool checked = false;
        grid.GetBoolean(4, r, checked);
        QCOMPARE(checked, r == 1);
    }
}

void GridModelTest::sortCheckBoxesUncheckedFirstAndDescending() {
    TQSGridModel grid;
    grid.SetColCount(2);
    grid.SetRowCount(5);
    grid.CompareText = ByteCompare;
    grid.SetColValueType(1, TQSCellValueType::vtBoolean);
    // Ascending puts unchecked rows first, each group ordered by text: y, z, then a, b; descending
    // reverses the whole order.
    const std::vector<std::pair<bool, std::string>> cells{
        {true, "b"}, {false, "z"}, {true, "a"}, {false, "y"}};
    for (int r = 1; r <= 4; ++r) {
        grid.SetBoolean(1, r, cells[r - 1].first);
        grid.SetCells(1, r, cells[r - 1].second);
    }
    grid.Sort(1, TQSSortType::stAscending);
    QCOMPARE(Column(grid, 1), (std::vector<std::string>{"y", "z", "a", "b"}));
    bool checked = false;
    QVERIFY(grid.GetBoolean(1, 3, checked) && checked); // the state moves with its row
    grid.Sort(1, TQSSortType::stDescending);
    QCOMPARE(Column(grid, 1), (std::vector<std::string>{"b", "a", "z", "y"}));
}

void GridModelTest::sortWithTooFewRowsOrABadColumnDoesNothing() {
    TQSGridModel grid;
    // Two rows leave a single inner row, so the first Sort has nothing to order.
    Fill(grid, 3, 2);
    bool sorted = false;
    grid.OnAfterSort = [&](int) { sorted = true; };
    grid.Sort(1, TQSSortType::stDescending);
    grid.SetRowCount(4);
    // Column 3 lies outside the three columns, and the next call limits the rows to row 3 alone;
    // none of the three calls reaches OnAfterSort.
    grid.Sort(3, TQSSortType::stAscending);
    grid.Sort(1, TQSSortType::stAscending, 0, 2, 3, 3); // a single row
    QVERIFY(!sorted);
}

void GridModelTest::sortWithAnOwnComparison() {
    TQSGridModel grid;
    grid.SetColCount(2);
    grid.SetRowCount(4);
    const std::vector<std::string> lengths{"ccc", "a", "bb"};
    for (int r = 1; r <= 3; ++r)
        grid.SetCells(1, r, lengths[r - 1]);
    // The comparison receives the grid, the column and two row indices and returns negative, zero
    // or positive; lengths 3, 1, 2 sort descending into 3, 2, 1.
    auto byLength = [](const TQSGridModel& g, int col, int a, int b) {
        return static_cast<int>(g.Cells(col, a).size()) - static_cast<int>(g.Cells(col, b).size());
    };
    // Bounds of -1 leave the column and row ranges at their full extent.
    grid.Sort(1, TQSSortType::stDescending, -1, -1, -1, -1, byLength);
    QCOMPARE(Column(grid, 1), (std::vector<std::string>{"ccc", "bb", "a"}));
}

void GridModelTest::cellRectanglesFollowScrolling() {
    TQSGridModel grid;
    grid.SetColCount(6);
    grid.SetRowCount(10);
    grid.SetColWidth(0, 30);
    grid.ClientWidth = 200;
    grid.ClientHeight = 100;
    // Column 0's 30 pixels plus a grid line put column 1 at 31; row 0's 20 plus a line put row 1
    // at 21.
    QCOMPARE(grid.CellRect(1, 1).Left, 31);
    QCOMPARE(grid.CellRect(1, 1).Top, 21);
    // 31, plus column 1's 64 and its grid line, plus column 2's 64, gives 160.
    QCOMPARE(grid.CellRect(2, 2).Right, 31 + 65 + 64);
    grid.SetLeftCol(3);
    grid.SetTopRow(4);
    // After scrolling, column 3 follows the fixed column directly, and the scrolled-out column 2
    // has a zero-width rectangle.
    QCOMPARE(grid.CellRect(2, 2).Width(), 0); // scrolled out of view
    QCOMPARE(grid.CellRect(3, 4).Left, 31);
    QCOMPARE(grid.CellRect(3, 4).Top, 21);
    QCOMPARE(grid.CellRect(0, 0).Right, 30); // fixed cells stay
    // In 200 pixels: column 0 fills 0-30, column 3 starts at 31, column 4 at 96 and column 5 at
    // 161, so column 5 is cut off.
    QCOMPARE(grid.VisibleCols(), (std::vector<int>{0, 3, 4, 5}));
    // In 100 pixels the rows start at 0, 21, 42, 63 and 84, so row 7 ends below the client area.
    QCOMPARE(grid.VisibleRows(), (std::vector<int>{0, 4, 5, 6, 7})); // row 7 partly
}

void GridModelTest::mouseCoordinatesFindCellsAndMergedBlocks() {
    TQSGridModel grid;
    grid.ClientWidth = 400;
    grid.ClientHeight = 200;
    // Column 1 spans 65-128 and row 1 spans 21-40, so (70,25) lands in cell (1,1).
    QCOMPARE(grid.MouseCoord(70, 25), (std::pair<int, int>{1, 1}));
    // x = 64 is the line after column 0, and five columns of 65 pixels end at 325, so neither
    // point lies in a cell.
    QCOMPARE(grid.MouseCoord(64, 25), (std::pair<int, int>{-1, -1}));  // on a grid line
    QCOMPARE(grid.MouseCoord(390, 25), (std::pair<int, int>{-1, -1})); // beyond the last column
    grid.MergeCells.SetFixedRows(0, 2);
    // Title row 0 merges columns 1-2, so the rectangle runs from column 1's left at 65 across the
    // line between them to column 2's right.
    const TRect block = grid.MergeCellRect(2, 0);
    QCOMPARE(block.Left, 65);
    QCOMPARE(block.Right, 65 + 64 + 1 + 64);
}

void GridModelTest::scrollingStopsWhenTheLastRowIsShown() {
    TQSGridModel grid;
    grid.SetRowCount(20);
    grid.ClientWidth = 400;
    grid.ClientHeight = 105; // the title row and four rows of 21 pixels
    // 105 pixels hold the title row and four rows of 21; the last row 19 is shown at the bottom
    // with top row 16.
    QCOMPARE(grid.MaxTopRow(), 16);
    grid.SetTopRow(50);
    // A top row past the maximum is clamped to 16.
    QCOMPARE(grid.TopRow(), 16);
    grid.SetTopRow(1);
    grid.ScrollIntoView(1, 10);
    // Row 10 is brought in as the bottom row, so rows 7-10 are shown.
    QCOMPARE(grid.TopRow(), 7);
    QVERIFY(grid.CellRect(1, 10).Bottom <= grid.ClientHeight);
    grid.ScrollIntoView(1, 3);
    // A row above the current top row becomes the new top row.
    QCOMPARE(grid.TopRow(), 3);
}

void GridModelTest::checkBoxPlacement_data() {
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("marginLeft");
    QTest::addColumn<bool>("hasText");
    QTest::addColumn<int>("left");
    QTest::addColumn<int>("top");
    QTest::addColumn<bool>("empty");
    QTest::newRow("centred without text") << 60 << 0 << false << 22 << 4 << false;
    QTest::newRow("left with text") << 60 << 4 << true << 5 << 4 << false;
    // A 6-pixel cell is used up by its 4 and 2 pixel margins, so the box has no width.
    QTest::newRow("narrower than its margins") << 6 << 4 << true << 0 << 0 << true;
}

void GridModelTest::checkBoxPlacement() {
    QFETCH(int, width);
    QFETCH(int, marginLeft);
    QFETCH(bool, hasText);
    QFETCH(int, left);
    QFETCH(int, top);
    QFETCH(bool, empty);
    TQSMargins margins;
    margins.Left = marginLeft;
    margins.Right = 2;
    const TRect cell{0, 0, width, 21};
    // The two 13s are the box width and height; hasText chooses between the centred and
    // left-aligned placements.
    const TRect box = CheckBoxRect(cell, margins, TQSCellStyle::csRaised,
                                   TQSVertAlignment::vaCenter, 13, 13, hasText);
    QCOMPARE(box.Width() <= 0, empty);
    if (!empty) {
        QCOMPARE(box.Left, left);
        QCOMPARE(box.Top, top);
        QCOMPARE(box.Width(), 13);
    }
}

void GridModelTest::movingAndDeletingRowsAndColumns() {
    TQSGridModel grid;
    Fill(grid, 4, 4);
    grid.SetColValueType(3, TQSCellValueType::vtBoolean);
    grid.SetBoolean(3, 2, true);
    grid.SetRowHeight(1, 30);
    // Row 1 moves to row 3 and rows 2-3 shift up, taking its 30-pixel height with it; the check
    // state of old row 2 is now in row 1.
    grid.MoveRow(1, 3);
    QCOMPARE(grid.Cells(0, 1), std::string("r2c0"));
    QCOMPARE(grid.Cells(0, 3), std::string("r1c0"));
    QCOMPARE(grid.RowHeights(3), 30);
    // Column 3 moves to position 1 and columns 1-2 shift right, so column 2 now holds the old
    // column 1.
    grid.MoveColumn(3, 1); // the type and states travel with the column
    QVERIFY(grid.ColValueType(1) == TQSCellValueType::vtBoolean);
    bool checked = false;
    QVERIFY(grid.GetBoolean(1, 1, checked) && checked);
    QCOMPARE(grid.Cells(2, 0), std::string("r0c1"));
    // Rows are now old 0, 2, 3, 1; deleting row 1 leaves old row 3 in its place.
    grid.DeleteRow(1);
    QCOMPARE(grid.RowCount(), 3);
    QCOMPARE(grid.Cells(0, 1), std::string("r3c0"));
    // Columns are now old 0, 3, 1, 2; deleting the boolean column 1 brings the string column old 1
    // back to position 1.
    grid.DeleteColumn(1);
    QCOMPARE(grid.ColCount(), 3);
    QVERIFY(grid.ColValueType(1) == TQSCellValueType::vtString);
    QCOMPARE(grid.Cells(1, 0), std::string("r0c1"));
}

void GridModelTest::enabledCellSearch() {
    TQSGridModel grid;
    grid.SetColEnabled(1, false);
    grid.SetColEnabled(4, false);
    grid.SetRowEnabled(4, false);
    // The search starts after the fixed column and row: columns 1 and 4 are disabled, leaving 2-3,
    // and row 4 is disabled, leaving 1-3.
    QCOMPARE(grid.FindFirstEnabledCol(), 2);
    QCOMPARE(grid.FindLastEnabledCol(), 3);
    QCOMPARE(grid.FindFirstEnabledRow(), 1);
    QCOMPARE(grid.FindLastEnabledRow(), 3);
    for (int c = 1; c < 5; ++c)
        grid.SetColEnabled(c, false);
    // When every inner column is disabled the search returns -1.
    QCOMPARE(grid.FindFirstEnabledCol(), -1);
}

void GridModelTest::assigningAnotherGrid() {
    TQSGridModel source;
    Fill(source, 3, 6);
    source.SetFixedRows(2);
    source.SetColValueType(2, TQSCellValueType::vtFloat);
    source.SetFloatColDefaultFormat(2, "0.0");
    source.SetCells(2, 3, "1.25");
    source.CreateCellCaption(1, 4).Text = "caption";
    source.SetColWidth(1, 0);
    TQSGridModel copy;
    // The target's own cell lies outside the three columns the source has, so nothing of it
    // remains after the assignment.
    copy.SetCells(4, 4, "old");
    copy.AssignGrid(source);
    QCOMPARE(copy.ColCount(), 3);
    QCOMPARE(copy.FixedRows(), 2);
    QCOMPARE(copy.ColWidths(1), 0);
    // The copy formats "1.25" with the "0.0" format it took from the source, giving a
    // three-character text.
    QCOMPARE(copy.Cells(2, 3), source.Cells(2, 3)); // the column format came along
    QCOMPARE(copy.Cells(2, 3).size(), std::size_t(3));
    QCOMPARE(copy.GetCellCaption(1, 4)->Text, std::string("caption"));
    QCOMPARE(copy.GridToStr(false), source.GridToStr(false));
    // Changing the source's caption leaves the copy's unchanged, so the caption was copied.
    source.GetCellCaption(1, 4)->Text = "changed"; // a copy, not shared
    QCOMPARE(copy.GetCellCaption(1, 4)->Text, std::string("caption"));
}

void GridModelTest::rowsAndColumnsAsBoundLists() {
    TQSGridModel grid;
    grid.SetColCount(4);
    // Rows(2) binds to row 2 of the grid; its Count is the column count and writes go straight
    // into the cells.
    TQSGridStrings row = grid.Rows(2);
    QCOMPARE(row.Count(), 4);
    QCOMPARE(row.Add("a"), 0);
    QCOMPARE(row.Add("b"), 1);
    QCOMPARE(grid.Cells(1, 2), std::string("b"));
    // The row keeps its length of four: inserting shifts the texts right and drops the last slot,
    // and deleting shifts them left and pads with an empty text.
    row.Insert(1, "x");
    QCOMPARE(row.ToVector(), (std::vector<std::string>{"a", "x", "b", ""}));
    row.Delete(0);
    QCOMPARE(row.ToVector(), (std::vector<std::string>{"x", "b", "", ""}));
    // Cols(1) binds to column 1; its Count is the row count of 5, and index 2 is the cell that
    // received "b" after the delete.
    TQSGridStrings col = grid.Cols(1);
    QCOMPARE(col.Count(), 5);
    QCOMPARE(col[2], std::string("b"));
    col.Set(4, "last");
    QCOMPARE(grid.Cells(1, 4), std::string("last"));
    row.Clear();
    QVERIFY(row.ToVector() == std::vector<std::string>(4));
    for (int i = 0; i < 4; ++i)
        row.Set(i, "full");
    // Add returns -1 once no slot of the row is free.
    QCOMPARE(row.Add("more"), -1);
    // Row 5 lies outside the five rows of the grid.
    QVERIFY_THROWS_EXCEPTION(EGridIndexError, grid.Rows(5));
}

void GridModelTest::textsSortAsAReaderExpects() {
    TQSGridModel grid;
    grid.SetColCount(2);
    grid.SetRowCount(5);
    const std::vector<std::string> texts{"b", "C", "a", "B"};
    for (int r = 1; r < 5; ++r)
        grid.SetCells(1, r, texts[r - 1]);
    // No CompareText is installed here, so the grid's own comparison decides the order.
    grid.Sort(1, TQSSortType::stAscending);
    // Letters in alphabetical order, not by their codes (which put every capital first).
    const std::vector<std::string> sorted = Column(grid, 1);
    QCOMPARE(sorted.front(), std::string("a"));
    QCOMPARE(sorted.back(), std::string("C"));
    QVERIFY(std::find(sorted.begin(), sorted.end(), "b") <
            std::find(sorted.begin(), sorted.end(), "C"));
}

void GridModelTest::growingTitlesKeepSelectionAndCurrentCellTogether() {
    TQSGridModel grid;
    grid.SetColCount(6);
    grid.SetRowCount(6);
    grid.Col = 1;
    grid.Row = 1;
    grid.Selection = TQSCellBlock{1, 1, 1, 1};
    // Growing the fixed area to two columns and three rows pushes the current cell from (1,1) to
    // the first inner cell (2,3), and the single-cell selection moves with it.
    grid.SetFixedCols(2);
    grid.SetFixedRows(3);
    QCOMPARE((std::pair{grid.Col, grid.Row}), (std::pair{2, 3}));
    QVERIFY(grid.Selection);
    QCOMPARE(*grid.Selection, (TQSCellBlock{2, 3, 2, 3}));
    // A range that still holds the current cell loses only its new title cells.
    grid.Selection = TQSCellBlock{2, 3, 5, 5};
    // The range 2-5 by 3-5 holds the current cell (2,3); with three fixed columns the current cell
    // moves to column 3 and the range drops column 2.
    grid.SetFixedCols(3);
    QCOMPARE(grid.Col, 3);
    QCOMPARE(*grid.Selection, (TQSCellBlock{3, 3, 5, 5}));
}

QTEST_MAIN(GridModelTest)
#include "GridModelTest.moc"
