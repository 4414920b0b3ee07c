#pragma once

#include "nuclides/RNXFilter.h"

#include <QDialog>
#include <QListWidget>

class QCheckBox;
class QTabWidget;
class QPushButton;

namespace kam {

// A list of the filter dialog: several columns, multiple selection, and drops accepted only
// from its partner list.
class TQSRNXFilterListBox : public QListWidget {
    Q_OBJECT
public:
    TQSRNXFilterListBox(int columns, QWidget* parent = nullptr);
    void SetPartner(TQSRNXFilterListBox* partner) { FPartner = partner; }
    int Columns() const { return FColumns; }
    // Only the partner's items may be dropped here.
    bool AcceptsDropFrom(const QObject* source) const { return FPartner && source == FPartner; }

signals:
    // Items of the partner were dropped here.
    void DroppedFromPartner();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    int FColumns;
    TQSRNXFilterListBox* FPartner = nullptr;
};

// The filter dialog: an element page and a radionuclide page, each with a check box and two
// lists (chosen on the left, the others on the right) with buttons that move items across.
class TQSRNXFilterForm : public QDialog {
    Q_OBJECT
public:
    TQSRNXFilterForm(const TQSRNXFilter& filter, bool showElemPage, bool showRNuclPage,
                     QWidget* parent = nullptr);

    // What OK hands to the filter.
    TQSRNXFilterEdit Edit() const;

    QTabWidget* Pages() const { return FPages; }
    QCheckBox* UseElementFilterBox() const { return FUseElements; }
    QCheckBox* UseRNXFilterBox() const { return FUseNames; }
    TQSRNXFilterListBox* ElementsIn() const { return FElementsIn; }
    TQSRNXFilterListBox* ElementsOut() const { return FElementsOut; }
    TQSRNXFilterListBox* NamesIn() const { return FNamesIn; }
    TQSRNXFilterListBox* NamesOut() const { return FNamesOut; }
    // The move buttons of the page shown: "<", "<<", ">", ">>".
    QPushButton* MoveButton(const QString& caption) const;

private:
    QWidget* BuildPage(QCheckBox*& check, const char* checkCaption, TQSRNXFilterListBox*& in,
                       TQSRNXFilterListBox*& out, int inColumns, int outColumns, bool elements);
    void Move(TQSRNXFilterListBox* from, TQSRNXFilterListBox* to, bool all);
    void SortByAtomicNumber(TQSRNXFilterListBox* list);
    bool ElementPageShown() const;

    const TQSRNXFilter& FFilter;
    bool FShowElemPage;
    bool FShowRNuclPage;
    QTabWidget* FPages = nullptr;
    QCheckBox* FUseElements = nullptr;
    QCheckBox* FUseNames = nullptr;
    TQSRNXFilterListBox* FElementsIn = nullptr;
    TQSRNXFilterListBox* FElementsOut = nullptr;
    TQSRNXFilterListBox* FNamesIn = nullptr;
    TQSRNXFilterListBox* FNamesOut = nullptr;
    QWidget* FElementPage = nullptr;
    QWidget* FNamesPage = nullptr;
};

// Shows the filter dialog with the pages asked for and, on OK, applies it to the filter
// (which then raises OnChange). True when the dialog was confirmed.
bool EditDlg(TQSRNXFilter& filter, bool ShowElemPage, bool ShowRNuclPage,
             QWidget* parent = nullptr);

} // namespace kam
