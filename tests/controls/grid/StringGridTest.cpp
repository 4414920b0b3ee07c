#include "grid/CaptionComboBox.h"
#include "grid/QSStringGrid.h"
#include "inputs/QSFloatEdit.h"
#include "text/HintWindow.h"
#include "text/HtmlRenderer.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <QScrollBar>
#include <QTest>

using namespace kam;

namespace {

constexpr TColor OddRowGrey = 0xE0E0E0;

QImage Render(TQSStringGrid& grid) {
    QImage image(grid.viewport()->size(), QImage::Format_RGB32);
    QPainter painter(&image);
    grid.PaintGrid(painter);
    painter.end();
    return image;
}

QPoint Centre(const TRect& r) {
    return {(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2};
}

// A grid like the materials view's: three fixed columns (material, absorption, AMAD), a 40-pixel
// header with markup titles, merged title blocks over pairs of dose columns, grey odd rows and
// two hidden columns.
void BuildMaterialsLikeGrid(TQSStringGrid& grid) {
    TQSGridModel& m = grid.Model();
    m.SetColCount(9);
    m.SetRowCount(14);
    m.SetFixedCols(3);
    m.SetFixedRows(2);
    m.SetRowHeight(0, 24);
    m.SetRowHeight(1, 40);
    m.SetColWidth(0, 120);
    m.SetColWidth(7, 0);
    m.SetColWidth(8, 0);
    m.MergeCells.SetFixedRows(0, 2);
    m.MergeCells.MergeCellStrings = false;
    const std::vector<std::string> titles{"Material",  "Type", "AMAD, µm", "Inhalation", "",
                                          "Ingestion", "",     "hidden",   "hidden"};
    const std::vector<std::string> heads{
        "", "", "", "e(50)", "h<sub>T</sub>", "e(50)", "h<sub>T</sub>", "", ""};
    for (int c = 0; c < 9; ++c) {
        m.SetCells(c, 0, titles[c]);
        m.SetCells(c, 1, heads[c]);
    }
    // The three fixed title columns are one block down both title rows.
    m.OnGetFixedMergedCells = [](int col, int row, TQSCellBlock& block) {
        if (col < 3 && row < 2)
            block = {col, 0, col, 1};
    };
    for (int r = 2; r < 14; ++r) {
        m.SetCells(0, r, "Compound " + std::to_string(r - 1));
        m.SetCells(1, r, r % 3 == 0 ? "F" : (r % 3 == 1 ? "M" : "S"));
        m.SetCells(2, r, r % 2 ? "1" : "5");
        for (int c = 3; c < 7; ++c)
            m.SetCells(c, r, std::to_string(c) + "." + std::to_string(r) + "E-09");
        m.SetCells(7, r, "secret");
    }
    grid.OnGetInnerCellFormat = [](int, int row, TQSDrawCellFormat& format, TRect&,
                                   TQSGridDrawState&, std::string&) {
        format.Color = row % 2 ? OddRowGrey : ClWhite;
        format.Style = TQSCellStyle::csNormal;
        format.HorzAlignment = TQSHorzAlignment::haRight;
        format.Margins.Right = 4;
    };
    // Markup titles are drawn by the renderer after the grid drew the frame.
    grid.OnGetFixedCellFormat = [](int, int row, TQSDrawCellFormat& format, TRect&,
                                   TQSGridDrawState&, std::string& text) {
        if (row == 1 && text.find('<') != std::string::npos)
            format.DefaultDrawText = false;
    };
    grid.OnDrawCell = [&m](int col, int row, const TRect& rect, TQSGridDrawState, QPainter&,
                           TTextSurface& surface) {
        const std::string& text = m.StoredText(col, row);
        if (row != 1 || text.find('<') == std::string::npos)
            return;
        THTMLOptions options;
        options.MeasureOnly = false;
        THTMLResults results;
        surface.Font = TSurfaceFont{};
        surface.Font.Color = ClNavy;
        surface.BrushClear = true;
        const TRect inner{rect.Left + 4, rect.Top + 12, rect.Right - 4, rect.Bottom};
        mxHTMLDraw(surface, "<p align=\"center\">" + text + "</p>", inner, options, results);
    };
}

} // namespace

class StringGridTest : public QObject {
    Q_OBJECT
private slots:
    void demonstrationLikeTheMaterialsView();
    void aScrollBarShowsWhenRowsOutgrowTheShownGrid();
    void keyboardMovesTheCurrentCell();
    void shiftExtendsAndCopyTakesTheSelection();
    void copyTakesWhatWasClickedAndShown_data();
    void copyTakesWhatWasClickedAndShown();
    void checkBoxClicks_data();
    void checkBoxClicks();
    void buttonsClickOnRelease();
    void wheelScrollsTheRows();
    void clipboardExportWithHeadAndFoot();
    void textEditorWritesEveryChangeAndLeavesAtItsEnds();
    void editorIsShownOnlyWhereAllowed();
    void listEditorsWriteTheChosenItem();
    void floatEditorTakesTheColumnLimits();
    void hintsOfCellsThenOfTheGrid_data();
    void hintsOfCellsThenOfTheGrid();
    void notificationsOfScrollingMovingAndSorting();
    void columnsAreSizedAndMovedByTheirTitles();
    void rowTitlesArePressableWhenAllowed();
    void extendedListItemsAreDrawnAsTheirCaptions();
    void escapeClosesTheTextEditor();
    void typingOrClickingTheCurrentCellStartsEditing();
    void ownersChooseTheCursorPerCell();
    void hintsKeepTheirLookAndTiming();
    void checkBoxesAreHitWhereTheOwnerDrewThem();
    void changesThroughTheModelShowWithoutACall();
    void hiddenColumnsDrawNoLines();
    void floatEditorFitsItsRow();
};

void StringGridTest::demonstrationLikeTheMaterialsView() {
    TQSStringGrid grid;
    grid.resize(720, 300);
    BuildMaterialsLikeGrid(grid);
    grid.LayoutChanged();
    const QImage image = Render(grid);
    QVERIFY(image.save(QStringLiteral(KAM_GRID_DEMO_FILE)));

    const TQSGridModel& m = grid.Model();
    // Odd rows grey, even rows white, inside the cells.
    const TRect odd = m.CellRect(4, 3), even = m.CellRect(4, 4);
    QCOMPARE(image.pixelColor(odd.Left + 3, odd.Top + 3), QColor(0xE0, 0xE0, 0xE0));
    QCOMPARE(image.pixelColor(even.Left + 3, even.Top + 3), QColor(Qt::white));
    // The merged "Inhalation" block spans columns 3 and 4 with no line between them.
    const TRect block = m.MergeCellRect(3, 0);
    QCOMPARE(block.Right, m.CellRect(4, 0).Right);
    const QColor inside = image.pixelColor(m.CellRect(3, 0).Right, block.Top + 3);
    QVERIFY(inside != QColor(Qt::black));
    // The header with markup got ink from the renderer.
    const TRect head = m.CellRect(4, 1);
    int ink = 0;
    for (int y = head.Top + 12; y < head.Bottom - 2; ++y)
        for (int x = head.Left + 4; x < head.Right - 4; ++x)
            ink += image.pixelColor(x, y).lightness() < 128;
    QVERIFY(ink > 10);
    // Hidden columns draw nothing and stay out of a visible-only export.
    QCOMPARE(m.CellRect(7, 2).Width(), 0);
    const std::string visible = grid.GridToStr(true);
    QVERIFY(visible.find("secret") == std::string::npos);
    QVERIFY(grid.GridToStr(false).find("secret") != std::string::npos);
}

void StringGridTest::keyboardMovesTheCurrentCell() {
    TQSStringGrid grid;
    grid.resize(400, 130);
    grid.Model().SetColCount(6);
    grid.Model().SetRowCount(30);
    grid.Options |= TQSGridOption::qsgoTabs;
    grid.LayoutChanged();
    grid.show();
    QVERIFY(QTest::qWaitForWindowExposed(&grid));
    grid.setFocus();
    const TQSGridModel& m = grid.Model();
    struct Step {
        int key;
        Qt::KeyboardModifiers modifiers;
        int col, row;
    };
    const std::vector<Step> steps{
        {Qt::Key_Right, {}, 2, 1},
        {Qt::Key_Down, {}, 2, 2},
        {Qt::Key_End, {}, 5, 2},
        {Qt::Key_Right, {}, 5, 2}, // stays at the edge
        {Qt::Key_Tab, {}, 1, 3},
        {Qt::Key_Backtab, Qt::ShiftModifier, 5, 2},
        {Qt::Key_Home, {}, 1, 2},
        {Qt::Key_End, Qt::ControlModifier, 5, 29},
        {Qt::Key_Home, Qt::ControlModifier, 1, 1},
        {Qt::Key_Up, {}, 1, 1}, // titles are not current cells
    };
    for (const Step& step : steps) {
        QTest::keyClick(&grid, static_cast<Qt::Key>(step.key), step.modifiers);
        QCOMPARE((std::pair{m.Col, m.Row}), (std::pair{step.col, step.row}));
    }
    // A page is the number of whole rows shown below the titles.
    int wholeRows = 0;
    for (int r = 1; r < 30 && m.CellRect(1, r).Bottom <= m.ClientHeight; ++r)
        ++wholeRows;
    QVERIFY(wholeRows >= 3);
    QTest::keyClick(&grid, Qt::Key_PageDown);
    QCOMPARE(m.Row, 1 + wholeRows);
    QTest::keyClick(&grid, Qt::Key_PageUp);
    QCOMPARE(m.Row, 1);
    QTest::keyClick(&grid, Qt::Key_End, Qt::ControlModifier);
    QVERIFY(m.TopRow() > 1);
    QVERIFY(m.CellRect(5, 29).Bottom <= m.ClientHeight); // scrolled into view
    // Titles become current cells only when asked for.
    grid.Options |= TQSGridOption::qsgoCanSelectFixed;
    QTest::keyClick(&grid, Qt::Key_Home, Qt::ControlModifier);
    QCOMPARE((std::pair{m.Col, m.Row}), (std::pair{0, 0}));
    QVERIFY(m.CellRect(5, 29).Bottom <= m.ClientHeight); // scrolled into view
}

void StringGridTest::shiftExtendsAndCopyTakesTheSelection() {
    TQSStringGrid grid;
    grid.resize(400, 200);
    TQSGridModel& m = grid.Model();
    for (int r = 0; r < 5; ++r)
        for (int c = 0; c < 5; ++c)
            m.SetCells(c, r, std::to_string(c) + std::to_string(r));
    grid.Options |= TQSGridOption::qsgoRangeSelect;
    grid.LayoutChanged();
    grid.SetCurrentCell(2, 2);
    QTest::keyClick(&grid, Qt::Key_Right, Qt::ShiftModifier);
    QTest::keyClick(&grid, Qt::Key_Down, Qt::ShiftModifier);
    QCOMPARE(*m.Selection, (TQSCellBlock{2, 2, 3, 3}));
    QTest::keyClick(&grid, Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("22\t32\r\n23\t33\r\n"));
    QTest::keyClick(&grid, Qt::Key_Left);
    QCOMPARE(*m.Selection, (TQSCellBlock{2, 3, 2, 3}));
}

// Clicks by cell, with Shift when `extend`.
struct CellClick {
    int Col, Row;
    bool Extend = false;
};
using CellClicks = std::vector<CellClick>;
Q_DECLARE_METATYPE(CellClicks)

void StringGridTest::copyTakesWhatWasClickedAndShown_data() {
    QTest::addColumn<CellClicks>("clicks");
    QTest::addColumn<QString>("copied");
    // Columns 3 and 5 are hidden; 0 to 2 are fixed, 0 merged over pairs of rows.
    QTest::newRow("a fixed cell, the current cell hidden") << CellClicks{{1, 1}} << "1/1\r\n";
    QTest::newRow("a merged title") << CellClicks{{0, 2}} << "pair 1\r\n";
    QTest::newRow("a range over a hidden column")
        << CellClicks{{4, 1}, {6, 2, true}} << "4/1\t6/1\r\n4/2\t6/2\r\n";
    QTest::newRow("a title, then an inner cell") << CellClicks{{1, 1}, {4, 2}} << "4/2\r\n";
}

void StringGridTest::copyTakesWhatWasClickedAndShown() {
    QFETCH(CellClicks, clicks);
    QFETCH(QString, copied);
    TQSStringGrid grid;
    grid.resize(600, 200);
    TQSGridModel& m = grid.Model();
    m.SetColCount(7);
    m.SetFixedCols(3);
    m.SetColWidth(3, 0);
    m.SetColWidth(5, 0);
    m.MergeCells.SetFixedCols(0, 2);
    m.MergeCells.MergeCellStrings = false;
    for (int r = 0; r < m.RowCount(); ++r)
        for (int c = 0; c < m.ColCount(); ++c)
            m.SetCells(c, r, std::to_string(c) + "/" + std::to_string(r));
    m.SetCells(0, 1, "pair 1");
    grid.Options |= TQSGridOption::qsgoRangeSelect;
    grid.show();
    QVERIFY(QTest::qWaitForWindowExposed(&grid));
    QCOMPARE(m.Col, 3); // the current cell starts in the hidden column
    QGuiApplication::clipboard()->setText(QStringLiteral("before"));
    for (const CellClick& click : clicks)
        QTest::mouseClick(grid.viewport(), Qt::LeftButton,
                          click.Extend ? Qt::ShiftModifier : Qt::NoModifier,
                          Centre(m.CellRect(click.Col, click.Row)));
    QTest::keyClick(&grid, Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QGuiApplication::clipboard()->text(), copied);
}

void StringGridTest::checkBoxClicks_data() {
    QTest::addColumn<bool>("wholeCell");
    QTest::addColumn<bool>("inBox");
    QTest::addColumn<bool>("checked");
    QTest::newRow("box only, inside") << false << true << true;
    QTest::newRow("box only, outside") << false << false << false;
    QTest::newRow("whole cell, outside the box") << true << false << true;
}

void StringGridTest::checkBoxClicks() {
    QFETCH(bool, wholeCell);
    QFETCH(bool, inBox);
    QFETCH(bool, checked);
    TQSStringGrid grid;
    grid.resize(400, 200);
    TQSGridModel& m = grid.Model();
    m.SetColValueType(2, TQSCellValueType::vtBoolean);
    m.SetColWidth(2, 120);
    grid.Options |= TQSGridOption::qsgoEditing;
    m.ToggleCheckType =
        wholeCell ? TQSToggleCheckType::ctWholeCell : TQSToggleCheckType::ctCheckRectOnly;
    grid.LayoutChanged();
    int events = 0;
    grid.OnSetBoolean = [&](int, int, bool) { ++events; };
    const TRect cell = m.CellRect(2, 2);
    // Without text the box is centred; the right end of the cell is outside it.
    const QPoint at = inBox ? Centre(cell) : QPoint(cell.Right - 3, Centre(cell).y());
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, at);
    bool state = false;
    m.GetBoolean(2, 2, state);
    QCOMPARE(state, checked);
    QCOMPARE(events, checked ? 1 : 0);
    QCOMPARE((std::pair{m.Col, m.Row}), (std::pair{2, 2})); // the click made it current
    QTest::keyClick(&grid, Qt::Key_Space);                  // the keyboard flips the current box
    m.GetBoolean(2, 2, state);
    QCOMPARE(state, !checked);
}

void StringGridTest::buttonsClickOnRelease() {
    TQSStringGrid grid;
    grid.resize(400, 200);
    TQSGridModel& m = grid.Model();
    m.SetColValueType(3, TQSCellValueType::vtButton);
    m.InnerCellsFormat.UnpressTime = TQSUnpressTime::utAfterAction;
    grid.LayoutChanged();
    std::vector<std::pair<int, int>> clicks;
    bool pressedDuringAction = false;
    grid.OnButtonClick = [&](int col, int row) {
        clicks.push_back({col, row});
        pressedDuringAction = m.PressedCell.has_value();
    };
    const QPoint at = Centre(m.CellRect(3, 2));
    QTest::mouseMove(grid.viewport(), at);
    QTest::mousePress(grid.viewport(), Qt::LeftButton, {}, at);
    QVERIFY(m.PressedCell.has_value());
    QVERIFY(m.ChooseInnerLook(3, 2).Sunken);
    QTest::mouseRelease(grid.viewport(), Qt::LeftButton, {}, at);
    QCOMPARE(clicks, (std::vector<std::pair<int, int>>{{3, 2}}));
    QVERIFY(pressedDuringAction);
    QVERIFY(!m.PressedCell.has_value());
    // A disabled button column is not pressable.
    m.SetColEnabled(3, false);
    QTest::mouseMove(grid.viewport(), at + QPoint(1, 0));
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, at + QPoint(1, 0));
    QCOMPARE(clicks.size(), std::size_t(1));
}

void StringGridTest::wheelScrollsTheRows() {
    TQSStringGrid grid;
    grid.resize(300, 150);
    grid.Model().SetRowCount(100);
    grid.LayoutChanged();
    grid.show();
    QVERIFY(QTest::qWaitForWindowExposed(&grid));
    const QPoint at(50, 50);
    QWheelEvent wheel(at, grid.viewport()->mapToGlobal(at), {}, {0, -120}, Qt::NoButton, {},
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(grid.viewport(), &wheel);
    QCOMPARE(grid.Model().TopRow(), 4);
    QCOMPARE(grid.verticalScrollBar()->value(), 3);
    // Without a vertical scroll bar the wheel still scrolls; the bar is only hidden.
    grid.SetScrollBars(TQSScrollBars::ssHorizontal);
    QCOMPARE(grid.verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    QApplication::sendEvent(grid.viewport(), &wheel);
    QCOMPARE(grid.Model().TopRow(), 7);
}

void StringGridTest::aScrollBarShowsWhenRowsOutgrowTheShownGrid() {
    TQSStringGrid grid;
    grid.SetScrollBars(TQSScrollBars::ssVertical);
    grid.Model().SetRowCount(2);
    grid.resize(100, 80);
    grid.show();
    QVERIFY(QTest::qWaitForWindowExposed(&grid));
    QCoreApplication::processEvents();
    QVERIFY(!grid.verticalScrollBar()->isVisible());
    // Rows added without any resize: the bar appears once the grid has laid itself out.
    grid.Model().SetRowCount(30);
    QTRY_VERIFY(grid.verticalScrollBar()->isVisible());
    grid.Model().SetRowCount(2);
    QTRY_VERIFY(!grid.verticalScrollBar()->isVisible());
}

void StringGridTest::clipboardExportWithHeadAndFoot() {
    TQSStringGrid grid;
    grid.Model().SetColCount(2);
    grid.Model().SetRowCount(2);
    grid.Model().SetCells(0, 0, "A");
    grid.Model().SetCells(1, 1, "µSv");
    grid.CopyToClipboard(false, false, {}, "Head", "Foot");
    QCOMPARE(QGuiApplication::clipboard()->text(),
             QStringLiteral("Head\r\nA\t\r\n\tµSv\r\n\r\nFoot"));
}

void StringGridTest::textEditorWritesEveryChangeAndLeavesAtItsEnds() {
    TQSStringGrid grid;
    grid.resize(400, 200);
    grid.Options |= TQSGridOption::qsgoEditing;
    grid.show();
    QVERIFY(QTest::qWaitForWindowExposed(&grid));
    grid.LayoutChanged();
    grid.SetCurrentCell(2, 2);
    grid.setFocus();
    std::vector<std::string> edits;
    grid.OnSetEditText = [&](int, int, const std::string& v) { edits.push_back(v); };
    QTest::keyClick(&grid, Qt::Key_F2);
    auto* editor = qobject_cast<QLineEdit*>(grid.Editor());
    QVERIFY(editor);
    QTest::keyClicks(editor, "ab");
    QCOMPARE(grid.Model().StoredText(2, 2), std::string("ab")); // written while typing
    QCOMPARE(edits, (std::vector<std::string>{"a", "ab"}));
    QTest::keyClick(editor, Qt::Key_Left); // inside the text: stays in the editor
    QCOMPARE(grid.Model().Col, 2);
    QTest::keyClick(editor, Qt::Key_End);
    QTest::keyClick(editor, Qt::Key_Right); // at the end: the grid moves on
    QCOMPARE(grid.Model().Col, 3);
    QVERIFY(!grid.Editor());
}

void StringGridTest::editorIsShownOnlyWhereAllowed() {
    TQSStringGrid grid;
    TQSGridModel& m = grid.Model();
    m.SetColValueType(3, TQSCellValueType::vtBoolean);
    m.SetColEnabled(4, false);
    grid.OnCanEditShow = [](int col, int, bool& can) { can = col != 2; };
    struct Case {
        bool editing;
        int col;
        bool opens;
    };
    for (const Case& c : std::vector<Case>{{false, 1, false},
                                           {true, 1, true},
                                           {true, 2, false},
                                           {true, 3, false},
                                           {true, 4, false}}) {
        grid.Options.setFlag(TQSGridOption::qsgoEditing, c.editing);
        grid.SetCurrentCell(c.col, 1);
        grid.OpenEditor();
        QCOMPARE(grid.Editor() != nullptr, c.opens);
        grid.CloseEditor();
    }
}

void StringGridTest::listEditorsWriteTheChosenItem() {
    TQSStringGrid grid;
    TQSGridModel& m = grid.Model();
    grid.Options |= TQSGridOption::qsgoEditing;
    m.SetColValueType(1, TQSCellValueType::vtStringList);
    m.SetStringList(1, {"F", "M", "S"});
    m.SetCells(1, 1, "M");
    grid.OnGetStringList = [](int, int row, std::vector<std::string>& list) {
        if (row == 2)
            list = {"Vapour"};
    };
    grid.SetCurrentCell(1, 1);
    grid.OpenEditor();
    auto* combo = qobject_cast<QComboBox*>(grid.Editor());
    QVERIFY(combo);
    QCOMPARE(combo->count(), 3);
    QCOMPARE(combo->currentText(), QStringLiteral("M"));
    emit combo->activated(2);
    QCOMPARE(m.StoredText(1, 1), std::string("S"));
    grid.OnGetComboBoxFormat = [](int, int, TQSComboBoxFormat& format) {
        format.DropDownColor = 0x00FFFF; // yellow
        format.DropDownAlignment = TQSHorzAlignment::haRight;
    };
    grid.SetCurrentCell(1, 2);
    grid.OpenEditor();
    auto* formatted = qobject_cast<QComboBox*>(grid.Editor());
    QCOMPARE(formatted->count(), 1);
    QCOMPARE(formatted->view()->palette().color(QPalette::Base), QColor(Qt::yellow));
    QCOMPARE(formatted->itemData(0, Qt::TextAlignmentRole).value<Qt::Alignment>(),
             Qt::AlignRight | Qt::AlignVCenter);

    // An extended item with a caption gives the cell its text and a copy of the caption.
    m.SetColValueType(2, TQSCellValueType::vtExtStringList);
    auto caption = std::make_shared<TQSCaption>();
    caption->Add("h", true);
    m.SetExtStringList(2, {{"hT", "1", "Organ dose", caption}, {"e", "2", "", nullptr}});
    grid.SetCurrentCell(2, 1);
    grid.OpenEditor();
    emit qobject_cast<QComboBox*>(grid.Editor())->activated(0);
    QCOMPARE(m.StoredText(2, 1), std::string("hT"));
    QVERIFY(m.GetCellCaption(2, 1));
    QCOMPARE(m.GetCellCaption(2, 1)->Text, std::string("h"));
}

void StringGridTest::floatEditorTakesTheColumnLimits() {
    TQSStringGrid grid;
    TQSGridModel& m = grid.Model();
    grid.Options |= TQSGridOption::qsgoEditing;
    m.SetColValueType(2, TQSCellValueType::vtFloat);
    TQSFloatData data;
    data.MaxValue = 50;
    data.MaxEnabled = true;
    m.SetFloatColData(2, data);
    m.SetCells(2, 1, "12.5");
    grid.OnGetFloatData = [](int, int row, TQSFloatData& d) {
        if (row == 1)
            d.MinEnabled = true, d.MinValue = 10;
    };
    std::vector<long double> changes;
    grid.OnSetFloat = [&](int, int, long double v) { changes.push_back(v); };
    grid.SetCurrentCell(2, 1);
    grid.OpenEditor();
    auto* editor = qobject_cast<TQSFloatEdit*>(grid.Editor());
    QVERIFY(editor);
    QCOMPARE(editor->Value(), 12.5);
    QVERIFY(editor->Logic().MaxValueEnabled());
    QCOMPARE(editor->Logic().MaxValue(), 50.0);
    QCOMPARE(editor->Logic().MinValue(), 10.0);
    editor->SetValue(20);
    long double stored = 0;
    m.GetFloat(2, 1, stored);
    QCOMPARE(static_cast<double>(stored), 20.0);
    QVERIFY(!changes.empty());
}

void StringGridTest::hintsOfCellsThenOfTheGrid_data() {
    QTest::addColumn<int>("use");
    QTest::addColumn<QString>("onCell");
    QTest::addColumn<QString>("elsewhere");
    QTest::newRow("items only") << int(TQSUseHint::uhItemsOnly) << "cell"
                                << "";
    QTest::newRow("items then control") << int(TQSUseHint::uhItemsThenControl) << "cell"
                                        << "grid";
    QTest::newRow("control") << int(TQSUseHint::uhControl) << "grid"
                             << "grid";
    QTest::newRow("none") << int(TQSUseHint::uhNone) << ""
                          << "";
}

void StringGridTest::hintsOfCellsThenOfTheGrid() {
    QFETCH(int, use);
    QFETCH(QString, onCell);
    QFETCH(QString, elsewhere);
    TQSStringGrid grid;
    grid.resize(400, 200);
    grid.LayoutChanged();
    grid.Hint = "grid";
    grid.UseHint = static_cast<TQSUseHint>(use);
    grid.Model().CreateCellHint(2, 2).Text = "cell";
    const QPoint cell = Centre(grid.Model().CellRect(2, 2));
    const QPoint other = Centre(grid.Model().CellRect(3, 3));
    QCOMPARE(QString::fromStdString(grid.HintAt(cell.x(), cell.y())), onCell);
    QCOMPARE(QString::fromStdString(grid.HintAt(other.x(), other.y())), elsewhere);
}

void StringGridTest::notificationsOfScrollingMovingAndSorting() {
    TQSStringGrid grid;
    grid.resize(300, 150);
    TQSGridModel& m = grid.Model();
    m.SetRowCount(60);
    for (int r = 1; r < 60; ++r)
        m.SetCells(1, r, std::to_string(1000 + r)); // ascending, so a descending sort reverses
    grid.LayoutChanged();
    int topLeftChanges = 0;
    grid.OnTopLeftChanged = [&] { ++topLeftChanges; };
    grid.verticalScrollBar()->setValue(5);
    QCOMPARE(topLeftChanges, 1);
    QCOMPARE(m.TopRow(), 6);
    std::vector<std::pair<int, int>> moved;
    grid.OnColumnMoved = [&](int from, int to) { moved.push_back({from, to}); };
    grid.MoveColumn(1, 3);
    QCOMPARE(moved, (std::vector<std::pair<int, int>>{{1, 3}}));
    QCOMPARE(m.Cells(3, 1), std::string("1001"));
    // After sorting the current cell is brought back into view.
    grid.SetCurrentCell(3, 1);
    grid.verticalScrollBar()->setValue(20);
    QVERIFY(m.RowBottom(1) < 0);
    grid.Sort(3, TQSSortType::stDescending);
    QCOMPARE(m.Cells(3, 1), std::string("1059"));
    QVERIFY(m.RowBottom(1) > 0);
    QCOMPARE(grid.verticalScrollBar()->value(), 0);
}

void StringGridTest::columnsAreSizedAndMovedByTheirTitles() {
    TQSStringGrid grid;
    grid.resize(400, 200);
    grid.LayoutChanged();
    TQSGridModel& m = grid.Model();
    const QPoint edge(m.ColRight(2), 10);
    // Without the option the edge is an ordinary click.
    QTest::mousePress(grid.viewport(), Qt::LeftButton, {}, edge);
    QTest::mouseRelease(grid.viewport(), Qt::LeftButton, {}, edge);
    QCOMPARE(m.ColWidthOwn(2), 64);
    grid.Options |= TQSGridOption::qsgoColSizing;
    QCOMPARE(m.ColSizingEdgeAt(edge.x(), edge.y()), 2);
    QCOMPARE(m.ColSizingEdgeAt(edge.x(), 40), -1); // only in the title rows
    QTest::mousePress(grid.viewport(), Qt::LeftButton, {}, edge);
    QMouseEvent drag(QEvent::MouseMove, QPointF(edge + QPoint(30, 0)),
                     QPointF(grid.viewport()->mapToGlobal(edge + QPoint(30, 0))), Qt::NoButton,
                     Qt::LeftButton, {});
    QApplication::sendEvent(grid.viewport(), &drag);
    QTest::mouseRelease(grid.viewport(), Qt::LeftButton, {}, edge + QPoint(30, 0));
    QCOMPARE(m.ColWidthOwn(2), 94);
    grid.Options |= TQSGridOption::qsgoRowSizing;
    QCOMPARE(m.RowSizingEdgeAt(10, m.RowBottom(3) + 1), 3);

    // With moving on, a column title dropped on another column moves it there.
    m.SetCells(1, 0, "first");
    grid.Options |= TQSGridOption::qsgoColMoving;
    std::vector<std::pair<int, int>> moved;
    grid.OnColumnMoved = [&](int from, int to) { moved.push_back({from, to}); };
    const QPoint from = Centre(m.CellRect(1, 0)), to = Centre(m.CellRect(3, 0));
    QTest::mousePress(grid.viewport(), Qt::LeftButton, {}, from);
    QTest::mouseRelease(grid.viewport(), Qt::LeftButton, {}, to);
    QCOMPARE(moved, (std::vector<std::pair<int, int>>{{1, 3}}));
    QCOMPARE(m.Cells(3, 0), std::string("first"));
}

void StringGridTest::rowTitlesArePressableWhenAllowed() {
    TQSStringGrid grid;
    grid.resize(400, 200);
    grid.LayoutChanged();
    TQSGridModel& m = grid.Model();
    std::vector<int> pressedRows;
    bool stillPressed = true;
    grid.OnPressTitleRow = [&](int, int row) {
        pressedRows.push_back(row);
        stillPressed = m.PressedCell.has_value();
    };
    grid.OnCanPressRowTitle = [](int, int row, bool& can) { can = row != 3; };
    const QPoint title2 = Centre(m.CellRect(0, 2)), title3 = Centre(m.CellRect(0, 3));
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, title2);
    QVERIFY(pressedRows.empty()); // row titles are not pressable by default
    m.FixedCellsFormat.CanPressRowTitles = true;
    QTest::mousePress(grid.viewport(), Qt::LeftButton, {}, title2);
    QVERIFY(m.ChooseFixedLook(m.MergeCellColRow(0, 2)).Sunken);
    QTest::mouseRelease(grid.viewport(), Qt::LeftButton, {}, title2);
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, title3);
    QCOMPARE(pressedRows, std::vector<int>{2});
    QVERIFY(!stillPressed); // unpressed on mouse-up, before the action
}

namespace {

// An item of the list drawn by the list's own delegate.
QImage RenderListItem(QComboBox& combo, int index) {
    QAbstractItemView* view = combo.view();
    QStyleOptionViewItem option;
    option.initFrom(view);
    option.rect = QRect(0, 0, 120, 22);
    option.widget = view;
    QImage image(option.rect.size(), QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    view->itemDelegate()->paint(&painter, option, combo.model()->index(index, 0));
    painter.end();
    return image;
}

} // namespace

void StringGridTest::extendedListItemsAreDrawnAsTheirCaptions() {
    TQSStringGrid grid;
    TQSGridModel& m = grid.Model();
    grid.Options |= TQSGridOption::qsgoEditing;
    m.SetColValueType(1, TQSCellValueType::vtExtStringList);
    auto caption = std::make_shared<TQSCaption>();
    caption->Add("fA=1", true);
    caption->SetVertPlace(1, 2, TQSVertPlace::vpSubscript);
    m.SetExtStringList(1, {{"fA=1", "1", "", caption}, {"fA=1", "2", "", nullptr}});
    grid.SetCurrentCell(1, 1);
    grid.OpenEditor();
    auto* combo = qobject_cast<TQSCaptionComboBox*>(grid.Editor());
    QVERIFY(combo);
    QVERIFY(combo->CaptionAt(0));
    QVERIFY(!combo->CaptionAt(1));
    // The same text, once as a caption with a subscript and once plain, looks different.
    const QImage withCaption = RenderListItem(*combo, 0);
    const QImage plain = RenderListItem(*combo, 1);
    QVERIFY(withCaption != plain);
    // The caption is drawn, not left out: the item holds dark text pixels.
    int dark = 0;
    for (int y = 0; y < withCaption.height(); ++y)
        for (int x = 0; x < withCaption.width(); ++x)
            dark += qGray(withCaption.pixel(x, y)) < 100;
    QVERIFY(dark > 10);
}

void StringGridTest::escapeClosesTheTextEditor() {
    TQSStringGrid grid;
    grid.resize(400, 200);
    grid.Options |= TQSGridOption::qsgoEditing;
    grid.show();
    QVERIFY(QTest::qWaitForWindowExposed(&grid));
    grid.SetCurrentCell(2, 2);
    grid.setFocus();
    QTest::keyClick(&grid, Qt::Key_F2);
    auto* editor = qobject_cast<QLineEdit*>(grid.Editor());
    QVERIFY(editor);
    QTest::keyClicks(editor, "ab");
    QTest::keyClick(editor, Qt::Key_Escape);
    QVERIFY(!grid.Editor());
    QCOMPARE(grid.Model().StoredText(2, 2), std::string("ab"));
    QTRY_VERIFY(grid.hasFocus());
}

void StringGridTest::typingOrClickingTheCurrentCellStartsEditing() {
    TQSStringGrid grid;
    grid.resize(400, 200);
    grid.Options |= TQSGridOption::qsgoEditing;
    grid.show();
    QVERIFY(QTest::qWaitForWindowExposed(&grid));
    grid.Model().SetCells(2, 2, "old");
    grid.SetCurrentCell(2, 2);
    grid.setFocus();
    QTest::keyClicks(&grid, "7");
    auto* editor = qobject_cast<QLineEdit*>(grid.Editor());
    QVERIFY(editor);
    QCOMPARE(editor->text(), QString("7"));
    QCOMPARE(grid.Model().StoredText(2, 2), std::string("7"));
    grid.CloseEditor();

    // A click on another cell only makes it current; a click on the current one edits it.
    const QPoint other = Centre(grid.Model().CellRect(3, 2));
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, other);
    QCOMPARE(grid.Model().Col, 3);
    QVERIFY(!grid.Editor());
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, other);
    QVERIFY(qobject_cast<QLineEdit*>(grid.Editor()));
}

void StringGridTest::ownersChooseTheCursorPerCell() {
    TQSStringGrid grid;
    grid.resize(400, 200);
    grid.show();
    QVERIFY(QTest::qWaitForWindowExposed(&grid));
    grid.OnGetCellCursor = [](int col, int, Qt::CursorShape& cursor) {
        if (col == 2)
            cursor = Qt::PointingHandCursor;
    };
    QTest::mouseMove(grid.viewport(), Centre(grid.Model().CellRect(2, 2)));
    QCOMPARE(grid.viewport()->cursor().shape(), Qt::PointingHandCursor);
    QTest::mouseMove(grid.viewport(), Centre(grid.Model().CellRect(3, 2)));
    QCOMPARE(grid.viewport()->cursor().shape(), Qt::ArrowCursor);
}

void StringGridTest::hintsKeepTheirLookAndTiming() {
    // A long hint wraps within its greatest width.
    const QString longText = QString("Predicted content of the organ ").repeated(5);
    const QFont font = TQSHintWindow::Instance().font();
    const QSize box = TQSHintWindow::BoxSize(longText, 200, font);
    QVERIFY(box.width() <= 200);
    QVERIFY(box.height() >= 3 * QFontMetrics(font).height());

    TQSStringGrid grid;
    grid.resize(400, 200);
    grid.show();
    QVERIFY(QTest::qWaitForWindowExposed(&grid));
    TQSCellHint& hint = grid.Model().CreateCellHint(2, 2);
    hint.Text = longText.toStdString();
    hint.UseAppColor = hint.UseAppShowPause = hint.UseAppHidePause = false;
    hint.Color = 0x00FFFF; // yellow
    hint.ShowPause = 100;
    hint.HidePause = 400;
    TQSHintWindow& window = TQSHintWindow::Instance();
    QTest::mouseMove(grid.viewport(), Centre(grid.Model().CellRect(2, 2)));
    QCOMPARE(window.Text(), longText);
    QVERIFY(!window.isVisible()); // waits for its pause
    QTRY_VERIFY_WITH_TIMEOUT(window.isVisible(), 2000);
    QCOMPARE(window.Color(), QColor(Qt::yellow));
    QVERIFY(window.width() <= 200);
    QTRY_VERIFY_WITH_TIMEOUT(!window.isVisible(), 3000); // hidden after its hide pause
    // Leaving the cell for one without a hint drops it.
    grid.Hint.clear();
    QTest::mouseMove(grid.viewport(), Centre(grid.Model().CellRect(3, 3)));
    QVERIFY(!window.Pending());
}

void StringGridTest::checkBoxesAreHitWhereTheOwnerDrewThem() {
    TQSStringGrid grid;
    grid.resize(400, 200);
    TQSGridModel& m = grid.Model();
    m.SetColValueType(2, TQSCellValueType::vtBoolean);
    m.SetColWidth(2, 150);
    m.SetCells(2, 2, "Ingestion");
    grid.Options |= TQSGridOption::qsgoEditing;
    // The owner indents the text and box of every cell, selected or not.
    grid.OnGetInnerCellFormat = grid.OnGetSelectedCellFormat =
        [](int, int, TQSDrawCellFormat& format, TRect&, TQSGridDrawState&, std::string&) {
            format.Margins.Left = 30;
        };
    grid.LayoutChanged();
    const TRect cell = m.CellRect(2, 2);
    grid.SetCurrentCell(2, 2);
    TQSDrawCellFormat drawn = m.FormatFor(false, m.ChooseInnerLook(2, 2));
    drawn.Margins.Left = 30;
    const int glyph = grid.style()->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, &grid);
    const int glyphHeight = grid.style()->pixelMetric(QStyle::PM_IndicatorHeight, nullptr, &grid);
    const TRect box = CheckBoxRect(cell, drawn.Margins, drawn.Style, drawn.VertAlignment, glyph,
                                   glyphHeight, true);
    QVERIFY(box.Left >= cell.Left + 30);
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, Centre(box));
    bool checked = false;
    m.GetBoolean(2, 2, checked);
    QVERIFY(checked);
    // Where the box would be without the owner's margin nothing happens.
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {},
                      QPoint(cell.Left + 2 + glyph / 2, Centre(box).y()));
    m.GetBoolean(2, 2, checked);
    QVERIFY(checked);
}

void StringGridTest::changesThroughTheModelShowWithoutACall() {
    TQSStringGrid grid;
    grid.resize(400, 200);
    grid.show();
    QVERIFY(QTest::qWaitForWindowExposed(&grid));
    int painted = 0;
    grid.OnGetInnerCellFormat = [&painted](int, int, TQSDrawCellFormat&, TRect&, TQSGridDrawState&,
                                           std::string&) { ++painted; };
    grid.LayoutChanged();
    QTRY_VERIFY(painted > 0);

    struct Change {
        const char* Name;
        std::function<void(TQSGridModel&)> Apply;
    };
    const std::vector<Change> changes{
        {"format", [](TQSGridModel& m) { m.InnerCellsFormat.Normal.Color = ClBlue; }},
        {"check box",
         [](TQSGridModel& m) {
             m.SetColValueType(2, TQSCellValueType::vtBoolean);
             m.SetBoolean(2, 2, true);
         }},
        {"column weight",
         [](TQSGridModel& m) {
             m.AutoScaleColData.Enabled = true;
             m.AutoScaleColData.SetColWidths(1, 40);
         }},
    };
    for (const Change& change : changes) {
        painted = 0;
        change.Apply(grid.Model());
        QTRY_VERIFY2(painted > 0, change.Name);
    }
    // More rows than the window shows: the scroll bar follows on its own.
    grid.Model().SetRowCount(200);
    QTRY_VERIFY(grid.verticalScrollBar()->maximum() > 0);
}

void StringGridTest::hiddenColumnsDrawNoLines() {
    // A grid with hidden columns (in the middle and at the end) looks exactly like one
    // without them.
    auto render = [](const std::vector<int>& widths) {
        TQSStringGrid grid;
        grid.resize(400, 160);
        TQSGridModel& m = grid.Model();
        m.SetColCount(static_cast<int>(widths.size()));
        for (int c = 0; c < static_cast<int>(widths.size()); ++c)
            m.SetColWidth(c, widths[c]);
        grid.LayoutChanged();
        return Render(grid);
    };
    const QImage hidden = render({64, 64, 0, 64, 0, 0});
    const QImage without = render({64, 64, 64});
    QCOMPARE(hidden, without);
}

void StringGridTest::floatEditorFitsItsRow() {
    TQSStringGrid grid;
    grid.resize(400, 200);
    TQSGridModel& m = grid.Model();
    grid.Options |= TQSGridOption::qsgoEditing;
    m.SetColValueType(2, TQSCellValueType::vtFloat);
    m.DefaultRowHeight = 20;
    grid.LayoutChanged();
    grid.SetCurrentCell(2, 2);
    grid.OpenEditor();
    auto* editor = qobject_cast<TQSFloatEdit*>(grid.Editor());
    QVERIFY(editor);
    QCOMPARE(editor->height(), 20);
    QCOMPARE(editor->geometry(),
             QRect(m.CellRect(2, 2).Left, m.CellRect(2, 2).Top, m.CellRect(2, 2).Width(), 20));
}

QTEST_MAIN(StringGridTest)
#include "StringGridTest.moc"
