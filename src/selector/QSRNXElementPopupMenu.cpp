#include "QSRNXElementPopupMenu.h"
#include "QSRNXPanelTexts.h"

#include "nuclides/RNXindex.h"

#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleOption>

#include <array>

namespace kam {
namespace {

// The symbols of each row, columns 1 to 10; blanks are empty cells; rows 11 and 14 (0-based
// 10 and 13) are separators.
constexpr std::array<std::array<const char*, TQSRNXElementPopupMenu::Columns>,
                     TQSRNXElementPopupMenu::Rows>
    CellTable = {{
        {"H", "", "", "", "", "", "", "He", "", ""},
        {"Li", "Be", "B", "C", "N", "O", "F", "Ne", "", ""},
        {"Na", "Mg", "Al", "Si", "P", "S", "Cl", "Ar", "", ""},
        {"K", "Ca", "Sc", "Ti", "V", "Cr", "Mn", "Fe", "Co", "Ni"},
        {"Cu", "Zn", "Ga", "Ge", "As", "Se", "Br", "Kr", "", ""},
        {"Rb", "Sr", "Y", "Zr", "Nb", "Mo", "Tc", "Ru", "Rh", "Pd"},
        {"Ag", "Cd", "In", "Sn", "Sb", "Te", "I", "Xe", "", ""},
        {"Cs", "Ba", "La", "Hf", "Ta", "W", "Re", "Os", "Ir", "Pt"},
        {"Au", "Hg", "Tl", "Pb", "Bi", "Po", "At", "Rn", "", ""},
        {"Fr", "Ra", "Ac", "Rf", "Db", "", "", "", "", ""},
        {"", "", "", "", "", "", "", "", "", ""},
        {"Ce", "Pr", "Nd", "Pm", "Sm", "Eu", "Gd", "", "", ""},
        {"Tb", "Dy", "Ho", "Er", "Tm", "Yb", "Lu", "", "", ""},
        {"", "", "", "", "", "", "", "", "", ""},
        {"Th", "Pa", "U", "Np", "Pu", "Am", "Cm", "", "", ""},
        {"Bk", "Cf", "Es", "Fm", "Md", "No", "Lr", "", "", ""},
    }};

QColor Lightened(const QColor& c) {
    return QColor((3 * c.red() + 255) / 4, (3 * c.green() + 255) / 4, (3 * c.blue() + 255) / 4);
}

QColor FromBGR(std::uint32_t bgr) {
    return QColor(static_cast<int>(bgr & 0xFF), static_cast<int>((bgr >> 8) & 0xFF),
                  static_cast<int>((bgr >> 16) & 0xFF));
}

} // namespace

bool TQSRNXElementFilter::Enabled(TRNXElement element, const TRNXindex* index) const {
    if (element == TRNXElement::_NoRNXElement)
        return false;
    switch (EnableElementType) {
    case TQSRNXEnableElementType::eeAll:
        return true;
    case TQSRNXEnableElementType::eeElementsInRNXBase:
        return index && index->ElementSet.Contains(element);
    case TQSRNXEnableElementType::eeCustom:
        break;
    }
    return CustomSet.Contains(element);
}

TQSRNXElementPopupMenu::TQSRNXElementPopupMenu(const TRNXindex* index, QWidget* parent)
    : QWidget(parent, Qt::Popup), FIndex(index) {
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);
    resize(sizeHint());
}

TQSRNXElementPopupMenu::~TQSRNXElementPopupMenu() {
    delete FHint;
}

TRNXElement TQSRNXElementPopupMenu::CellElement(int row, int column) {
    if (row < 0 || row >= Rows || column < 0 || column >= Columns)
        return TRNXElement::_NoRNXElement;
    return GetElementBySymbol(CellTable[row][column]);
}

bool TQSRNXElementPopupMenu::IsSeparatorRow(int row) {
    return row == 10 || row == 13;
}

void TQSRNXElementPopupMenu::Discard() {
    FBuilt = false;
    update();
}

void TQSRNXElementPopupMenu::SetLanguage(TQSLanguage language) {
    if (FLanguage == language)
        return;
    FLanguage = language;
    Discard();
}

void TQSRNXElementPopupMenu::SetElementGroups(const TQSRNXElementGroups* groups) {
    FGroups = groups;
    Discard();
}

void TQSRNXElementPopupMenu::SetElementFilter(const TQSRNXElementFilter& filter) {
    const bool same = filter.EnableElementType == FFilter.EnableElementType &&
                      filter.CustomSet == FFilter.CustomSet;
    FFilter = filter;
    if (!IsElementEnabled(FCurrent)) {
        for (int ordinal = 0; ordinal < 100; ++ordinal) {
            const TRNXElement element = static_cast<TRNXElement>(ordinal);
            if (IsElementEnabled(element)) {
                FCurrent = element;
                break;
            }
        }
    }
    if (!same)
        Discard();
}

void TQSRNXElementPopupMenu::SetCurrentElement(TRNXElement element) {
    FCurrent = element;
    update();
}

void TQSRNXElementPopupMenu::SetHighlightedElement(TRNXElement element) {
    if (FHighlighted == element)
        return;
    FHighlighted = element;
    update();
    ShowHint();
}

QSize TQSRNXElementPopupMenu::sizeHint() const {
    int height = 0;
    for (int row = 0; row < Rows; ++row)
        height += IsSeparatorRow(row) ? SeparatorHeight : CellHeight;
    return {Columns * CellWidth + 2, height + 2};
}

QRect TQSRNXElementPopupMenu::CellRect(int row, int column) const {
    int top = 1;
    for (int r = 0; r < row; ++r)
        top += IsSeparatorRow(r) ? SeparatorHeight : CellHeight;
    return {1 + column * CellWidth, top, CellWidth,
            IsSeparatorRow(row) ? SeparatorHeight : CellHeight};
}

bool TQSRNXElementPopupMenu::CellOf(TRNXElement element, int& row, int& column) const {
    for (row = 0; row < Rows; ++row) {
        for (column = 0; column < Columns; ++column) {
            if (element != TRNXElement::_NoRNXElement && CellElement(row, column) == element)
                return true;
        }
    }
    return false;
}

QRect TQSRNXElementPopupMenu::ElementRect(TRNXElement element) const {
    int row = 0;
    int column = 0;
    return CellOf(element, row, column) ? CellRect(row, column) : QRect();
}

TRNXElement TQSRNXElementPopupMenu::ElementAt(const QPoint& position) const {
    for (int row = 0; row < Rows; ++row) {
        for (int column = 0; column < Columns; ++column) {
            if (CellRect(row, column).contains(position))
                return CellElement(row, column);
        }
    }
    return TRNXElement::_NoRNXElement;
}

void TQSRNXElementPopupMenu::Popup(const QPoint& globalPosition) {
    if (!FBuilt) {
        FBuilt = true;
        ++FBuildCount;
    }
    FHighlighted = TRNXElement::_NoRNXElement;
    FPressedSinceOpened = false;
    resize(sizeHint());
    move(globalPosition);
    show();
    setFocus();
}

QLabel* TQSRNXElementPopupMenu::HintWindow() const {
    return FHighlighted == TRNXElement::_NoRNXElement || !FHint || !FHint->isVisible() ? nullptr
                                                                                       : FHint;
}

void TQSRNXElementPopupMenu::ShowHint() {
    if (FHighlighted == TRNXElement::_NoRNXElement || !isVisible()) {
        if (FHint)
            FHint->hide();
        return;
    }
    if (!FHint) {
        FHint = new QLabel(nullptr, Qt::ToolTip);
        FHint->setMaximumWidth(200);
        FHint->setWordWrap(true);
        FHint->setMargin(2);
        FHint->setFrameShape(QFrame::Box);
        FHint->setStyleSheet(QStringLiteral("background: #FFFFE1; color: black;"));
    }
    FHint->setText(FromUtf8(ElementName(FHighlighted, FLanguage)));
    FHint->ensurePolished();
    FHint->adjustSize();
    const QRect cell = ElementRect(FHighlighted);
    const QPoint top = mapToGlobal(QPoint(cell.center().x(), cell.top()));
    FHint->move(top.x() - FHint->width() / 2, top.y() - FHint->height() - 2);
    FHint->show();
}

void TQSRNXElementPopupMenu::DrawCell(QPainter& painter, int row, int column) const {
    const QRect rect = CellRect(row, column);
    const QPalette& pal = palette();
    if (IsSeparatorRow(row)) {
        painter.fillRect(rect, pal.color(QPalette::Window));
        const int y = rect.center().y();
        painter.setPen(pal.color(QPalette::Dark));
        painter.drawLine(rect.left(), y, rect.right(), y);
        painter.setPen(pal.color(QPalette::Light));
        painter.drawLine(rect.left(), y + 1, rect.right(), y + 1);
        return;
    }
    const TRNXElement element = CellElement(row, column);
    if (element == TRNXElement::_NoRNXElement) {
        painter.fillRect(rect, pal.color(QPalette::Window));
        return;
    }
    const QString symbol = FromUtf8(ElementSymbol(element));
    if (!IsElementEnabled(element)) {
        painter.fillRect(rect, pal.color(QPalette::Button));
        painter.setPen(pal.color(QPalette::Light));
        painter.drawText(rect.translated(1, 1), Qt::AlignCenter, symbol);
        painter.setPen(pal.color(QPalette::Mid));
        painter.drawText(rect, Qt::AlignCenter, symbol);
        return;
    }
    const TQSRNXElementGroups& groups = FGroups ? *FGroups : FDefaultGroups;
    QColor fill = FromBGR(groups.GetElementColor(element));
    const bool current = element == FCurrent;
    const bool highlighted = element == FHighlighted;
    if (current || highlighted)
        fill = Lightened(fill);
    painter.fillRect(rect, fill);
    if (current || highlighted) {
        // Sunken for the current element, raised for the highlighted cell.
        const QColor topLeft = current ? pal.color(QPalette::Dark) : QColor(Qt::white);
        const QColor bottomRight = current ? QColor(Qt::white) : pal.color(QPalette::Dark);
        const QRect frame = rect.adjusted(0, 0, -1, -1);
        painter.setPen(topLeft);
        painter.drawLine(frame.topLeft(), frame.topRight());
        painter.drawLine(frame.topLeft(), frame.bottomLeft());
        painter.setPen(bottomRight);
        painter.drawLine(frame.bottomLeft(), frame.bottomRight());
        painter.drawLine(frame.topRight(), frame.bottomRight());
    }
    painter.setPen(Qt::black);
    painter.drawText(rect, Qt::AlignCenter, symbol);
}

void TQSRNXElementPopupMenu::Draw(QPainter& painter) const {
    painter.fillRect(QRect(QPoint(0, 0), sizeHint()), palette().color(QPalette::Window));
    for (int column = 0; column < Columns; ++column) {
        for (int row = 0; row < Rows; ++row)
            DrawCell(painter, row, column);
    }
    painter.setPen(palette().color(QPalette::Dark));
    painter.drawRect(QRect(QPoint(0, 0), sizeHint()).adjusted(0, 0, -1, -1));
}

void TQSRNXElementPopupMenu::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    Draw(painter);
}

void TQSRNXElementPopupMenu::mouseMoveEvent(QMouseEvent* event) {
    const TRNXElement element = ElementAt(event->position().toPoint());
    SetHighlightedElement(IsElementEnabled(element) ? element : TRNXElement::_NoRNXElement);
}

void TQSRNXElementPopupMenu::leaveEvent(QEvent*) {
    SetHighlightedElement(TRNXElement::_NoRNXElement);
}

void TQSRNXElementPopupMenu::mousePressEvent(QMouseEvent* event) {
    FPressedSinceOpened = true;
    QWidget::mousePressEvent(event); // a press outside closes the table
}

void TQSRNXElementPopupMenu::mouseReleaseEvent(QMouseEvent* event) {
    if (!rect().contains(event->position().toPoint())) {
        if (FPressedSinceOpened)
            hide();
        return;
    }
    const TRNXElement element = ElementAt(event->position().toPoint());
    if (IsElementEnabled(element))
        Choose(element);
}

void TQSRNXElementPopupMenu::Choose(TRNXElement element) {
    hide();
    FCurrent = element;
    emit OnChoiceElement(element);
}

void TQSRNXElementPopupMenu::MoveHighlight(int dRow, int dColumn) {
    int row = 0;
    int column = 0;
    const TRNXElement start = FHighlighted != TRNXElement::_NoRNXElement ? FHighlighted : FCurrent;
    if (!CellOf(start, row, column)) {
        row = 0;
        column = 0;
    }
    // Step over blanks, separators and disabled cells to the next enabled cell.
    for (int step = 0; step < Rows * Columns; ++step) {
        row = (row + dRow + Rows) % Rows;
        column = (column + dColumn + Columns) % Columns;
        const TRNXElement element = CellElement(row, column);
        if (IsElementEnabled(element)) {
            SetHighlightedElement(element);
            return;
        }
    }
}

void TQSRNXElementPopupMenu::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_Left:
        MoveHighlight(0, -1);
        break;
    case Qt::Key_Right:
        MoveHighlight(0, 1);
        break;
    case Qt::Key_Up:
        MoveHighlight(-1, 0);
        break;
    case Qt::Key_Down:
        MoveHighlight(1, 0);
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        if (IsElementEnabled(FHighlighted))
            Choose(FHighlighted);
        break;
    case Qt::Key_Escape:
        hide();
        break;
    default:
        QWidget::keyPressEvent(event);
    }
}

void TQSRNXElementPopupMenu::hideEvent(QHideEvent* event) {
    if (FHint)
        FHint->hide();
    QWidget::hideEvent(event);
}

} // namespace kam
