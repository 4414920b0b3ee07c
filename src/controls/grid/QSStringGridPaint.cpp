#include "QSStringGrid.h"

#include "text/QPainterTextSurface.h"

#include <QPainter>
#include <QStyle>
#include <QStyleOptionButton>

#include <set>

namespace kam {

namespace {

int AlignIndex(TQSHorzAlignment align) {
    return static_cast<int>(align);
}

int AlignIndex(TQSVertAlignment align) {
    return static_cast<int>(align);
}

// Indexed by the alignment enumerations.
constexpr Qt::AlignmentFlag HorzFlags[] = {Qt::AlignLeft, Qt::AlignHCenter, Qt::AlignRight};
constexpr Qt::AlignmentFlag VertFlags[] = {Qt::AlignTop, Qt::AlignVCenter, Qt::AlignBottom};

int AlignFlags(const TQSCellFormat& format) {
    return Qt::TextSingleLine | HorzFlags[AlignIndex(format.HorzAlignment)] |
           VertFlags[AlignIndex(format.VertAlignment)];
}

} // namespace

// ---- painting ----

void TQSStringGrid::paintEvent(QPaintEvent*) {
    QPainter painter(viewport());
    PaintGrid(painter);
}

// Reading the model while painting (owners do so in their format events) changes nothing.
struct TQSStringGrid::PaintingScope {
    explicit PaintingScope(bool& flag) : Flag(flag), Was(flag) { Flag = true; }
    ~PaintingScope() { Flag = Was; }
    bool& Flag;
    bool Was;
};

void TQSStringGrid::PaintGrid(QPainter& painter) {
    const PaintingScope painting(FPainting);
    SyncClientSize();
    painter.fillRect(QRect(0, 0, FModel.ClientWidth, FModel.ClientHeight),
                     palette().color(QPalette::Base));
    const std::vector<int> cols = FModel.VisibleCols();
    const std::vector<int> rows = FModel.VisibleRows();
    PaintGridLines(painter, cols, rows);
    TQPainterTextSurface surface(painter, palette());
    std::set<std::pair<int, int>> paintedBlocks;
    for (int row : rows) {
        for (int col : cols) {
            if (!FModel.IsInnerCell(col, row)) {
                const TQSCellBlock block = FModel.MergeCellColRow(col, row);
                if (!paintedBlocks.insert({block.Left, block.Top}).second)
                    continue;
            }
            PaintCell(painter, surface, col, row);
        }
    }
    const TRect current = FModel.CellRect(FModel.Col, FModel.Row);
    if (hasFocus() && !FEditor && current.Width() > 0)
        surface.DrawFocusRect(current);
}

void TQSStringGrid::PaintGridLines(QPainter& painter, const std::vector<int>& cols,
                                   const std::vector<int>& rows) {
    const int line = FModel.GridLineWidth;
    if (line <= 0)
        return;
    TQPainterTextSurface colours(painter, palette());
    for (int row : rows) {
        for (int col : cols) {
            const bool fixed = !FModel.IsInnerCell(col, row);
            const TQSGroupCellsFormat& group =
                fixed ? static_cast<const TQSGroupCellsFormat&>(FModel.FixedCellsFormat)
                      : FModel.InnerCellsFormat;
            const QColor colour = colours.ToQColor(group.GridColor);
            const TRect r = FModel.CellRect(col, row);
            if (r.Width() <= 0 || r.Height() <= 0)
                continue; // a hidden column or row has no lines of its own
            const bool vert = Options.testFlag(fixed ? TQSGridOption::qsgoFixedVertLine
                                                     : TQSGridOption::qsgoVertLine);
            const bool horz = Options.testFlag(fixed ? TQSGridOption::qsgoFixedHorzLine
                                                     : TQSGridOption::qsgoHorzLine);
            if (vert)
                painter.fillRect(QRect(r.Right, r.Top, line, r.Height() + line), colour);
            if (horz)
                painter.fillRect(QRect(r.Left, r.Bottom, r.Width() + line, line), colour);
        }
    }
}

// The cell as it will be drawn: its block, state, text and caption, the working format
// resolved and handed to the owner's format event.
TQSStringGrid::CellPaint TQSStringGrid::PrepareCell(int col, int row) {
    CellPaint cell;
    cell.Rect = FModel.CellRect(col, row);
    const bool fixed = !FModel.IsInnerCell(col, row);
    if (fixed) {
        const TQSCellBlock block = FModel.MergeCellColRow(col, row);
        for (int c = col + 1; c <= block.Right; ++c)
            cell.Rect.Right += FModel.ColExtent(c);
        for (int r = row + 1; r <= block.Bottom; ++r)
            cell.Rect.Bottom += FModel.RowExtent(r);
        const TQSCellLook look = FModel.ChooseFixedLook(block);
        cell.State = qsgdFixed | (look.Sunken ? qsgdPressed : 0u);
        FDrawFormat = FModel.FormatFor(true, look);
        if (look.Sunken)
            FDrawFormat.Style = TQSCellStyle::csSunken;
        if (FModel.MergedBlockIsMultiLine(block))
            FDrawFormat.MultiLine = true;
        cell.Text = FModel.MergedText(block);
        cell.Col = block.Left;
        cell.Row = block.Top;
    } else {
        const TQSCellLook look = FModel.ChooseInnerLook(col, row);
        const bool selected = FModel.Selection && FModel.Selection->Contains(col, row);
        const bool focused = col == FModel.Col && row == FModel.Row;
        cell.State = (selected ? qsgdSelected : 0u) | (focused ? qsgdFocused : 0u) |
                     (look.Sunken ? qsgdPressed : 0u);
        FDrawFormat = FModel.FormatFor(false, look);
        if (look.Sunken)
            FDrawFormat.Style = TQSCellStyle::csSunken;
        cell.Text = FModel.DrawnText(col, row);
        cell.Col = col;
        cell.Row = row;
    }
    cell.Caption = FModel.GetCellCaption(cell.Col, cell.Row);

    const FormatEvent& formatEvent =
        fixed ? OnGetFixedCellFormat
              : ((cell.State & qsgdSelected) ? OnGetSelectedCellFormat : OnGetInnerCellFormat);
    if (formatEvent)
        formatEvent(cell.Col, cell.Row, FDrawFormat, cell.Rect, cell.State, cell.Text);
    return cell;
}

TRect TQSStringGrid::CheckBoxOf(const CellPaint& cell) const {
    const QSize glyph = CheckGlyphSize();
    return CheckBoxRect(cell.Rect, FDrawFormat.Margins, FDrawFormat.Style,
                        FDrawFormat.VertAlignment, glyph.width(), glyph.height(),
                        !cell.Text.empty());
}

void TQSStringGrid::PaintCell(QPainter& painter, TTextSurface& surface, int col, int row) {
    CellPaint cell = PrepareCell(col, row);
    const bool fixed = !FModel.IsInnerCell(col, row);
    if (cell.Rect.Width() <= 0 || cell.Rect.Height() <= 0)
        return;

    const bool editing = FEditor && FEditorCell == std::pair{cell.Col, cell.Row};
    if (editing) {
        FDrawFormat.DefaultDrawText = false;
        PaintBackAndText(painter, surface, cell);
        return;
    }
    const TQSCellValueType type = FModel.ColValueType(cell.Col);
    if (!fixed && type == TQSCellValueType::vtFloat) {
        FDrawFormat.MultiLine = false;
        FDrawFormat.UseEllipsis = false;
    }
    if (!fixed && type == TQSCellValueType::vtBoolean) {
        const TRect box = CheckBoxOf(cell);
        if (box.Width() > 0)
            FDrawFormat.Margins.Left = box.Right + 2 - cell.Rect.Left;
        else
            cell.Text.clear();
        PaintBackAndText(painter, surface, cell);
        bool checked = false;
        FModel.GetBoolean(cell.Col, cell.Row, checked);
        if (box.Width() > 0)
            PaintCheckBox(painter, box, checked, FModel.CellEnabled(cell.Col, cell.Row));
    } else {
        PaintBackAndText(painter, surface, cell);
    }
    if (OnDrawCell)
        OnDrawCell(cell.Col, cell.Row, cell.Rect, cell.State, painter, surface);
}

void TQSStringGrid::PaintBackAndText(QPainter& painter, TTextSurface& surface, CellPaint& cell) {
    auto& colours = static_cast<TQPainterTextSurface&>(surface);
    TRect area = cell.Rect;
    if (FDrawFormat.DefaultDrawBack) {
        painter.fillRect(ToQtRect(cell.Rect), colours.ToQColor(FDrawFormat.Color));
        area = StyledInnerRect(cell.Rect, FDrawFormat.Style);
        if (FDrawFormat.Style != TQSCellStyle::csNormal) {
            QColor light = palette().color(QPalette::Light);
            QColor dark = palette().color(QPalette::Dark);
            if (FDrawFormat.Style == TQSCellStyle::csSunken)
                std::swap(light, dark);
            const QRect r = ToQtRect(cell.Rect);
            painter.fillRect(QRect(r.left(), r.top(), r.width(), 1), light);
            painter.fillRect(QRect(r.left(), r.top(), 1, r.height()), light);
            painter.fillRect(QRect(r.left(), r.bottom(), r.width(), 1), dark);
            painter.fillRect(QRect(r.right(), r.top(), 1, r.height()), dark);
        }
    }
    if (!FDrawFormat.DefaultDrawText || (cell.Text.empty() && !cell.Caption))
        return;
    const TQSMargins& m = FDrawFormat.Margins;
    const TRect textArea{area.Left + m.Left, area.Top + m.Top, area.Right - m.Right,
                         area.Bottom - m.Bottom};
    if (textArea.Width() < 0 || textArea.Height() < 0)
        return;
    PaintText(painter, surface, cell, textArea);
}

void TQSStringGrid::PaintText(QPainter& painter, TTextSurface& surface, const CellPaint& cell,
                              const TRect& area) {
    auto& qsurface = static_cast<TQPainterTextSurface&>(surface);
    painter.save();
    painter.setClipRect(ToQtRect(area));
    if (cell.Caption) {
        int w = 0, h = 0;
        cell.Caption->Size(surface, area.Width(), w, h);
        const int x = TQSCustomCaption::AlignIn(area.Left, area.Right, w,
                                                AlignIndex(FDrawFormat.HorzAlignment));
        const int y = TQSCustomCaption::AlignIn(area.Top, area.Bottom, h,
                                                AlignIndex(FDrawFormat.VertAlignment));
        cell.Caption->Paint(surface, x, y, area);
        painter.restore();
        return;
    }
    painter.setFont(qsurface.ToQFont(FDrawFormat.Font.ToSurfaceFont()));
    painter.setPen(qsurface.ToQColor(FDrawFormat.Font.Color));
    QString text = QString::fromStdString(cell.Text);
    int flags = AlignFlags(FDrawFormat);
    if (FDrawFormat.MultiLine) {
        flags = (flags & ~Qt::TextSingleLine) | Qt::TextWordWrap;
        text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    } else if (FDrawFormat.UseEllipsis) {
        text = painter.fontMetrics().elidedText(text, Qt::ElideRight, area.Width());
    }
    painter.drawText(ToQtRect(area), flags, text);
    painter.restore();
}

QSize TQSStringGrid::CheckGlyphSize() const {
    return {style()->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, this),
            style()->pixelMetric(QStyle::PM_IndicatorHeight, nullptr, this)};
}

void TQSStringGrid::PaintCheckBox(QPainter& painter, const TRect& box, bool checked, bool enabled) {
    QStyleOptionButton option;
    option.initFrom(this);
    option.rect = ToQtRect(box);
    option.state = (checked ? QStyle::State_On : QStyle::State_Off) |
                   (enabled ? QStyle::State_Enabled : QStyle::State_None);
    painter.save();
    painter.setClipRect(option.rect);
    style()->drawPrimitive(QStyle::PE_IndicatorCheckBox, &option, &painter, this);
    painter.restore();
}

} // namespace kam
