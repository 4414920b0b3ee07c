// Renders the selector's parts into one picture for looking at: the panel in both choice
// types, the element list dropped down, the periodic-table popup with a current and a
// highlighted cell, and the filter dialog. Usage: selector_gallery [out.png]
#include "QSRNXElementPopupMenu.h"
#include "QSRNXFilterForm.h"
#include "QSRNXPanel.h"
#include "SelectorFixtures.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QPainter>

using namespace kam;

namespace {

// Pending layout and paint events run first, so the grab shows the state set just before it.
QPixmap Grab(QWidget* widget) {
    QApplication::processEvents();
    return widget->grab();
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const QString out = argc > 1 ? QString::fromLocal8Bit(argv[1]) : "selector-gallery.png";
    TRNXindex index;
    index.ReadRecords(testing_fixtures::IndexBytes(testing_fixtures::SelectorNodes()));

    TQSRNXPanel independent(index);
    independent.show();
    independent.SetRNXname("Tc-99m");
    TQSRNXPanel fullList(index);
    fullList.show();
    fullList.SetChoiceType(TQSRNXChoiceType::ctFullList);
    fullList.SetRNXname("Xe-133m");
    // Two names are set in turn, so the full list holds a history of two, with Cs-137 last.
    fullList.SetRNXname("Cs-137");

    // The element list dropped down: the box and its list drawn one below the other.
    independent.ElementBox()->showPopup();
    // The dropped-down list sits in its own top-level window, so that window is grabbed instead of
    // the view, and the list is closed before the next picture.
    QWidget* list = independent.ElementBox()->view()->window();
    const QPixmap listPicture = Grab(list);
    independent.ElementBox()->hidePopup();

    TQSRNXElementPopupMenu popup(&index);
    TQSRNXElementFilter filter;
    filter.EnableElementType = TQSRNXEnableElementType::eeElementsInRNXBase;
    popup.SetElementFilter(filter);
    popup.SetCurrentElement(TRNXElement::_Tc);
    popup.Popup(QPoint(400, 300));
    popup.SetHighlightedElement(TRNXElement::_Cs);
    const QPixmap popupPicture = Grab(&popup);
    QPixmap hintPicture;
    // HintWindow can return null. Then hintPicture stays null and is not drawn, and its zero
    // height puts the table at y 32.
    if (QLabel* hint = popup.HintWindow())
        hintPicture = Grab(hint);
    popup.hide();

    TQSRNXFilterForm form(independent.Filter(), true, true);
    form.show();
    const QPixmap formPicture = Grab(&form);

    const QPixmap pictures[] = {Grab(&independent), Grab(&fullList), listPicture, popupPicture,
                                formPicture};
    QImage sheet(920, 560, QImage::Format_RGB32);
    sheet.fill(QColor(0xE8, 0xE8, 0xE8));
    QPainter painter(&sheet);
    painter.drawText(10, 18, "Element and mass (Tc-99m)");
    painter.drawPixmap(10, 24, pictures[0]);
    painter.drawText(10, 82, "Full list (Cs-137, history of two)");
    painter.drawPixmap(10, 88, pictures[1]);
    painter.drawText(10, 146, "Element list dropped down");
    // The top-left 129 by 38 of the element-and-mass panel stands for the closed box, and its list
    // is drawn 8 px in and 36 px down beneath it.
    painter.drawPixmap(10, 152, pictures[0].copy(0, 0, 129, 38));
    painter.drawPixmap(18, 152 + 36, pictures[2]);
    painter.drawText(250, 18, "Periodic table: current Tc, highlighted Cs");
    // The hint is centred over the Cs cell by shifting the cell's x-centre, taken in popup
    // coordinates, by the popup's left edge at 250.
    if (!hintPicture.isNull())
        painter.drawPixmap(250 + popup.ElementRect(TRNXElement::_Cs).center().x() -
                               hintPicture.width() / 2,
                           30, hintPicture);
    painter.drawPixmap(250, 30 + hintPicture.height() + 2, pictures[3]);
    painter.drawText(560, 18, "Filter dialog");
    // Scaling to fit 350 by 290 with the aspect ratio kept holds the dialog inside the 920-wide
    // sheet from x 560.
    painter.drawPixmap(560, 24,
                       pictures[4].scaled(350, 290, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    painter.end();
    // The exit code is 0 when the sheet saves and 1 otherwise.
    return sheet.save(out) ? 0 : 1;
}
