/*
 * Builds a panel whose top strip holds a caption and a minimise/restore button, with a body layout
 * below that takes the remaining height. The strip is filled with the palette's Mid colour behind
 * BrightText text, and its height is fixed with the button kept square to it. Clicking the button
 * runs Toggle, which flips the state, swaps the icon and tooltip, and emits one of the two
 * signals.
 */
#include "QSHeaderPanel.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace kam {

TQSHeaderPanel::TQSHeaderPanel(QWidget* parent)
    : QWidget(parent), FHeader(new QWidget), FCaption(new QLabel), FButton(new QToolButton),
      FBody(new QVBoxLayout) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    FHeader->setAutoFillBackground(true);
    QPalette palette = FHeader->palette();
    palette.setColor(QPalette::Window, palette.color(QPalette::Mid));
    palette.setColor(QPalette::WindowText, palette.color(QPalette::BrightText));
    FHeader->setPalette(palette);
    auto* header = new QHBoxLayout(FHeader);
    header->setContentsMargins(4, 0, 0, 0);
    header->setSpacing(2);
    FCaption->setTextFormat(Qt::PlainText);
    FCaption->setMinimumWidth(0); // a long caption is cut, not a reason to widen the panel
    FCaption->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    header->addWidget(FCaption, 1);
    FButton->setAutoRaise(true);
    FButton->setFocusPolicy(Qt::NoFocus);
    header->addWidget(FButton);
    layout->addWidget(FHeader);
    FBody->setContentsMargins(0, 0, 0, 0);
    FBody->setSpacing(0);
    layout->addLayout(FBody, 1);
    SetHeaderHeight(16);
    connect(FButton, &QToolButton::clicked, this, &TQSHeaderPanel::Toggle);
    UpdateButton();
}

// Before the strip has been shown and laid out, its height means nothing yet, so the fixed height,
// stored as the minimum, is reported.
int TQSHeaderPanel::HeaderHeight() const {
    return FHeader->height() > 0 && FHeader->isVisible() ? FHeader->height()
                                                         : FHeader->minimumHeight();
}

void TQSHeaderPanel::SetHeaderHeight(int height) {
    FHeader->setFixedHeight(height);
    FButton->setFixedSize(height, height);
    // The icon stays 2 pixels inside each side: a 16-pixel strip gives a 12-pixel icon.
    FButton->setIconSize(QSize(height - 4, height - 4));
}

QString TQSHeaderPanel::Caption() const {
    return FCaption->text();
}

void TQSHeaderPanel::SetCaption(const QString& caption) {
    FCaption->setText(caption);
}

void TQSHeaderPanel::Toggle() {
    FMinimized = !FMinimized;
    UpdateButton();
    if (FMinimized)
        emit OnMinimize();
    else
        emit OnRestore();
}

void TQSHeaderPanel::UpdateButton() {
    FButton->setIcon(style()->standardIcon(FMinimized ? QStyle::SP_TitleBarNormalButton
                                                      : QStyle::SP_TitleBarMinButton));
    FButton->setToolTip(FMinimized ? tr("Restore") : tr("Minimize"));
}

} // namespace kam
