#include "GridEditors.h"

#include "CaptionComboBox.h"
#include "QSStringGrid.h"
#include "inputs/QSFloatEdit.h"
#include "text/QPainterTextSurface.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QTimer>

#include <utility>

namespace kam {

TQSGridTextEditor::TQSGridTextEditor(TQSStringGrid& grid, QWidget* parent)
    : QLineEdit(parent), FGrid(grid) {
    setFrame(false);
}

bool TQSGridTextEditor::PassesToGrid(const QKeyEvent& event) const {
    switch (event.key()) {
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Escape:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Up:
    case Qt::Key_Down:
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return FGrid.SpreadsheetKeys;
    case Qt::Key_Left:
    case Qt::Key_Home:
        return cursorPosition() == 0 && !hasSelectedText();
    case Qt::Key_Right:
    case Qt::Key_End:
        return cursorPosition() == text().size() && !hasSelectedText();
    default:
        return false;
    }
}

void TQSGridTextEditor::keyPressEvent(QKeyEvent* event) {
    if (PassesToGrid(*event)) {
        QKeyEvent copy(event->type(), event->key(), event->modifiers(), event->text());
        QApplication::sendEvent(&FGrid, &copy);
        return;
    }
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (hasSelectedText())
            deselect();
        else
            selectAll();
        return;
    case Qt::Key_F2:
        deselect();
        return;
    default:
        QLineEdit::keyPressEvent(event);
    }
}

namespace {

QWidget* CreateTextEditor(TQSStringGrid& grid, int col, int row) {
    auto* editor = new TQSGridTextEditor(grid, grid.viewport());
    TQSGridModel& model = grid.Model();
    std::string text = model.Cells(col, row), mask;
    if (grid.OnGetEditText)
        grid.OnGetEditText(col, row, text);
    if (grid.OnGetEditMask)
        grid.OnGetEditMask(col, row, mask);
    if (!mask.empty())
        editor->setInputMask(QString::fromStdString(mask));
    editor->setText(QString::fromStdString(text));
    QObject::connect(editor, &QLineEdit::textEdited, editor, [&grid, col, row](const QString& t) {
        const std::string value = t.toStdString();
        grid.Model().SetCells(col, row, value);
        if (grid.OnSetEditText)
            grid.OnSetEditText(col, row, value);
    });
    return editor;
}

Qt::Alignment ToQtAlignment(TQSHorzAlignment align) {
    constexpr Qt::AlignmentFlag flags[] = {Qt::AlignLeft, Qt::AlignHCenter, Qt::AlignRight};
    return flags[static_cast<int>(align)] | Qt::AlignVCenter;
}

void ApplyComboBoxFormat(QComboBox& combo, const TQSComboBoxFormat& format) {
    auto colour = [&combo](TColor c) { return TQPainterTextSurface::ColorOf(c, combo.palette()); };
    QPalette palette = combo.palette();
    palette.setColor(QPalette::Base, colour(format.Color));
    palette.setColor(QPalette::Button, colour(format.Color));
    palette.setColor(QPalette::Text, colour(format.Font.Color));
    palette.setColor(QPalette::ButtonText, colour(format.SelectionFontColor));
    combo.setPalette(palette);
    combo.setFont(TQPainterTextSurface::FontOf(format.Font.ToSurfaceFont()));
    QAbstractItemView* list = combo.view();
    QPalette listPalette = list->palette();
    listPalette.setColor(QPalette::Base, colour(format.DropDownColor));
    listPalette.setColor(QPalette::Text, colour(format.DropDownFont.Color));
    listPalette.setColor(QPalette::Highlight, colour(format.DropDownSelectionColor));
    listPalette.setColor(QPalette::HighlightedText, colour(format.DropDownSelectionFontColor));
    list->setPalette(listPalette);
    list->setFont(TQPainterTextSurface::FontOf(format.DropDownFont.ToSurfaceFont()));
    for (int i = 0; i < combo.count(); ++i)
        combo.setItemData(i, QVariant::fromValue(ToQtAlignment(format.DropDownAlignment)),
                          Qt::TextAlignmentRole);
}

void SendToGrid(TQSStringGrid& grid, const QKeyEvent& event) {
    QKeyEvent copy(event.type(), event.key(), event.modifiers(), event.text());
    QApplication::sendEvent(&grid, &copy);
}

bool LeavesCell(const QKeyEvent& event, bool spreadsheet) {
    switch (event.key()) {
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        return true;
    case Qt::Key_Escape:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return spreadsheet;
    default:
        return false;
    }
}

bool MovesInList(const QKeyEvent& event) {
    switch (event.key()) {
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Home:
    case Qt::Key_End:
        return true;
    default:
        return !event.text().isEmpty() && event.text()[0].isPrint();
    }
}

// The keys of a list cell. A choice made with the keys in the open list is the cell's when
// the list closes, however it closes (Escape aside); Tab and the keys that leave a cell go to
// the grid, never to the next widget of the window.
class ListEditorKeys : public QObject {
public:
    ListEditorKeys(TQSStringGrid& grid, TQSCaptionComboBox& combo, std::function<void(int)> commit)
        : QObject(&combo), FGrid(grid), FCombo(combo), FCommit(std::move(commit)) {
        combo.installEventFilter(this);
        combo.view()->installEventFilter(this);
        combo.OnPopupHidden = [this] {
            const int highlighted = FCombo.view()->currentIndex().row();
            if (FChosenByKey && !FCancelled && highlighted != FCombo.currentIndex())
                FCommit(highlighted);
            FChosenByKey = FCancelled = false;
        };
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyPress)
            return false;
        const auto& key = static_cast<const QKeyEvent&>(*event);
        if (watched == FCombo.view()) {
            if (key.key() == Qt::Key_Escape)
                FCancelled = true;
            else if (MovesInList(key))
                FChosenByKey = true;
            if (key.key() != Qt::Key_Tab && key.key() != Qt::Key_Backtab)
                return false;
            FChosenByKey = true;
            FCombo.hidePopup();
            SendToGrid(FGrid, key);
            return true;
        }
        if (!LeavesCell(key, FGrid.SpreadsheetKeys))
            return false;
        SendToGrid(FGrid, key);
        return true;
    }

private:
    TQSStringGrid& FGrid;
    TQSCaptionComboBox& FCombo;
    std::function<void(int)> FCommit;
    bool FChosenByKey = false;
    bool FCancelled = false;
};

QWidget* CreateListEditor(TQSStringGrid& grid, int col, int row, bool extended) {
    TQSGridModel& model = grid.Model();
    auto* combo = new TQSCaptionComboBox(grid.viewport());
    auto items = std::make_shared<TQSExtStringList>();
    if (extended) {
        model.GetExtStringList(col, *items);
        if (grid.OnGetExtStringList)
            grid.OnGetExtStringList(col, row, *items);
    } else {
        std::vector<std::string> strings;
        model.GetStringList(col, strings);
        if (grid.OnGetStringList)
            grid.OnGetStringList(col, row, strings);
        for (const std::string& s : strings)
            items->push_back({s, {}, {}, nullptr});
    }
    const std::string current = model.Cells(col, row);
    combo->SetItems(items);
    for (const TQSExtStringItem& item : *items) {
        combo->addItem(QString::fromStdString(item.Text));
        if (!item.Hint.empty())
            combo->setItemData(combo->count() - 1, QString::fromStdString(item.Hint),
                               Qt::ToolTipRole);
        if (item.Text == current)
            combo->setCurrentIndex(combo->count() - 1);
    }
    TQSComboBoxFormat format;
    if (grid.OnGetComboBoxFormat)
        grid.OnGetComboBoxFormat(col, row, format);
    ApplyComboBoxFormat(*combo, format);
    const auto commit = [&grid, combo, col, row, items](int index) {
        if (index < 0 || index >= static_cast<int>(items->size()))
            return;
        const TQSExtStringItem& item = (*items)[index];
        TQSGridModel& m = grid.Model();
        m.SetCells(col, row, item.Text);
        if (item.Caption)
            static_cast<TQSCaption&>(m.CreateCellCaption(col, row)) = *item.Caption;
        if (combo->currentIndex() != index)
            combo->setCurrentIndex(index);
        grid.CommitEdit();
        if (grid.OnSetEditText)
            grid.OnSetEditText(col, row, item.Text);
        grid.InvalidateCell(col, row);
    };
    QObject::connect(combo, &QComboBox::activated, combo, commit);
    new ListEditorKeys(grid, *combo, commit);
    // Dropped down as soon as it is shown.
    QTimer::singleShot(0, combo, [combo] {
        if (combo->isVisible())
            combo->showPopup();
    });
    return combo;
}

QWidget* CreateFloatEditor(TQSStringGrid& grid, int col, int row) {
    TQSGridModel& model = grid.Model();
    auto* editor = new TQSFloatEdit(grid.viewport());
    editor->setMinimumHeight(0); // as high as the cell, not as its font would like
    // Setting limits one by one must not raise limit messages before the user typed anything.
    auto messages = std::exchange(editor->MessageHandler, [](const QString&, const QString&) {});
    TQSFloatData data;
    if (model.GetFloatColData(col, data)) {
        if (grid.OnGetFloatData)
            grid.OnGetFloatData(col, row, data);
        TNumberEditLogic& logic = editor->Logic();
        logic.FloatFormatList.Assign(data.FormatList);
        logic.SetMinValue(static_cast<double>(data.MinValue));
        logic.SetMaxValue(static_cast<double>(data.MaxValue));
        logic.SetMinValueEnabled(data.MinEnabled);
        logic.SetMaxValueEnabled(data.MaxEnabled);
        if (data.EmptyIsDefault)
            logic.EmptyValue = static_cast<double>(data.DefaultValue);
    }
    long double value = 0;
    model.GetFloat(col, row, value);
    editor->SetValue(static_cast<double>(value));
    editor->MessageHandler = std::move(messages);
    QObject::connect(editor, &TQSCustomNumberEdit::OnChange, editor, [&grid, editor, col, row] {
        grid.Model().SetFloat(col, row, editor->Value());
        if (grid.OnSetFloat)
            grid.OnSetFloat(col, row, editor->Value());
    });
    return editor;
}

} // namespace

QWidget* CreateCellEditor(TQSStringGrid& grid, int col, int row) {
    const TQSGridModel& model = grid.Model();
    if (!model.IsInnerCell(col, row))
        return CreateTextEditor(grid, col, row);
    switch (model.ColValueType(col)) {
    case TQSCellValueType::vtString:
        return CreateTextEditor(grid, col, row);
    case TQSCellValueType::vtStringList:
        return CreateListEditor(grid, col, row, false);
    case TQSCellValueType::vtExtStringList:
        return CreateListEditor(grid, col, row, true);
    case TQSCellValueType::vtFloat:
        return CreateFloatEditor(grid, col, row);
    case TQSCellValueType::vtBoolean:
    case TQSCellValueType::vtButton:
        break;
    }
    return nullptr;
}

} // namespace kam
