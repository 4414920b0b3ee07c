#pragma once

#include "decay/DecayAmount.h"
#include "decay/DecayRun.h"

#include <QWidget>

#include <string>
#include <vector>

class QComboBox;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace kam {

// The Decay page's inventory: radionuclides with amounts and units, the one chosen in the
// viewer first. Add appends a row to type a name in, Remove takes the selected rows (the first
// stays), and Ctrl+V adds pasted "name amount unit" lines (a name listed already takes the
// pasted amount).
class TDecayInventoryList : public QWidget {
    Q_OBJECT
public:
    explicit TDecayInventoryList(QWidget* parent = nullptr);

    // The radionuclide chosen in the viewer, in the first row.
    void SetChosen(const std::string& name);
    // Every row with a name, its amount written as kamdata takes it ("2.5kBq").
    std::vector<TDecayItem> Items() const;
    void AddLines(const std::vector<TInventoryLine>& lines);
    // Adds a row and returns it.
    int AddRow(const std::string& name, const std::string& number, const std::string& unit);
    void RemoveSelectedRows();

    int RowCount() const;
    QLineEdit* NameEdit(int row) const;
    QLineEdit* AmountEdit(int row) const;
    QComboBox* UnitBox(int row) const;
    QTableWidget* Table() const { return FTable; }
    QPushButton* AddButton() const { return FAdd; }
    QPushButton* RemoveButton() const { return FRemove; }

signals:
    void OnChange();
    // A paste that could not be read, and why.
    void OnInputError(const QString& message);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Paste();
    int RowOf(const std::string& name) const;

    QTableWidget* FTable;
    QPushButton* FAdd;
    QPushButton* FRemove;
};

} // namespace kam
