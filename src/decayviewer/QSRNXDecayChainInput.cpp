/*
 * Handles the widget's interaction on top of the cached drawing. paintEvent brings everything up
 * to date with Refresh, copies the visible part of FBitmap and, during a drag, adds a dotted
 * outline where the box would land. A left press on a box begins a move when Shift or Alt is held
 * and moving is allowed, or a click when no such key is held and clicking is allowed. Mouse moves
 * then update the landing place or the pressed look, and the release either commits the move and
 * emits OnRNBoxMove or emits OnRNBoxClick. A right click away from the boxes opens the context
 * menu, which is rebuilt from MenuEntries on each call.
 */
#include "QSRNXDecayChainControl.h"

#include "text/Utf8.h"

#include <QActionGroup>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>

#include <algorithm>

// Painting, scrolling, the mouse and keys, and the context menu.
namespace kam {
namespace {

// The context menu: captions by language, and what each item does.
enum class MenuItem {
    Box3D,
    HalfLife,
    Yield,
    DecayType,
    Stable,
    Fission,
    // FillContextMenu turns MassRight, MassLeft and MassCharge into TQSRNXView values by their
    // offset from MassRight (0, 1, 2), so these three must stay together and in this order.
    MassRight,
    MassLeft,
    MassCharge,
    // Likewise Daughters, Ancestors and All become TQSChainView values 0, 1 and 2 by their offset
    // from Daughters; they must stay last, since the default branch takes every item not listed
    // before them.
    Daughters,
    Ancestors,
    All
};

// Group is both the PopupMenuOptions bit that shows the item and the menu section it belongs to;
// Captions is indexed by LanguageIndex of the layout's language.
struct MenuEntry {
    MenuItem Item;
    TQSPopupMenuOption Group;
    const char* Captions[LanguageCount];
};

// The table order is the menu order. Items of one group are kept next to each other because a
// separator and a new radio group start whenever the group changes.
constexpr MenuEntry MenuEntries[] = {
    {MenuItem::Box3D, TQSPopupMenuOption::dpmoMain, {"&3D", "&Объемность", "&Об'ємнiсть"}},
    {MenuItem::HalfLife,
     TQSPopupMenuOption::dpmoMain,
     {"&Half-life period", "Период пол&ураспада", "Перiод напi&врозпаду"}},
    {MenuItem::Yield, TQSPopupMenuOption::dpmoMain, {"&Yield", "Вы&ход", "Ви&хiд"}},
    {MenuItem::DecayType,
     TQSPopupMenuOption::dpmoMain,
     {"&Mode of decay", "&Тип распада", "&Тип розпаду"}},
    {MenuItem::Stable, TQSPopupMenuOption::dpmoMain, {"&Stable", "Ста&бильные", "Ста&бiльнi"}},
    {MenuItem::Fission,
     TQSPopupMenuOption::dpmoMain,
     {"Spontaneous &fission", "Спо&нтанный распад", "Спо&нтанний розпад"}},
    {MenuItem::MassRight,
     TQSPopupMenuOption::dpmoRNXView,
     {"Atomic mass on the &right", "Атомная масса сп&рава", "Атомна маса сп&рава"}},
    {MenuItem::MassLeft,
     TQSPopupMenuOption::dpmoRNXView,
     {"Atomic mass on the &left", "Атомная масса с&лева", "Атомна маса з&лiва"}},
    {MenuItem::MassCharge,
     TQSPopupMenuOption::dpmoRNXView,
     {"Atomic mass and char&ge", "Атомная масса и заря&д", "Атомна маса та заря&д"}},
    {MenuItem::Daughters,
     TQSPopupMenuOption::dpmoChainView,
     {"&Daughters", "&Дочерние", "&Дочiрнi"}},
    {MenuItem::Ancestors,
     TQSPopupMenuOption::dpmoChainView,
     {"&Ancestors", "&Материнские", "&Материнськi"}},
    {MenuItem::All, TQSPopupMenuOption::dpmoChainView, {"All", "&Все", "&Всi"}},
};

} // namespace

void TQSRNXDecayChainControl::paintEvent(QPaintEvent*) {
    // Refresh runs first so the layout and FBitmap are current before anything is copied.
    Refresh();
    QPainter painter(viewport());
    const QPoint offset(horizontalScrollBar()->value(), verticalScrollBar()->value());
    // Only the viewport-sized part at the scroll offset is copied: scrolled to 120, 40 with a
    // 400×300 viewport, the source rectangle is (120, 40, 400, 300).
    painter.drawImage(QPoint(0, 0), FBitmap, QRect(offset, viewport()->size()));
    if (FMoving) {
        // The dotted outline of the box at the place it would land.
        painter.setPen(QPen(palette().color(QPalette::Text), 1, Qt::DotLine));
        // FMovePlace is in drawing coordinates, so the offset is subtracted to reach the viewport;
        // the size is one less to suit a one-pixel outline.
        painter.drawRect(FMovePlace.X - offset.x(), FMovePlace.Y - offset.y(),
                         FLayout.BoxWidth() - 1, FLayout.BoxHeight() - 1);
    }
}

void TQSRNXDecayChainControl::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    // The scroll ranges depend on the viewport size, and the bitmap goes stale because
    // PaintDrawing fills at least the viewport's area.
    UpdateScrollBars();
    MarkBitmapStale();
}

void TQSRNXDecayChainControl::scrollContentsBy(int, int) {
    // The deltas are ignored: rather than moving viewport pixels, the next paint copies FBitmap
    // again at the new scroll bar values.
    viewport()->update();
}

QPoint TQSRNXDecayChainControl::ToDrawing(const QPoint& point) const {
    return point + QPoint(horizontalScrollBar()->value(), verticalScrollBar()->value());
}

TChainPoint TQSRNXDecayChainControl::MovePlace(const QPoint& point,
                                               Qt::KeyboardModifiers modifiers) const {
    // The box's new top left keeps the grab offset: grabbed at 5, 7 inside the box with the
    // pointer at drawing point 205, 107, the place is 200, 100 before snapping. Holding Alt keeps
    // exact pixels; otherwise the layout snaps the place to its grid.
    const QPoint place = ToDrawing(point) - FMoveOffset;
    const TChainPoint exact{place.x(), place.y()};
    return modifiers & Qt::AltModifier ? exact : FLayout.SnapToGrid(exact);
}

void TQSRNXDecayChainControl::mousePressEvent(QMouseEvent* event) {
    // Refresh runs first so that BoxAt finds the boxes as they are currently laid out.
    Refresh();
    if (event->button() != Qt::LeftButton || FLook.BoxActions == 0)
        return;
    const QPoint at = ToDrawing(event->position().toPoint());
    TQSRNXBox* box = FLayout.BoxAt(at.x(), at.y());
    if (!box)
        return;
    // With Shift or Alt held but moving disabled, the press does nothing; it never falls back to a
    // click.
    const bool moveKeys = event->modifiers() & (Qt::ShiftModifier | Qt::AltModifier);
    if (moveKeys && (FLook.BoxActions & int(TQSBoxAction::baMove))) {
        FMoving = box;
        // The grab offset keeps the box from jumping so that its corner meets the pointer.
        FMoveOffset = at - QPoint(box->Left, box->Top);
        FMovePlace = {box->Left, box->Top};
        viewport()->update();
    } else if (!moveKeys && (FLook.BoxActions & int(TQSBoxAction::baClick))) {
        FPressed = box;
        FPressedDrawn = true;
        // The bitmap is redrawn so the pressed box shows sunken.
        MarkBitmapStale();
    }
}

void TQSRNXDecayChainControl::mouseMoveEvent(QMouseEvent* event) {
    const QPoint at = ToDrawing(event->position().toPoint());
    // During a move only the outline follows the pointer; nothing in the layout changes until
    // release.
    if (FMoving) {
        FMovePlace = MovePlace(event->position().toPoint(), event->modifiers());
        viewport()->update();
        return;
    }
    if (FPressed) {
        const bool inside = FLayout.InsideBox(*FPressed, at.x(), at.y());
        // The bitmap is redrawn only when the pointer crosses the pressed box's edge, not on every
        // move.
        if (inside != FPressedDrawn) {
            FPressedDrawn = inside;
            MarkBitmapStale();
        }
        return;
    }
    // Otherwise the cursor previews what a press would do; Alt is not checked here, although it
    // also starts a move.
    const TQSRNXBox* box = FLook.BoxActions != 0 ? FLayout.BoxAt(at.x(), at.y()) : nullptr;
    if (!box)
        viewport()->unsetCursor();
    else if ((event->modifiers() & Qt::ShiftModifier) &&
             (FLook.BoxActions & int(TQSBoxAction::baMove)))
        viewport()->setCursor(Qt::SizeAllCursor);
    else
        viewport()->setCursor(Qt::PointingHandCursor);
}

void TQSRNXDecayChainControl::mouseReleaseEvent(QMouseEvent* event) {
    const QPoint at = ToDrawing(event->position().toPoint());
    // The place is recomputed from the release position and its modifiers, so Alt held at release
    // decides whether the place is snapped.
    if (event->button() == Qt::LeftButton && FMoving) {
        TQSRNXBox* box = FMoving;
        FMoving = nullptr;
        const TChainPoint place = MovePlace(event->position().toPoint(), event->modifiers());
        FLayout.MoveBox(*box, place.X, place.Y);
        MarkBitmapStale();
        emit OnRNBoxMove(FromUtf8(box->RNXname.str()), place.X, place.Y);
        return;
    }
    if (event->button() == Qt::LeftButton && FPressed) {
        TQSRNXBox* box = FPressed;
        FPressed = nullptr;
        FPressedDrawn = false;
        MarkBitmapStale();
        // A click counts only when the button is released over the box it was pressed on;
        // releasing elsewhere cancels it.
        if (FLayout.InsideBox(*box, at.x(), at.y())) {
            const TRNXnode record = *box; // the handler may rebuild and free the box
            // The highlight is set before the signal, so the clicked box is drawn highlighted at
            // the next paint.
            FHighlighted = record.RNXname.str();
            emit OnRNBoxClick(record);
        }
        return;
    }
    // The menu opens only when no move is in progress, some menu group is enabled and the pointer
    // is not over a box; popup returns at once.
    if (event->button() == Qt::RightButton && !FMoving && FLook.PopupMenuOptions != 0 &&
        !FLayout.BoxAt(at.x(), at.y()))
        ContextMenu()->popup(event->globalPosition().toPoint());
}

void TQSRNXDecayChainControl::keyPressEvent(QKeyEvent* event) {
    QScrollBar* vertical = verticalScrollBar();
    QScrollBar* horizontal = horizontalScrollBar();
    switch (event->key()) {
    case Qt::Key_PageUp:
        // Page keys step by the widget's height. QScrollBar::setValue clamps every new value to
        // its range, so no key scrolls past either end.
        vertical->setValue(vertical->value() - height());
        break;
    case Qt::Key_PageDown:
        vertical->setValue(vertical->value() + height());
        break;
    case Qt::Key_Home:
        vertical->setValue(vertical->minimum());
        break;
    case Qt::Key_End:
        vertical->setValue(vertical->maximum());
        break;
    case Qt::Key_Up:
        vertical->setValue(vertical->value() - vertical->singleStep());
        break;
    case Qt::Key_Down:
        vertical->setValue(vertical->value() + vertical->singleStep());
        break;
    case Qt::Key_Left:
        horizontal->setValue(horizontal->value() - horizontal->singleStep());
        break;
    case Qt::Key_Right:
        horizontal->setValue(horizontal->value() + horizontal->singleStep());
        break;
    default:
        // Other keys go to the base class, and this method does not accept them.
        QAbstractScrollArea::keyPressEvent(event);
        return;
    }
    event->accept();
}

QMenu* TQSRNXDecayChainControl::ContextMenu() {
    // The menu is rebuilt on each request so its captions follow the current language and its
    // marks the current settings. FMenu must already exist, as it is used without a check.
    FillContextMenu();
    return FMenu;
}

void TQSRNXDecayChainControl::FillContextMenu() {
    // Clearing deletes the actions the menu owns, and with them their old connections.
    FMenu->clear();
    const TQSDecayChainSettings& s = FLayout.Settings;
    const int language = LanguageIndex(s.Language);
    std::optional<TQSPopupMenuOption> lastGroup;
    QActionGroup* radios = nullptr;
    for (const MenuEntry& entry : MenuEntries) {
        // Entries whose group bit is off in PopupMenuOptions are left out, along with their
        // separator.
        if (!(FLook.PopupMenuOptions & int(entry.Group)))
            continue;
        // A new group gets a separator unless it is the first one shown. The view groups get a
        // fresh QActionGroup so their items act as exclusive radio choices, while the main items
        // stay independent checkboxes.
        if (lastGroup != entry.Group) {
            if (lastGroup)
                FMenu->addSeparator();
            lastGroup = entry.Group;
            radios =
                entry.Group == TQSPopupMenuOption::dpmoMain ? nullptr : new QActionGroup(FMenu);
        }
        QAction* action = FMenu->addAction(QString::fromUtf8(entry.Captions[language]));
        action->setCheckable(true);
        if (radios)
            radios->addAction(action);
        bool checked = false;
        // The action's triggered signal passes its new checked state to apply; radio items ignore
        // it and always select their view.
        std::function<void(bool)> apply;
        switch (entry.Item) {
        case MenuItem::Box3D:
            checked = s.IsBox3D;
            apply = [this](bool on) { SetIsBox3D(on); };
            break;
        case MenuItem::HalfLife:
            checked = s.ShowHLType == TQSShowHLType::hlHalfLifeTime;
            apply = [this](bool on) {
                SetShowHLType(on ? TQSShowHLType::hlHalfLifeTime : TQSShowHLType::hlNone);
            };
            break;
        case MenuItem::Yield:
            checked = s.ShowYield;
            apply = [this](bool on) { SetShowYield(on); };
            break;
        case MenuItem::DecayType:
            checked = s.ShowDecayType;
            apply = [this](bool on) { SetShowDecayType(on); };
            break;
        case MenuItem::Stable:
            checked = s.ShowStable;
            apply = [this](bool on) { SetShowStable(on); };
            break;
        case MenuItem::Fission:
            checked = s.ShowSF;
            apply = [this](bool on) { SetShowSF(on); };
            break;
        case MenuItem::MassRight:
        case MenuItem::MassLeft:
        case MenuItem::MassCharge: {
            // MassLeft, at offset 1 from MassRight, becomes TQSRNXView value 1.
            const auto view = static_cast<TQSRNXView>(int(entry.Item) - int(MenuItem::MassRight));
            checked = s.RNXView == view;
            apply = [this, view](bool) { SetRNXView(view); };
            break;
        }
        default: {
            const auto view = static_cast<TQSChainView>(int(entry.Item) - int(MenuItem::Daughters));
            checked = s.ChainView == view;
            apply = [this, view](bool) { SetChainView(view); };
            break;
        }
        }
        action->setChecked(checked);
        connect(action, &QAction::triggered, this, apply);
    }
}

} // namespace kam
