#pragma once

#include "nuclides/RNXSort.h"

#include <QDialog>

#include <optional>
#include <string>
#include <vector>

class QAction;
class QLabel;
class QListWidget;
class QListWidgetItem;
class QMenu;
class QPushButton;
class QTabWidget;
class QTreeWidget;

namespace kam {

class TColumnsListBox;
class TQSRNXPanel;
class TRNXnode;

// "Add radionuclides": the user collects an ordered list of radionuclides, from a flat list of
// the candidates a radionuclide panel offers or from a tree of them by element. The same
// radionuclide may be chosen more than once.
class TAddRNuclidesForm : public QDialog {
    Q_OBJECT
public:
    static constexpr int HelpTopic = 1010;

    TAddRNuclidesForm(QWidget* owner, TQSRNXPanel& ApRNuclide);

    // The chosen index records, in the order of the result list.
    std::vector<const TRNXnode*> Result() const;

    // "<": the selection of the active page added to the result list.
    void AddSelected();
    // "<<": every candidate.
    void AddAll();
    void RemoveSelected();
    void MoveUp();
    void MoveDown();
    // The sort of both lists, by the tag of its menu item (0 ABC, 1 periodic table, 2 mass).
    void SetSortTag(int tag);
    TQSRNXSortType RNListSortType() const { return FRNListSortType; }

    QTabWidget* Pages() const { return pcRNuclides; }
    QTreeWidget* ElementTree() const { return tvElements; }
    QListWidget* Candidates() const;
    QListWidget* ResultList() const;
    QLabel* SelectedLabel() const { return lSelected; }
    QPushButton* AddButton() const { return bAdd; }
    QPushButton* AddAllButton() const { return bAddAll; }
    QPushButton* UpButton() const { return sbUp; }
    QPushButton* DownButton() const { return sbDown; }
    QPushButton* OKButton() const { return bbOK; }
    QMenu* SortMenu() const { return pmRNuclList; }

private:
    QWidget* BuildElementsPage();
    QWidget* BuildRadionuclidesPage();
    QWidget* BuildResultSide();
    void BuildSortMenu();
    void FillLists();
    void FillTree();
    void SortList(QListWidget& list);
    void AppendResult(const std::string& name, const TRNXnode* node);
    void UpdateSelectedLabel();
    void UpdateButtons();
    void MoveSelected(int step);

    TQSRNXPanel& F_pRNuclide;
    TQSRNXSortType FRNListSortType = TQSRNXSortType::stxPeriodicTable;
    RNXComparer CompareRNuclide;

    QTabWidget* pcRNuclides;
    QTreeWidget* tvElements;
    TColumnsListBox* lbAllRNuclides;
    QLabel* lSelected;
    QPushButton* bAdd;
    QPushButton* bAddAll;
    TColumnsListBox* lbRNucl;
    QPushButton* sbUp;
    QPushButton* sbDown;
    QPushButton* bbDel;
    QPushButton* bbOK;
    QPushButton* bbCancel;
    QMenu* pmRNuclList;
};

// Runs the dialog on a source panel: the chosen names in order, nothing when cancelled.
std::optional<std::vector<std::string>> ExecAddRNuclides(TQSRNXPanel& panel, QWidget* owner);

} // namespace kam
