#include "QSRNXFilterForm.h"

#include "QSRNXPanelTexts.h"
#include "nuclides/RNXnode.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QDragEnterEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace kam {
namespace {

constexpr int ElementRole = Qt::UserRole;
const char* const MoveCaptions[] = {"<", "<<", ">", ">>"};

// The focused item in bold navy on a raised light grey background.
class FocusedItemDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        if (!(option.state & QStyle::State_HasFocus)) {
            QStyledItemDelegate::paint(painter, option, index);
            return;
        }
        painter->save();
        const QRect rect = option.rect;
        painter->fillRect(rect, QColor(0xE0, 0xE0, 0xE0));
        painter->setPen(Qt::white);
        painter->drawLine(rect.topLeft(), rect.topRight());
        painter->drawLine(rect.topLeft(), rect.bottomLeft());
        painter->setPen(option.palette.color(QPalette::Dark));
        painter->drawLine(rect.bottomLeft(), rect.bottomRight());
        painter->drawLine(rect.topRight(), rect.bottomRight());
        QFont bold = option.font;
        bold.setBold(true);
        painter->setFont(bold);
        painter->setPen(QColor(Qt::darkBlue));
        painter->drawText(rect.adjusted(3, 0, -2, 0), Qt::AlignLeft | Qt::AlignVCenter,
                          index.data().toString());
        painter->restore();
    }
};

} // namespace

TQSRNXFilterListBox::TQSRNXFilterListBox(int columns, QWidget* parent)
    : QListWidget(parent), FColumns(columns) {
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setFlow(QListView::TopToBottom);
    setWrapping(true);
    setResizeMode(QListView::Adjust);
    setUniformItemSizes(true);
    setDragEnabled(true);
    setAcceptDrops(true);
    setDragDropMode(QAbstractItemView::DragDrop);
    setDefaultDropAction(Qt::MoveAction);
    setItemDelegate(new FocusedItemDelegate(this));
}

void TQSRNXFilterListBox::resizeEvent(QResizeEvent* event) {
    QListWidget::resizeEvent(event);
    const int width = std::max(viewport()->width() / std::max(FColumns, 1), 16);
    setGridSize(QSize(width, fontMetrics().height() + 4));
}

void TQSRNXFilterListBox::dragEnterEvent(QDragEnterEvent* event) {
    if (AcceptsDropFrom(event->source()))
        event->acceptProposedAction();
    else
        event->ignore();
}

void TQSRNXFilterListBox::dragMoveEvent(QDragMoveEvent* event) {
    if (AcceptsDropFrom(event->source()))
        event->acceptProposedAction();
    else
        event->ignore();
}

void TQSRNXFilterListBox::dropEvent(QDropEvent* event) {
    if (!AcceptsDropFrom(event->source())) {
        event->ignore();
        return;
    }
    // The form moves the partner's selected items; the default drop would copy them.
    event->setDropAction(Qt::IgnoreAction);
    event->accept();
    emit DroppedFromPartner();
}

TQSRNXFilterForm::TQSRNXFilterForm(const TQSRNXFilter& filter, bool showElemPage,
                                   bool showRNuclPage, QWidget* parent)
    : QDialog(parent), FFilter(filter), FShowElemPage(showElemPage), FShowRNuclPage(showRNuclPage) {
    setWindowTitle(QString::fromUtf8(FilterDialogCaption));
    setWindowFlags(Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    resize(452, 373);
    FPages = new QTabWidget(this);
    FPages->setStyleSheet(QStringLiteral("QTabBar::tab { min-width: 100px; }"));
    FElementPage =
        BuildPage(FUseElements, UseElementFilterCaption, FElementsIn, FElementsOut, 7, 6, true);
    FNamesPage = BuildPage(FUseNames, UseRNXFilterCaption, FNamesIn, FNamesOut, 3, 3, false);
    if (showElemPage)
        FPages->addTab(FElementPage, QString::fromUtf8(ElementsPageCaption));
    else
        FElementPage->hide();
    if (showRNuclPage)
        FPages->addTab(FNamesPage, QString::fromUtf8(RadionuclidesPageCaption));
    else
        FNamesPage->hide();

    FUseElements->setChecked(filter.UseElementFilter());
    for (int ordinal = 0; ordinal < SelectableElementCount; ++ordinal) {
        const TRNXElement element = static_cast<TRNXElement>(ordinal);
        auto* item = new QListWidgetItem(FromUtf8(ElementSymbol(element)));
        item->setData(ElementRole, ordinal);
        (filter.ElementSet().Contains(element) ? FElementsIn : FElementsOut)->addItem(item);
    }
    FUseNames->setChecked(filter.UseRNXFilter());
    for (const std::string& name : filter.RNXList().Names())
        FNamesIn->addItem(QString::fromStdString(name));
    for (const std::string& name : filter.CandidateNames())
        if (filter.RNXList().IndexOf(name) < 0)
            FNamesOut->addItem(QString::fromStdString(name));
    FNamesIn->sortItems();
    FNamesOut->sortItems();

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(FPages);
    layout->addWidget(buttons);
    if (const QScreen* screen = QApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

QWidget* TQSRNXFilterForm::BuildPage(QCheckBox*& check, const char* checkCaption,
                                     TQSRNXFilterListBox*& in, TQSRNXFilterListBox*& out,
                                     int inColumns, int outColumns, bool elements) {
    auto* page = new QWidget(this);
    check = new QCheckBox(QString::fromUtf8(checkCaption), page);
    in = new TQSRNXFilterListBox(inColumns, page);
    out = new TQSRNXFilterListBox(outColumns, page);
    in->SetPartner(out);
    out->SetPartner(in);
    auto* moves = new QVBoxLayout;
    moves->addStretch();
    for (const char* caption : MoveCaptions) {
        auto* button = new QPushButton(QString::fromLatin1(caption), page);
        button->setObjectName(QString::fromLatin1(caption));
        button->setFixedWidth(32);
        moves->addWidget(button);
        const QString text = QString::fromLatin1(caption);
        const bool toLeft = text.startsWith('<');
        const bool all = text.size() == 2;
        connect(button, &QPushButton::clicked, this,
                [this, in, out, toLeft, all] { Move(toLeft ? out : in, toLeft ? in : out, all); });
    }
    moves->addStretch();
    connect(in, &TQSRNXFilterListBox::DroppedFromPartner, this,
            [this, in, out] { Move(out, in, false); });
    connect(out, &TQSRNXFilterListBox::DroppedFromPartner, this,
            [this, in, out] { Move(in, out, false); });
    auto* lists = new QHBoxLayout;
    lists->addWidget(in, elements ? 7 : 1);
    lists->addLayout(moves);
    lists->addWidget(out, elements ? 6 : 1);
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(check);
    layout->addLayout(lists);
    return page;
}

QPushButton* TQSRNXFilterForm::MoveButton(const QString& caption) const {
    QWidget* page = FPages->currentWidget();
    return page ? page->findChild<QPushButton*>(caption) : nullptr;
}

bool TQSRNXFilterForm::ElementPageShown() const {
    return FPages->currentWidget() == FElementPage;
}

void TQSRNXFilterForm::Move(TQSRNXFilterListBox* from, TQSRNXFilterListBox* to, bool all) {
    std::vector<int> rows;
    for (int row = 0; row < from->count(); ++row) {
        if (all || from->item(row)->isSelected())
            rows.push_back(row);
    }
    to->clearSelection();
    for (auto row = rows.rbegin(); row != rows.rend(); ++row) {
        QListWidgetItem* item = from->takeItem(*row);
        to->addItem(item);
        item->setSelected(true);
    }
    if (from == FElementsIn || from == FElementsOut) {
        SortByAtomicNumber(FElementsIn);
        SortByAtomicNumber(FElementsOut);
    } else {
        FNamesIn->sortItems();
        FNamesOut->sortItems();
    }
}

void TQSRNXFilterForm::SortByAtomicNumber(TQSRNXFilterListBox* list) {
    std::vector<QListWidgetItem*> items;
    while (list->count() > 0)
        items.push_back(list->takeItem(0));
    std::sort(items.begin(), items.end(), [](QListWidgetItem* a, QListWidgetItem* b) {
        return a->data(ElementRole).toInt() < b->data(ElementRole).toInt();
    });
    for (QListWidgetItem* item : items)
        list->addItem(item);
}

TQSRNXFilterEdit TQSRNXFilterForm::Edit() const {
    TQSRNXFilterEdit edit;
    if (FShowElemPage) {
        TRNXElementSet set;
        for (int row = 0; row < FElementsIn->count(); ++row)
            set.Include(ElementFromOrdinal(FElementsIn->item(row)->data(ElementRole).toInt()));
        edit.Elements = TQSRNXFilterEdit::ElementPage{FUseElements->isChecked(), set};
    }
    if (FShowRNuclPage) {
        std::vector<std::string> names;
        for (int row = 0; row < FNamesIn->count(); ++row)
            names.push_back(FNamesIn->item(row)->text().toStdString());
        edit.Radionuclides = TQSRNXFilterEdit::RNXPage{FUseNames->isChecked(), names};
    }
    return edit;
}

bool EditDlg(TQSRNXFilter& filter, bool ShowElemPage, bool ShowRNuclPage, QWidget* parent) {
    TQSRNXFilterForm form(filter, ShowElemPage, ShowRNuclPage, parent);
    if (form.exec() != QDialog::Accepted)
        return false;
    filter.ApplyEdit(form.Edit());
    return true;
}

} // namespace kam
