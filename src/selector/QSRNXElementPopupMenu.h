#pragma once

#include "QSRNXElementGroups.h"
#include "common/Language.h"
#include "nuclides/RNXElement.h"

#include <QWidget>

class QLabel;

namespace kam {

class TRNXindex;

enum class TQSRNXEnableElementType : std::uint8_t { eeAll, eeElementsInRNXBase, eeCustom };

// Which elements the periodic-table popup lets the user choose.
struct TQSRNXElementFilter {
    TQSRNXEnableElementType EnableElementType = TQSRNXEnableElementType::eeAll;
    TRNXElementSet CustomSet;
    bool Enabled(TRNXElement element, const TRNXindex* index) const;
};

// The periodic table laid out for choosing an element: 10 columns of 16 rows, the lanthanides
// and actinides below two etched lines.
class TQSRNXElementPopupMenu : public QWidget {
    Q_OBJECT
public:
    static constexpr int Columns = 10;
    static constexpr int Rows = 16;
    static constexpr int CellWidth = 30;
    static constexpr int CellHeight = 21;
    static constexpr int SeparatorHeight = 8;

    explicit TQSRNXElementPopupMenu(const TRNXindex* index, QWidget* parent = nullptr);
    ~TQSRNXElementPopupMenu() override;

    // The element of a cell (row, column counted from 0); none for blank and separator cells.
    static TRNXElement CellElement(int row, int column);
    static bool IsSeparatorRow(int row);

    TQSLanguage Language() const { return FLanguage; }
    void SetLanguage(TQSLanguage language);
    void SetElementGroups(const TQSRNXElementGroups* groups);
    const TQSRNXElementFilter& ElementFilter() const { return FFilter; }
    void SetElementFilter(const TQSRNXElementFilter& filter);
    bool IsElementEnabled(TRNXElement element) const { return FFilter.Enabled(element, FIndex); }

    TRNXElement CurrentElement() const { return FCurrent; }
    void SetCurrentElement(TRNXElement element);
    TRNXElement HighlightedElement() const { return FHighlighted; }
    void SetHighlightedElement(TRNXElement element);

    QRect CellRect(int row, int column) const;
    QRect ElementRect(TRNXElement element) const;
    TRNXElement ElementAt(const QPoint& position) const;
    // How many times the cells were built since creation (a change discards them).
    int BuildCount() const { return FBuildCount; }

    // Shows the popup with its top-left corner at a global position.
    void Popup(const QPoint& globalPosition);
    // The hint window of the highlighted cell; none while no cell is highlighted.
    QLabel* HintWindow() const;
    // Draws every cell (for showing and for pictures).
    void Draw(QPainter& painter) const;

    QSize sizeHint() const override;

signals:
    void OnChoiceElement(kam::TRNXElement AElement);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    void Discard();
    void DrawCell(QPainter& painter, int row, int column) const;
    void ShowHint();
    void Choose(TRNXElement element);
    void MoveHighlight(int dRow, int dColumn);
    bool CellOf(TRNXElement element, int& row, int& column) const;

    const TRNXindex* FIndex;
    const TQSRNXElementGroups* FGroups = nullptr;
    TQSRNXElementGroups FDefaultGroups;
    TQSRNXElementFilter FFilter;
    TQSLanguage FLanguage = TQSLanguage::l_English;
    TRNXElement FCurrent = TRNXElement::_H;
    TRNXElement FHighlighted = TRNXElement::_NoRNXElement;
    QLabel* FHint = nullptr;
    int FBuildCount = 0;
    bool FBuilt = false;
    // The release of the click that opened the table comes before any press inside it.
    bool FPressedSinceOpened = false;
};

} // namespace kam
