/*
 * Keeps the Decay page's inventory as a table whose rows each hold a name edit, an amount edit and
 * a unit combo box. Row 0 holds the viewer's chosen radionuclide: its name is read-only and
 * RemoveSelectedRows never deletes it. Items joins each named row's amount and unit into one text.
 * A Ctrl+V caught by the event filter on the table or on a row's edits is parsed by
 * ParseInventoryLines. AddLines then updates the row that already has the name, matched without
 * case, or appends a new one.
 */
#include "DecayInventoryList.h"

#include "dose/Units.h"
#include "inputs/QSActivityUnitComboBox.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include <set>

namespace kam {
namespace {

// The enumerators index both the cell widgets and ColumnTitles, so the two must stay in the same
// order.
enum Column { NameColumn, AmountColumn, UnitColumn };
constexpr const char* ColumnTitles[] = {"Radionuclide", "Amount", "Unit"};
// Used for new rows and for pasted lines that give no unit.
constexpr const char* DefaultUnit = "Bq";

// The activity units of the viewer's unit lists, then masses and counts.
QStringList UnitTexts() {
    QStringList texts;
    // Each index below ActivityUnitCount is cast to a unit, and only units in the combo box's
    // DefaultEnabled set are listed, in English.
    for (int i = 0; i < ActivityUnitCount; ++i) {
        const auto unit = static_cast<TQSActivityUnit>(i);
        if (TQSActivityUnitComboBox::DefaultEnabled.Contains(unit))
            texts << QString::fromUtf8(ActivityUnitText(unit, TQSLanguage::l_English));
    }
    // Aliases are skipped, so each of the other amount units is listed only once.
    for (const TOtherAmountUnit& unit : OtherAmountUnits)
        if (!unit.Alias)
            texts << QString::fromUtf8(unit.Text);
    return texts;
}

// "u" as typed for the micro sign, as the list shows it.
QString ListedUnit(const std::string& unit) {
    // Only a leading "u" is replaced: "uCi" becomes "µCi", while "Bq" is unchanged.
    return QString::fromStdString(unit.starts_with('u') ? "µ" + unit.substr(1) : unit);
}

} // namespace

TDecayInventoryList::TDecayInventoryList(QWidget* parent)
    : QWidget(parent), FTable(new QTableWidget(0, std::size(ColumnTitles), this)),
      FAdd(new QPushButton(QStringLiteral("Add"), this)),
      FRemove(new QPushButton(QStringLiteral("Remove"), this)) {
    FTable->setObjectName("twDecayInventory");
    QStringList titles;
    for (const char* title : ColumnTitles)
        titles << QString::fromUtf8(title);
    FTable->setHorizontalHeaderLabels(titles);
    FTable->verticalHeader()->hide();
    // Rows as high as their fields, columns sharing the width: the list is short and narrow.
    FTable->verticalHeader()->setDefaultSectionSize(QLineEdit().sizeHint().height());
    QHeaderView* header = FTable->horizontalHeader();
    header->setSectionResizeMode(NameColumn, QHeaderView::ResizeToContents);
    header->setSectionResizeMode(AmountColumn, QHeaderView::Stretch);
    header->setSectionResizeMode(UnitColumn, QHeaderView::Fixed);
    // A throwaway combo box holding the full list gives the width of the fixed unit column, so the
    // widest unit text fits.
    QComboBox units;
    units.addItems(UnitTexts());
    header->resizeSection(UnitColumn, units.sizeHint().width());
    FTable->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    FTable->setSelectionBehavior(QAbstractItemView::SelectRows);
    FTable->setToolTip(QStringLiteral("Ctrl+V adds \"name amount unit\" lines, such as "
                                      "Co-60 2 MBq or Am-241 2.5 uCi"));
    // This filter catches Ctrl+V while the table itself has the focus. Each row's edits get their
    // own filter in AddRow.
    FTable->installEventFilter(this);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(FAdd);
    buttons->addWidget(FRemove);
    buttons->addStretch(1);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(FTable, 1);
    layout->addLayout(buttons);
    // A new row starts with no name, amount 1 and Bq, and the focus goes to its name.
    connect(FAdd, &QPushButton::clicked, this, [this] {
        const int row = AddRow("", "1", DefaultUnit);
        NameEdit(row)->setFocus();
    });
    connect(FRemove, &QPushButton::clicked, this, &TDecayInventoryList::RemoveSelectedRows);
    // Row 0 is made here and only here. SetChosen writes its name and Remove skips it.
    AddRow("", "1", DefaultUnit);
    NameEdit(0)->setReadOnly(true);
}

int TDecayInventoryList::AddRow(const std::string& name, const std::string& number,
                                const std::string& unit) {
    const int row = FTable->rowCount();
    FTable->insertRow(row);
    auto* nameEdit = new QLineEdit(QString::fromStdString(name));
    auto* amountEdit = new QLineEdit(QString::fromStdString(number));
    auto* unitBox = new QComboBox;
    unitBox->addItems(UnitTexts());
    // An empty unit becomes Bq, and the unit is put into listed form so a typed "uCi" matches the
    // "µCi" entry.
    const QString listed = ListedUnit(unit.empty() ? DefaultUnit : unit);
    if (unitBox->findText(listed) < 0)
        unitBox->addItem(listed); // a unit of the full list the short one leaves out
    unitBox->setCurrentText(listed);
    FTable->setCellWidget(row, NameColumn, nameEdit);
    FTable->setCellWidget(row, AmountColumn, amountEdit);
    FTable->setCellWidget(row, UnitColumn, unitBox);
    // Using editingFinished rather than textChanged means a recompute comes once an edit ends, not
    // on every key.
    for (QLineEdit* edit : {nameEdit, amountEdit}) {
        connect(edit, &QLineEdit::editingFinished, this, &TDecayInventoryList::OnChange);
        edit->installEventFilter(this);
    }
    connect(unitBox, &QComboBox::currentTextChanged, this, &TDecayInventoryList::OnChange);
    return row;
}

void TDecayInventoryList::SetChosen(const std::string& name) {
    NameEdit(0)->setText(QString::fromStdString(name));
}

// Rows with blank names are skipped. The trimmed amount and the unit are joined with no space, so
// " 2.5 " and "kBq" give "2.5kBq".
std::vector<TDecayItem> TDecayInventoryList::Items() const {
    std::vector<TDecayItem> items;
    for (int row = 0; row < RowCount(); ++row) {
        const std::string name = NameEdit(row)->text().trimmed().toStdString();
        if (!name.empty())
            items.push_back({name, AmountEdit(row)->text().trimmed().toStdString() +
                                       UnitBox(row)->currentText().toStdString()});
    }
    return items;
}

// Each row's trimmed name is compared without case, and the first match wins. The result is -1
// when no row matches. The name passed in is not trimmed.
int TDecayInventoryList::RowOf(const std::string& name) const {
    for (int row = 0; row < RowCount(); ++row)
        if (NameEdit(row)->text().trimmed().compare(QString::fromStdString(name),
                                                    Qt::CaseInsensitive) == 0)
            return row;
    return -1;
}

// A line without a number gets "1". A listed name keeps the row's typed name and takes the line's
// amount and unit. OnChange is emitted once, after all lines.
void TDecayInventoryList::AddLines(const std::vector<TInventoryLine>& lines) {
    for (const TInventoryLine& line : lines) {
        const std::string number = line.Number.empty() ? "1" : line.Number;
        const int row = RowOf(line.Name);
        if (row < 0) {
            AddRow(line.Name, number, line.Unit);
            continue;
        }
        AmountEdit(row)->setText(QString::fromStdString(number));
        const QString listed = ListedUnit(line.Unit.empty() ? DefaultUnit : line.Unit);
        if (UnitBox(row)->findText(listed) < 0)
            UnitBox(row)->addItem(listed);
        UnitBox(row)->setCurrentText(listed);
    }
    emit OnChange();
}

void TDecayInventoryList::RemoveSelectedRows() {
    // Descending order removes the lowest rows last, so each index still points at its row when it
    // is removed. The set also merges the several selected cells of one row.
    std::set<int, std::greater<>> rows;
    for (const QModelIndex& index : FTable->selectionModel()->selectedIndexes())
        rows.insert(index.row());
    // With nothing selected, the current row is used instead, but only if it is not row 0.
    if (rows.empty() && FTable->currentRow() > 0)
        rows.insert(FTable->currentRow());
    bool removed = false;
    for (int row : rows)
        if (row > 0) {
            FTable->removeRow(row);
            removed = true;
        }
    // Nothing is emitted when only row 0 was selected.
    if (removed)
        emit OnChange();
}

void TDecayInventoryList::Paste() {
    // A parse that throws adds no line at all. Its message goes out through OnInputError with a
    // "Not pasted: " prefix.
    try {
        AddLines(ParseInventoryLines(QApplication::clipboard()->text().toStdString()));
    } catch (const std::exception& error) {
        emit OnInputError(QString::fromStdString(std::string("Not pasted: ") + error.what()));
    }
}

// On the list, a paste adds lines; in a field, only text of several lines or fields does, and
// a single word goes into the field.
bool TDecayInventoryList::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->matches(QKeySequence::Paste)) {
        // Trimming first means a single copied word with a trailing newline still counts as one
        // word.
        const QString text = QApplication::clipboard()->text().trimmed();
        if (watched == FTable || text.contains('\n') || text.contains('\t') || text.contains(' ')) {
            Paste();
            // Returning true consumes the key press, so the focused field does not also insert the
            // text.
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

int TDecayInventoryList::RowCount() const {
    return FTable->rowCount();
}

QLineEdit* TDecayInventoryList::NameEdit(int row) const {
    // The cast relies on AddRow having set all three cell widgets, which it does for every row.
    return static_cast<QLineEdit*>(FTable->cellWidget(row, NameColumn));
}

QLineEdit* TDecayInventoryList::AmountEdit(int row) const {
    return static_cast<QLineEdit*>(FTable->cellWidget(row, AmountColumn));
}

QComboBox* TDecayInventoryList::UnitBox(int row) const {
    return static_cast<QComboBox*>(FTable->cellWidget(row, UnitColumn));
}

} // namespace kam
