#include "QSRNXElementComboBox.h"

#include "nuclides/RNXElement.h"

#include <QAbstractItemView>
#include <QMouseEvent>
#include <QPainter>

namespace kam {
namespace {

constexpr int ItemMargin = 3;

TRNXElement ElementOfItem(const QModelIndex& index) {
    return ElementFromOrdinal(index.data(Qt::UserRole).toInt());
}

} // namespace

void TQSRNXElementItemDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                      const QModelIndex& index) const {
    const bool selected = option.state & QStyle::State_Selected;
    painter->save();
    painter->fillRect(option.rect,
                      option.palette.brush(selected ? QPalette::Highlight : QPalette::Base));
    const QRect rect = option.rect.adjusted(ItemMargin, 0, -ItemMargin, 0);
    const TRNXElement element = ElementOfItem(index);
    QFont bold = option.font;
    bold.setBold(true);
    const QFontMetrics metrics(option.font);
    const int nameLeft = metrics.horizontalAdvance(QStringLiteral("WW"));
    painter->setFont(bold);
    painter->setPen(selected ? QColor(Qt::darkBlue) : QColor(Qt::black));
    painter->drawText(rect, Qt::AlignLeft | Qt::AlignVCenter,
                      QString::fromUtf8(ElementSymbol(element).data(),
                                        static_cast<int>(ElementSymbol(element).size())));
    painter->setFont(option.font);
    painter->setPen(selected ? QColor(Qt::blue) : QColor(0x80, 0x00, 0x80));
    const std::string_view name = ElementName(element, FLanguage);
    painter->drawText(rect.adjusted(nameLeft, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter,
                      QString::fromUtf8(name.data(), static_cast<int>(name.size())));
    painter->restore();
}

QSize TQSRNXElementItemDelegate::sizeHint(const QStyleOptionViewItem& option,
                                          const QModelIndex&) const {
    const QFontMetrics metrics(option.font);
    return {metrics.horizontalAdvance(QStringLiteral("WW")) * 4,
            metrics.boundingRect(QLatin1Char('W')).height() + 6};
}

TQSRNXElementComboBox::TQSRNXElementComboBox(QWidget* parent)
    : TQSRNXCenteredComboBox(true, parent), FDelegate(new TQSRNXElementItemDelegate(this)) {
    setItemDelegate(FDelegate);
}

void TQSRNXElementComboBox::SetLanguage(TQSLanguage language) {
    FDelegate->SetLanguage(language);
    view()->viewport()->update();
}

void TQSRNXElementComboBox::SetDropDownWidth(int width) {
    FDropDownWidth = width;
    view()->setMinimumWidth(width);
}

void TQSRNXElementComboBox::showPopup() {
    view()->setMinimumWidth(FDropDownWidth);
    emit PopupShown();
    TQSRNXCenteredComboBox::showPopup();
}

void TQSRNXElementComboBox::hidePopup() {
    TQSRNXCenteredComboBox::hidePopup();
    emit PopupHidden();
}

void TQSRNXElementComboBox::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && (event->modifiers() & Qt::ControlModifier)) {
        emit ElementMenuRequested();
        event->accept();
        return;
    }
    TQSRNXCenteredComboBox::mousePressEvent(event);
}

} // namespace kam
