#include "inputs/WheelFocusGuard.h"
#include "grid/QSStringGrid.h"

#include <QApplication>
#include <QComboBox>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QTest>
#include <QVBoxLayout>

using namespace kam;

namespace {

// A tall page in a scroll area: a drop-down, a number field and a grid, with the guard
// installed as the program installs it.
class Page {
public:
    Page() {
        qApp->installEventFilter(&FGuard);
        auto* content = new QWidget;
        auto* column = new QVBoxLayout(content);
        for (int i = 0; i < 5; ++i)
            Combo->addItem(QString::number(i));
        Combo->setCurrentIndex(2);
        Spin->setValue(5);
        Grid->Model().SetRowCount(100);
        column->addWidget(Combo);
        column->addWidget(Spin);
        column->addWidget(Grid);
        column->addSpacing(2000);
        Area.setWidget(content);
        Area.resize(400, 300);
        Area.show();
    }
    ~Page() { qApp->removeEventFilter(&FGuard); }

    int Value(const QString& widget) const {
        if (widget == "combo")
            return Combo->currentIndex();
        if (widget == "spin")
            return Spin->value();
        return Grid->Model().TopRow();
    }
    QWidget* Target(const QString& widget) const {
        if (widget == "combo")
            return Combo;
        if (widget == "spin")
            return Spin;
        return Grid->viewport();
    }

    TWheelFocusGuard FGuard;
    QScrollArea Area;
    QComboBox* Combo = new QComboBox;
    QSpinBox* Spin = new QSpinBox;
    TQSStringGrid* Grid = new TQSStringGrid;
};

} // namespace

class WheelFocusGuardTest : public QObject {
    Q_OBJECT
private slots:
    void theWheelChangesAFieldOnlyWithTheFocus_data();
    void theWheelChangesAFieldOnlyWithTheFocus();
};

void WheelFocusGuardTest::theWheelChangesAFieldOnlyWithTheFocus_data() {
    QTest::addColumn<QString>("widget");
    QTest::addColumn<bool>("focused");
    QTest::addColumn<bool>("changes");
    QTest::addColumn<bool>("pageScrolls");
    QTest::newRow("drop-down without the focus") << "combo" << false << false << true;
    QTest::newRow("drop-down with the focus") << "combo" << true << true << false;
    QTest::newRow("number field without the focus") << "spin" << false << false << true;
    QTest::newRow("number field with the focus") << "spin" << true << true << false;
    QTest::newRow("grid without the focus") << "grid" << false << true << false;
}

void WheelFocusGuardTest::theWheelChangesAFieldOnlyWithTheFocus() {
    QFETCH(QString, widget);
    QFETCH(bool, focused);
    QFETCH(bool, changes);
    QFETCH(bool, pageScrolls);
    Page page;
    QVERIFY(QTest::qWaitForWindowExposed(&page.Area));
    QWidget* target = page.Target(widget);
    if (widget != "grid") // a wheel that gave the focus would let the next notch change it
        QVERIFY(target->focusPolicy() != Qt::WheelFocus);
    page.Area.setFocus();
    if (focused) {
        target->setFocus();
        QTRY_VERIFY(target->hasFocus());
    }
    const int before = page.Value(widget);
    const QPoint at = target->rect().center();
    QWheelEvent wheel(at, target->mapToGlobal(at), {}, {0, -120}, Qt::NoButton, {},
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(target, &wheel);
    QCOMPARE(page.Value(widget) != before, changes);
    QCOMPARE(page.Area.verticalScrollBar()->value() > 0, pageScrolls);
}

QTEST_MAIN(WheelFocusGuardTest)
#include "WheelFocusGuardTest.moc"
