/*
 * Builds a modal dialog in which the user collects radionuclide index records into a result list,
 * picking them from a flat candidate list or from a tree grouped by element. Both sources are
 * filled once from the panel's filter. Every list and tree item carries a pointer to its record
 * under NodeRole, and Result and ExecAddRNuclides read the records back through that pointer. One
 * comparer, chosen through the shared context menu, orders both flat lists. SortList reapplies it
 * after each add and each change of sort. UpdateButtons keeps the buttons in step with the active
 * page and the size of the result list.
 */
#include "AddRNuclidesForm.h"

#include "ColumnsListBox.h"
#include "QSRNXPanel.h"
#include "nuclides/RNXindex.h"
#include "nuclides/RNXnode.h"

#include <QActionGroup>
#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace kam {
namespace {

// Each item stores its record's address as a quintptr under this role. Items never own the record;
// they only point at it.
constexpr int NodeRole = Qt::UserRole;

struct SortItem {
    const char* Caption;
    TQSRNXSortType Type;
};
// The blanks put the last two under the first one's words.
constexpr SortItem SortItems[] = {
    {"Sort by: ABC", TQSRNXSortType::stxABC},
    {"              periodictable", TQSRNXSortType::stxPeriodicTable},
    {"              atomic mass", TQSRNXSortType::stxAMass},
};
// Tag 1 (periodic table) starts out checked. This matches CompareRNuclide's initial
// CompareRNXByElement and FRNListSortType's default of stxPeriodicTable.
constexpr int StartSortTag = 1;

// Maps a menu tag to its comparer: 0 sorts by name (the "ABC" item) and 2 by atomic mass. Tag 1,
// and any other tag, falls back to sorting by element.
RNXComparer ComparerOfTag(int tag) {
    switch (tag) {
    case 0:
        return CompareRNXByName;
    case 2:
        return CompareRNXByAMass;
    default:
        return CompareRNXByElement;
    }
}

// This overload and the next turn the stored quintptr back into the record pointer. An item that
// was given no NodeRole data yields null.
const TRNXnode* NodeOf(const QListWidgetItem* item) {
    return reinterpret_cast<const TRNXnode*>(item->data(NodeRole).value<quintptr>());
}
const TRNXnode* NodeOf(const QTreeWidgetItem* item) {
    return reinterpret_cast<const TRNXnode*>(item->data(0, NodeRole).value<quintptr>());
}
QVariant NodeData(const TRNXnode* node) {
    return QVariant::fromValue(reinterpret_cast<quintptr>(node));
}

// The candidates on the colour of their element's group, the selection on the highlight.
class CandidateDelegate : public QStyledItemDelegate {
public:
    CandidateDelegate(TQSRNXPanel& panel, QObject* parent)
        : QStyledItemDelegate(parent), FPanel(panel) {}

    // A selected row is filled with the highlight colour and drawn with highlighted text. An
    // unselected row takes the colour the panel's element groups give the record's element, or the
    // base colour when the row carries no record.
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        const QPalette& palette = option.palette;
        const bool selected = option.state & QStyle::State_Selected;
        const auto* node =
            reinterpret_cast<const TRNXnode*>(index.data(NodeRole).value<quintptr>());
        QColor back = palette.color(QPalette::Highlight);
        if (!selected)
            back = node ? ColorFromBGR(FPanel.ElementGroups().GetElementColor(node->Element))
                        : palette.color(QPalette::Base);
        painter->fillRect(option.rect, back);
        painter->setPen(palette.color(selected ? QPalette::HighlightedText : QPalette::ButtonText));
        // The text is inset by 1 pixel from the left edge so it does not touch the coloured fill's
        // border.
        painter->drawText(option.rect.adjusted(1, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter,
                          index.data(Qt::DisplayRole).toString());
    }

private:
    TQSRNXPanel& FPanel;
};

} // namespace

// The candidate list is laid out in 5 columns and the result list in 3. CompareRNuclide starts as
// CompareRNXByElement, which matches StartSortTag.
TAddRNuclidesForm::TAddRNuclidesForm(QWidget* owner, TQSRNXPanel& ApRNuclide)
    : QDialog(owner), F_pRNuclide(ApRNuclide), CompareRNuclide(CompareRNXByElement),
      pcRNuclides(new QTabWidget), tvElements(new QTreeWidget),
      lbAllRNuclides(new TColumnsListBox(5)), lSelected(new QLabel),
      bAdd(new QPushButton(QStringLiteral("<"))), bAddAll(new QPushButton(QStringLiteral("<<"))),
      lbRNucl(new TColumnsListBox(3)), sbUp(new QPushButton(QStringLiteral("Move up"))),
      sbDown(new QPushButton(QStringLiteral("Move down"))),
      bbDel(new QPushButton(QStringLiteral("Remove selected radionuclides"))),
      bbOK(new QPushButton(QStringLiteral("OK"))),
      bbCancel(new QPushButton(QStringLiteral("Cancel"))), pmRNuclList(new QMenu(this)) {
    setObjectName(QStringLiteral("AddRNuclidesForm"));
    setWindowTitle(QStringLiteral("Add radionuclides"));
    setProperty("helpTopic", HelpTopic);
    setModal(true);
    resize(760, 460);

    pcRNuclides->setObjectName(QStringLiteral("pcRNuclides"));
    pcRNuclides->addTab(BuildElementsPage(), QStringLiteral("Elements"));
    pcRNuclides->addTab(BuildRadionuclidesPage(), QStringLiteral("Radionuclides"));
    // Index 0 is the Elements page and index 1 the Radionuclides page. AddSelected and
    // UpdateButtons test these same indices, so the dialog opens on the flat list.
    pcRNuclides->setCurrentIndex(1);
    // Switching pages rechecks the buttons, because "<<" is enabled only on the Radionuclides
    // page.
    connect(pcRNuclides, &QTabWidget::currentChanged, this, [this] { UpdateButtons(); });

    bAdd->setObjectName(QStringLiteral("bAdd"));
    bAdd->setToolTip(QStringLiteral("Add selected radionuclides to the list"));
    bAddAll->setObjectName(QStringLiteral("bAddAll"));
    bAddAll->setToolTip(QStringLiteral("Add all radionuclides to the list"));
    for (QPushButton* button : {bAdd, bAddAll})
        button->setFixedWidth(40);
    connect(bAdd, &QPushButton::clicked, this, &TAddRNuclidesForm::AddSelected);
    connect(bAddAll, &QPushButton::clicked, this, &TAddRNuclidesForm::AddAll);
    auto* middle = new QVBoxLayout;
    middle->addStretch();
    middle->addWidget(bAdd);
    middle->addWidget(bAddAll);
    middle->addStretch();

    auto* lists = new QHBoxLayout;
    // The result side and the pages share the width 2 to 3, with the add buttons between them.
    lists->addWidget(BuildResultSide(), 2);
    lists->addLayout(middle);
    lists->addWidget(pcRNuclides, 3);

    bbOK->setObjectName(QStringLiteral("bbOK"));
    bbCancel->setObjectName(QStringLiteral("bbCancel"));
    bbOK->setDefault(true);
    connect(bbOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(bbCancel, &QPushButton::clicked, this, &QDialog::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(bbOK);
    buttons->addWidget(bbCancel);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(lists, 1);
    layout->addLayout(buttons);

    // This must run after both pages and the result side are built, since each step uses their
    // widgets. UpdateButtons comes last so it sees the filled lists.
    BuildSortMenu();
    FillLists();
    UpdateButtons();
}

// The tree allows a single selection, so AddSelected only ever reads its first selected item. It
// can only be dragged from; a drop on the result list triggers the add.
QWidget* TAddRNuclidesForm::BuildElementsPage() {
    tvElements->setObjectName(QStringLiteral("tvElements"));
    tvElements->setHeaderHidden(true);
    tvElements->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tvElements->setSelectionMode(QAbstractItemView::SingleSelection);
    tvElements->setDragEnabled(true);
    tvElements->setDragDropMode(QAbstractItemView::DragOnly);
    connect(tvElements, &QTreeWidget::itemDoubleClicked, this, [this] { AddSelected(); });
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("tsElements"));
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(tvElements);
    return page;
}

QWidget* TAddRNuclidesForm::BuildRadionuclidesPage() {
    lbAllRNuclides->setObjectName(QStringLiteral("lbAllRNuclides"));
    // The list becomes the delegate's parent, so the list owns and deletes it.
    lbAllRNuclides->setItemDelegate(new CandidateDelegate(F_pRNuclide, lbAllRNuclides));
    lbAllRNuclides->setDragEnabled(true);
    lbAllRNuclides->setDragDropMode(QAbstractItemView::DragOnly);
    lbAllRNuclides->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(lbAllRNuclides, &QListWidget::itemSelectionChanged, this,
            &TAddRNuclidesForm::UpdateSelectedLabel);
    connect(lbAllRNuclides, &QListWidget::itemDoubleClicked, this, [this] { AddSelected(); });
    lSelected->setObjectName(QStringLiteral("lSelected"));
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("tsRNuclides"));
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(lSelected);
    layout->addWidget(lbAllRNuclides, 1);
    return page;
}

QWidget* TAddRNuclidesForm::BuildResultSide() {
    lbRNucl->setObjectName(QStringLiteral("lbRNucl"));
    lbRNucl->setContextMenuPolicy(Qt::CustomContextMenu);
    lbRNucl->setAcceptDrops(true);
    lbRNucl->setDragDropMode(QAbstractItemView::DropOnly);
    // The result list takes drops from the candidate list and the element tree only. Anything
    // else, including a drag from the result list itself, is refused.
    lbRNucl->AcceptsDropFrom = [this](QObject* source) {
        return source == lbAllRNuclides || source == tvElements;
    };
    // The dragged data is not read. A drop adds whatever AddSelected takes from the active page,
    // which is the current selection.
    lbRNucl->OnDropFrom = [this](QObject*) { AddSelected(); };
    connect(lbRNucl, &QListWidget::itemSelectionChanged, this, &TAddRNuclidesForm::UpdateButtons);
    sbUp->setObjectName(QStringLiteral("sbUp"));
    sbDown->setObjectName(QStringLiteral("sbDown"));
    bbDel->setObjectName(QStringLiteral("bbDel"));
    connect(sbUp, &QPushButton::clicked, this, &TAddRNuclidesForm::MoveUp);
    connect(sbDown, &QPushButton::clicked, this, &TAddRNuclidesForm::MoveDown);
    connect(bbDel, &QPushButton::clicked, this, &TAddRNuclidesForm::RemoveSelected);
    auto* side = new QWidget;
    auto* layout = new QVBoxLayout(side);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new QLabel(QStringLiteral("Radionuclides to add")));
    layout->addWidget(lbRNucl, 1);
    auto* row = new QHBoxLayout;
    row->addWidget(sbUp);
    row->addWidget(sbDown);
    row->addStretch();
    layout->addLayout(row);
    layout->addWidget(bbDel);
    return side;
}

// The three sort items form an exclusive group, so at most one is checked. Each item stores its
// tag as data, and SetSortTag later uses that tag to recheck the items.
void TAddRNuclidesForm::BuildSortMenu() {
    pmRNuclList->setObjectName(QStringLiteral("pmRNuclList"));
    auto* group = new QActionGroup(pmRNuclList);
    group->setExclusive(true);
    for (int tag = 0; tag < static_cast<int>(std::size(SortItems)); ++tag) {
        QAction* item = pmRNuclList->addAction(QString::fromUtf8(SortItems[tag].Caption));
        item->setCheckable(true);
        item->setChecked(tag == StartSortTag);
        item->setData(tag);
        group->addAction(item);
        // The tag is captured by value, so each item calls SetSortTag with its own index.
        connect(item, &QAction::triggered, this, [this, tag] { SetSortTag(tag); });
    }
    // Both flat lists pop up the same menu. The click position, given in viewport coordinates, is
    // mapped to the screen so the menu opens under the cursor.
    for (QListWidget* list :
         {static_cast<QListWidget*>(lbAllRNuclides), static_cast<QListWidget*>(lbRNucl)})
        connect(list, &QWidget::customContextMenuRequested, this,
                [this, list](QPoint at) { pmRNuclList->popup(list->viewport()->mapToGlobal(at)); });
}

QListWidget* TAddRNuclidesForm::Candidates() const {
    return lbAllRNuclides;
}

QListWidget* TAddRNuclidesForm::ResultList() const {
    return lbRNucl;
}

// The panel's CreateHandle is called before its filter's lists are read. The candidates are the
// full radionuclide list, each entry's name as the text and its record as the data. They are
// sorted with the current comparer, and the first one is selected so "<" has something to add.
void TAddRNuclidesForm::FillLists() {
    F_pRNuclide.CreateHandle();
    for (const TRNXNameList::Entry& entry : F_pRNuclide.Filter().FullRNXList().Entries()) {
        auto* item = new QListWidgetItem(QString::fromStdString(entry.Name), lbAllRNuclides);
        item->setData(NodeRole, NodeData(entry.Record));
    }
    SortList(*lbAllRNuclides);
    if (lbAllRNuclides->count() > 0)
        lbAllRNuclides->item(0)->setSelected(true);
    FillTree();
}

// Adds one root per element, in ordinal order, skipping elements outside the filter's full element
// set. Under each root go that element's records from the index, limited to those in the full
// radionuclide list.
void TAddRNuclidesForm::FillTree() {
    const TQSRNXFilter& filter = F_pRNuclide.Filter();
    const TRNXindex& index = filter.Index();
    for (int ordinal = 0; ordinal < ElementCount; ++ordinal) {
        const TRNXElement element = ElementFromOrdinal(ordinal);
        if (!filter.FullElementSet().Contains(element))
            continue;
        const std::string symbol(ElementSymbol(element, TQSLanguage::l_English));
        // The symbol is padded to line the names up: a one-letter symbol gets three blanks and a
        // two-letter one two. For example, "H" becomes "H   Hydrogen" and "He" becomes "He
        // Helium".
        const std::string text = symbol + (symbol.size() == 1 ? "   " : "  ") +
                                 std::string(ElementName(element, TQSLanguage::l_English));
        auto* root = new QTreeWidgetItem(tvElements, {QString::fromStdString(text)});
        const TRNXindex::ElementRange& range = index.ElementRanges(element);
        // The element's records lie in one contiguous block of the index, from First to First +
        // Count - 1.
        for (int i = range.First; i < range.First + range.Count; ++i) {
            const TRNXnode& node = index.Record(i);
            if (!filter.InFullRNXList(node))
                continue;
            // Before the first child that is not less than the new one.
            int at = 0;
            while (at < root->childCount() &&
                   CompareRNXInElement(*NodeOf(root->child(at)), node) < 0)
                ++at;
            // A child shows only the atomic mass. The element symbol comes from its root, which
            // AddSelected relies on when it builds names.
            auto* child = new QTreeWidgetItem({QString::fromStdString(node.AMass.str())});
            child->setData(0, NodeRole, NodeData(&node));
            root->insertChild(at, child);
        }
    }
}

// The selected texts stay selected, the current one current.
void TAddRNuclidesForm::SortList(QListWidget& list) {
    // An empty or one-item list is already in order.
    if (list.count() < 2)
        return;
    // Each item's text, record, selection and currency are copied out, because clear() deletes the
    // items themselves.
    struct Entry {
        QString Text;
        const TRNXnode* Node;
        bool Selected;
        bool Current;
    };
    std::vector<Entry> entries;
    for (int i = 0; i < list.count(); ++i) {
        const QListWidgetItem* item = list.item(i);
        entries.push_back(
            {item->text(), NodeOf(item), item->isSelected(), item == list.currentItem()});
    }
    // The sort is stable, so records the comparer ranks equal keep their order. Two copies of the
    // same radionuclide in the result list therefore stay as they were.
    std::stable_sort(entries.begin(), entries.end(), [this](const Entry& a, const Entry& b) {
        return CompareRNuclide(*a.Node, *b.Node) < 0;
    });
    // Blocking the list's own signals stops clear() and the refill from firing
    // itemSelectionChanged once per item. That signal would otherwise rerun UpdateSelectedLabel or
    // UpdateButtons midway.
    const QSignalBlocker block(&list);
    list.clear();
    for (const Entry& entry : entries) {
        auto* item = new QListWidgetItem(entry.Text, &list);
        item->setData(NodeRole, NodeData(entry.Node));
        // NoUpdate makes the item current without touching the selection. The entry's own selected
        // flag is then restored on the next line.
        if (entry.Current)
            list.setCurrentItem(item, QItemSelectionModel::NoUpdate);
        item->setSelected(entry.Selected);
    }
}

// No check for duplicates is made, so adding the same record twice gives two rows.
void TAddRNuclidesForm::AppendResult(const std::string& name, const TRNXnode* node) {
    auto* item = new QListWidgetItem(QString::fromStdString(name), lbRNucl);
    item->setData(NodeRole, NodeData(node));
}

void TAddRNuclidesForm::AddSelected() {
    // On the Elements page, a selected mass adds its one record. A selected element adds every
    // mass under it.
    if (pcRNuclides->currentIndex() == 0) {
        const QList<QTreeWidgetItem*> selected = tvElements->selectedItems();
        if (!selected.isEmpty()) {
            const QTreeWidgetItem* item = selected.front();
            if (item->parent()) {
                AppendResult(NodeOf(item)->RNXname.str(), NodeOf(item));
            } else {
                // The symbol is the root text up to its first blank, and it is joined to each
                // child's mass with a hyphen. For example, root "Co  Cobalt" with child "60" gives
                // "Co-60".
                const QString symbol = item->text(0).section(QLatin1Char(' '), 0, 0);
                for (int i = 0; i < item->childCount(); ++i)
                    AppendResult(
                        (symbol + QLatin1Char('-') + item->child(i)->text(0)).toStdString(),
                        NodeOf(item->child(i)));
            }
        }
    } else {
        // On the Radionuclides page, every selected candidate is added in the candidate list's
        // order, keeping its own text.
        for (int i = 0; i < lbAllRNuclides->count(); ++i)
            if (lbAllRNuclides->item(i)->isSelected())
                AppendResult(lbAllRNuclides->item(i)->text().toStdString(),
                             NodeOf(lbAllRNuclides->item(i)));
    }
    // This re-sorts the whole result list, so an order set with Move up or Move down gives way to
    // the comparer's order.
    SortList(*lbRNucl);
    UpdateButtons();
}

void TAddRNuclidesForm::AddAll() {
    // Selects every candidate, re-sorts both lists and refreshes the count label. AddSelected then
    // appends them all. "<<" is enabled only on page 1, where AddSelected reads the candidate
    // list.
    lbAllRNuclides->selectAll();
    SortList(*lbAllRNuclides);
    SortList(*lbRNucl);
    UpdateSelectedLabel();
    AddSelected();
}

void TAddRNuclidesForm::RemoveSelected() {
    const QList<QListWidgetItem*> selected = lbRNucl->selectedItems();
    // With several rows selected, all of them are deleted. Otherwise only the current row goes,
    // and the selection moves on to the row that takes its place.
    if (selected.size() > 1) {
        qDeleteAll(selected);
    } else if (QListWidgetItem* current = lbRNucl->currentItem()) {
        const int row = lbRNucl->row(current);
        delete current;
        if (lbRNucl->count() > 0) {
            lbRNucl->clearSelection();
            // The same row index is reused, or the last row when the removed row was last. For
            // example, removing row 4 of 5 rows selects the new row 3.
            QListWidgetItem* next = lbRNucl->item(std::min(row, lbRNucl->count() - 1));
            lbRNucl->setCurrentItem(next);
            next->setSelected(true);
        }
    }
    UpdateButtons();
}

// Selected items one place up (step -1) or down (+1), unless one of them is already at that
// end; scanning from that end.
void TAddRNuclidesForm::MoveSelected(int step) {
    // Nothing moves with fewer than two rows, or when the end row in the direction of travel is
    // selected. That check also keeps row + step inside 0 to count - 1.
    const int count = lbRNucl->count();
    const int end = step < 0 ? 0 : count - 1;
    if (count < 2 || lbRNucl->item(end)->isSelected())
        return;
    const QSignalBlocker block(lbRNucl);
    QListWidgetItem* current = lbRNucl->currentItem();
    for (int k = 0; k < count; ++k) {
        // The scan runs from the end the items move towards, so no moved item is met again. For
        // example, rows A,B,C,D with B and C selected and step -1: B goes to row 0 giving B,A,C,D,
        // then C goes to row 1 giving B,C,A,D.
        const int row = step < 0 ? k : count - 1 - k;
        if (!lbRNucl->item(row)->isSelected())
            continue;
        QListWidgetItem* item = lbRNucl->takeItem(row);
        // takeItem drops the item's selection, so it is set again after reinsertion.
        lbRNucl->insertItem(row + step, item);
        item->setSelected(true);
    }
    // The current item is restored without changing the selection, since the moves may have
    // shifted it.
    if (current)
        lbRNucl->setCurrentItem(current, QItemSelectionModel::NoUpdate);
    UpdateButtons();
}

void TAddRNuclidesForm::MoveUp() {
    MoveSelected(-1);
}

void TAddRNuclidesForm::MoveDown() {
    MoveSelected(1);
}

void TAddRNuclidesForm::SetSortTag(int tag) {
    // The stored sort type is clamped to a valid SortItems index. The comparer for an unknown tag
    // still falls back to sorting by element.
    FRNListSortType = SortItems[std::clamp(tag, 0, 2)].Type;
    CompareRNuclide = ComparerOfTag(tag);
    for (QAction* item : pmRNuclList->actions())
        item->setChecked(item->data().toInt() == tag);
    // Both lists are re-sorted, so the result list follows the new order too.
    SortList(*lbAllRNuclides);
    SortList(*lbRNucl);
}

void TAddRNuclidesForm::UpdateSelectedLabel() {
    const auto count = lbAllRNuclides->selectedItems().size();
    // The count is shown only for two or more selected candidates; for example, 3 gives "Selected
    // radionuclides - 3". With fewer the label is empty.
    lSelected->setText(count >= 2 ? QStringLiteral("Selected radionuclides - %1").arg(count)
                                  : QString());
}

void TAddRNuclidesForm::UpdateButtons() {
    // "<<" is enabled only on the Radionuclides page. OK needs at least one result, and the move
    // buttons need at least two.
    bAddAll->setEnabled(pcRNuclides->currentIndex() == 1);
    bbOK->setEnabled(lbRNucl->count() > 0);
    sbUp->setEnabled(lbRNucl->count() >= 2);
    sbDown->setEnabled(lbRNucl->count() >= 2);
}

// Records come back in the result list's row order, duplicates included.
std::vector<const TRNXnode*> TAddRNuclidesForm::Result() const {
    std::vector<const TRNXnode*> nodes;
    for (int i = 0; i < lbRNucl->count(); ++i)
        nodes.push_back(NodeOf(lbRNucl->item(i)));
    return nodes;
}

// The form lives on the stack for the modal run. The names come from each record's RNXname, not
// from the list texts. An empty vector means OK was pressed with nothing chosen, while nullopt
// means cancel.
std::optional<std::vector<std::string>> ExecAddRNuclides(TQSRNXPanel& panel, QWidget* owner) {
    TAddRNuclidesForm form(owner, panel);
    if (form.exec() != QDialog::Accepted)
        return std::nullopt;
    std::vector<std::string> names;
    for (const TRNXnode* node : form.Result())
        names.push_back(node->RNXname.str());
    return names;
}

} // namespace kam
