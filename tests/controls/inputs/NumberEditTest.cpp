#include "inputs/QSFloatEdit.h"
#include "inputs/QSIntegerEdit.h"

#include <QApplication>
#include <QClipboard>
#include <QMenu>
#include <QMimeData>
#include <QSignalSpy>
#include <QTest>

#include <memory>

using namespace kam;

namespace {

// A logic with its messages recorded.
struct Recorded {
    explicit Recorded(bool isFloat) : Logic(isFloat) {
        Logic.OnMessage = [this](const std::string& caption, const std::string& text) {
            Messages << QString::fromStdString(caption + ": " + text);
        };
    }
    void Type(const std::string& keys) {
        for (char c : keys)
            Logic.TypeChar(c);
    }
    TNumberEditLogic Logic;
    QStringList Messages;
};

} // namespace

class NumberEditTest : public QObject {
    Q_OBJECT
private slots:
    void typingAFourthDigitPastTheMaximum();
    void bothLimitsGiveTheRangeMessage();
    void messagesInEveryLanguage_data();
    void messagesInEveryLanguage();
    void floatTypingRules_data();
    void floatTypingRules();
    void stepsOnTheLastDigit_data();
    void stepsOnTheLastDigit();
    void stableStepsAreClamped();
    void integerStepsCycleAndFollowTheSelection();
    void integerTypingRules();
    void multiplyAndDivide();
    void pasteInsertsTrimmedNumbersOnly();
    void leavingWithNoNumberRestoresTheText();
    void anEmptyTextMayStandForAValue();
    void limitsThatCrossAreRefused();
    void widgetFollowsKeys();
    void integerSignIsReadIntoTheValue();
    void floatSignReplacesTheSelection();
    void menuAndDropsGoThroughThePasteRule();
    void readOnlyFieldChangesByNoWay();
};

namespace {

QAction* MenuEntry(QMenu* menu, const QString& text) {
    for (QAction* action : menu->actions())
        if (action->text() == text)
            return action;
    return nullptr;
}

// Drops a text on the middle of the field; returns whether the field took it.
bool DropText(QWidget* field, const QString& text) {
    QMimeData data;
    data.setText(text);
    const QPointF at(field->width() / 2.0, field->height() / 2.0);
    QDragEnterEvent enter(at.toPoint(), Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton,
                          Qt::NoModifier);
    QApplication::sendEvent(field, &enter);
    QDropEvent drop(at, Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(field, &drop);
    return drop.isAccepted();
}

} // namespace

void NumberEditTest::typingAFourthDigitPastTheMaximum() {
    Recorded field(true);
    field.Logic.SetMaxValueEnabled(true);
    field.Logic.TextChanged("100");
    field.Logic.SetSelection(3, 0);
    field.Type("0");
    QCOMPARE(field.Logic.Value(), 100.0);
    QCOMPARE(QString::fromStdString(field.Logic.Text()), QString("100"));
    QCOMPARE(field.Messages,
             QStringList{"Input error: Input value must not be greater than 100 !"});
}

void NumberEditTest::bothLimitsGiveTheRangeMessage() {
    Recorded field(true);
    field.Logic.SetMinValue(1);
    field.Logic.SetMinValueEnabled(true);
    field.Logic.SetMaxValueEnabled(true);
    field.Messages.clear();
    field.Logic.TextChanged("250");
    QCOMPARE(field.Logic.Value(), 100.0);
    QCOMPARE(field.Messages, QStringList{"Input error: Input value must be in range 1 .. 100 !"});
}

void NumberEditTest::messagesInEveryLanguage_data() {
    QTest::addColumn<int>("language");
    QTest::addColumn<QString>("expected");
    QTest::newRow("ru") << 1 << "Ошибка ввода: Введенное число должно быть не меньше -5 !";
    QTest::newRow("uk") << 2 << "Помилка вводу: Введене число повинно бути не менше -5 !";
}

void NumberEditTest::messagesInEveryLanguage() {
    QFETCH(int, language);
    QFETCH(QString, expected);
    Recorded field(false);
    field.Logic.Language = static_cast<TQSLanguage>(language);
    field.Logic.SetMinValue(-5);
    field.Logic.SetMinValueEnabled(true);
    field.Logic.TextChanged("-9");
    QCOMPARE(field.Messages, QStringList{expected});
    QCOMPARE(field.Logic.Value(), -5.0);
}

void NumberEditTest::floatTypingRules_data() {
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("text");
    QTest::newRow("digits and separator") << "12.5"
                                          << "12.5";
    QTest::newRow("second separator refused") << "1.2.3"
                                              << "1.23";
    QTest::newRow("letters dropped") << "1a2b"
                                     << "12";
    QTest::newRow("exponent with sign") << "1.5e-3"
                                        << "1.5e-3";
    QTest::newRow("exponent not first") << "e5"
                                        << "5";
    QTest::newRow("second exponent refused") << "1e2e3"
                                             << "1e23";
    QTest::newRow("minus only at start or after e") << "-1-2"
                                                    << "-12";
    QTest::newRow("separator not after exponent") << "2e3.1"
                                                  << "2e31";
}

void NumberEditTest::floatTypingRules() {
    QFETCH(QString, keys);
    QFETCH(QString, text);
    Recorded field(true);
    field.Logic.SetMinValueEnabled(false);
    field.Logic.TextChanged("");
    field.Type(keys.toStdString());
    QCOMPARE(QString::fromStdString(field.Logic.Text()), text);
}

void NumberEditTest::stepsOnTheLastDigit_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("up");
    QTest::newRow("two decimals") << "1.25" << 1.26;
    QTest::newRow("no separator") << "3" << 4.0;
    QTest::newRow("exponent") << "1.5e3" << 1600.0;
    QTest::newRow("negative exponent") << "5e-2" << 0.06;
}

void NumberEditTest::stepsOnTheLastDigit() {
    QFETCH(QString, text);
    QFETCH(double, up);
    Recorded field(true);
    field.Logic.IncrementType = TQSIncrementType::itLastDigit;
    field.Logic.FloatFormatList.DefaultFormat = "0.######";
    field.Logic.TextChanged(text.toStdString());
    QVERIFY(field.Logic.StepUp());
    QVERIFY(qAbs(field.Logic.Value() - up) < 1e-9 * qMax(1.0, up));
}

void NumberEditTest::stableStepsAreClamped() {
    Recorded field(true);
    field.Logic.SetMaxValueEnabled(true);
    field.Logic.Increment = 30;
    field.Logic.SetValue(80);
    field.Logic.StepUp();
    QCOMPARE(field.Logic.Value(), 100.0);
    QCOMPARE(field.Messages.size(), 1);
    field.Logic.ShowMessages = false;
    field.Logic.StepUp();
    QCOMPARE(field.Messages.size(), 1);
}

void NumberEditTest::integerStepsCycleAndFollowTheSelection() {
    Recorded field(false);
    field.Logic.SetMinValueEnabled(true);
    field.Logic.SetMaxValueEnabled(true);
    field.Logic.SetValue(100);
    QVERIFY(!field.Logic.StepUp()); // at the limit without cycling
    field.Logic.Cycling = true;
    QVERIFY(field.Logic.StepUp());
    QCOMPARE(field.Logic.Value(), 0.0);
    field.Logic.SetMaxValue(5000);
    field.Logic.SetValue(995);
    field.Logic.SetSelection(1, 1); // the tens digit
    QVERIFY(field.Logic.StepUp());
    QCOMPARE(field.Logic.Value(), 1005.0);
    QCOMPARE(field.Logic.SelStart(), 2); // still the tens digit
    QCOMPARE(field.Logic.SelLength(), 1);
}

void NumberEditTest::integerTypingRules() {
    Recorded field(false);
    field.Logic.SetMinValueEnabled(true);
    field.Logic.SetMaxValueEnabled(true);
    field.Logic.TextChanged("");
    field.Type("-");
    QCOMPARE(QString::fromStdString(field.Logic.Text()), QString()); // the minimum is not negative
    field.Type("07");
    QCOMPARE(QString::fromStdString(field.Logic.Text()), QString("7"));
    field.Type("5");
    QCOMPARE(field.Logic.Value(), 75.0);
    field.Type("0"); // 750 is beyond 100: refused with the message
    QCOMPARE(field.Logic.Value(), 75.0);
    QCOMPARE(field.Messages,
             QStringList{"Input error: Input value must not be greater than 100 !"});
    field.Logic.ReachLimit = true;
    field.Type("0");
    QCOMPARE(field.Logic.Value(), 100.0);
    field.Logic.SetSelection(0, 3);
    field.Type("4"); // the whole text selected: the digit replaces it
    QCOMPARE(field.Logic.Value(), 4.0);
}

void NumberEditTest::multiplyAndDivide() {
    Recorded field(true);
    field.Logic.SetMaxValueEnabled(true);
    field.Logic.SetValue(50);
    QVERIFY(!field.Logic.Multiply()); // 500 is beyond 100
    QCOMPARE(field.Logic.Value(), 50.0);
    field.Logic.ReachLimit = true;
    QVERIFY(field.Logic.Multiply());
    QCOMPARE(field.Logic.Value(), 100.0);
    QVERIFY(field.Logic.Divide());
    QCOMPARE(field.Logic.Value(), 10.0);
    QVERIFY(field.Logic.MultiplyBy(" 2.5 "));
    QCOMPARE(field.Logic.Value(), 25.0);
    QVERIFY(!field.Logic.DivideBy("0"));
    QVERIFY(!field.Logic.DivideBy("text"));
    Recorded integer(false);
    integer.Logic.SetValue(7);
    integer.Logic.SetMulDivValue(1); // raised to 2
    QVERIFY(integer.Logic.Divide());
    QCOMPARE(integer.Logic.Value(), 3.0); // truncated
    integer.Logic.SetValue(0);
    QVERIFY(!integer.Logic.Multiply());
}

void NumberEditTest::pasteInsertsTrimmedNumbersOnly() {
    Recorded field(true);
    field.Logic.TextChanged("");
    QVERIFY(!field.Logic.Paste("0"));
    QVERIFY(!field.Logic.Paste("abc"));
    QVERIFY(field.Logic.Paste(" 12.5 "));
    QCOMPARE(QString::fromStdString(field.Logic.Text()), QString("12.5"));
    QCOMPARE(field.Logic.Value(), 12.5);
    field.Logic.ReadOnly = true;
    QVERIFY(!field.Logic.Paste("3"));
}

void NumberEditTest::leavingWithNoNumberRestoresTheText() {
    Recorded field(true);
    field.Logic.SetValue(42);
    field.Logic.TextChanged("4e");
    QVERIFY(!field.Logic.Leave());
    QCOMPARE(QString::fromStdString(field.Logic.Text()), QString("42"));
    field.Logic.TextChanged("7");
    QVERIFY(field.Logic.Leave());
    QCOMPARE(field.Logic.Value(), 7.0);
}

void NumberEditTest::anEmptyTextMayStandForAValue() {
    Recorded field(true);
    field.Logic.EmptyValue = 0.0;
    field.Logic.SetValue(42);
    field.Logic.TextChanged("");
    QCOMPARE(field.Logic.Value(), 0.0);
    QVERIFY(field.Logic.Leave());
    QCOMPARE(field.Logic.Value(), 0.0);
    field.Logic.TextChanged("4e"); // still no number
    QVERIFY(!field.Logic.Leave());
}

void NumberEditTest::limitsThatCrossAreRefused() {
    Recorded field(true);
    field.Logic.SetMinValueEnabled(true);
    field.Logic.SetMaxValueEnabled(true);
    field.Logic.SetMinValue(200); // above the maximum: ignored
    QCOMPARE(field.Logic.MinValue(), 0.0);
    field.Logic.SetMaxValueEnabled(false);
    field.Logic.SetMinValue(200);
    field.Logic.SetMaxValueEnabled(true); // enabling raises the maximum to the minimum
    QCOMPARE(field.Logic.MaxValue(), 200.0);
    QCOMPARE(field.Logic.Value(), 200.0); // brought inside
}

void NumberEditTest::widgetFollowsKeys() {
    TQSIntegerEdit edit;
    QStringList messages;
    edit.MessageHandler = [&messages](const QString&, const QString& text) { messages << text; };
    edit.Logic().SetMaxValueEnabled(true);
    QVERIFY(edit.UpDownButtons());
    edit.show();
    QVERIFY(QTest::qWaitForWindowExposed(&edit));
    edit.selectAll();
    QTest::keyClicks(&edit, "42");
    QCOMPARE(edit.text(), QString("42"));
    QCOMPARE(edit.Value(), 42.0);
    QTest::keyClick(&edit, Qt::Key_Up);
    QCOMPARE(edit.Value(), 43.0);
    QTest::keyClick(&edit, Qt::Key_Asterisk, Qt::KeypadModifier); // 430 is beyond 100
    QCOMPARE(edit.Value(), 43.0);
    QTest::keyClick(&edit, Qt::Key_Backspace);
    QCOMPARE(edit.Value(), 4.0);
    QCOMPARE(edit.alignment(), Qt::AlignCenter);
    QVERIFY(edit.minimumHeight() >= edit.fontMetrics().height() + 8);

    TQSFloatEdit floatEdit;
    QVERIFY(!floatEdit.UpDownButtons());
    QApplication::clipboard()->setText(" 12.5 ");
    floatEdit.show();
    floatEdit.selectAll();
    QTest::keyClick(&floatEdit, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(floatEdit.Value(), 12.5);
    QVERIFY(messages.isEmpty());
}

void NumberEditTest::integerSignIsReadIntoTheValue() {
    Recorded field(false);
    int changes = 0;
    field.Logic.OnChange = [&changes] { ++changes; };
    field.Logic.SetMinValue(-10);
    field.Logic.SetMinValueEnabled(true);
    field.Logic.SetValue(5);
    changes = 0;
    field.Logic.SetSelection(0, 0);
    field.Type("-");
    QCOMPARE(QString::fromStdString(field.Logic.Text()), QString("-5"));
    QCOMPARE(field.Logic.Value(), -5.0);
    QCOMPARE(changes, 1);

    // Through the widget, and still so after leaving it.
    TQSIntegerEdit edit;
    edit.Logic().SetMinValue(-10);
    edit.Logic().SetMinValueEnabled(true);
    edit.SetValue(5);
    QSignalSpy changed(&edit, &TQSCustomNumberEdit::OnChange);
    edit.show();
    QVERIFY(QTest::qWaitForWindowExposed(&edit));
    edit.setCursorPosition(0);
    QTest::keyClick(&edit, Qt::Key_Minus);
    QCOMPARE(edit.text(), QString("-5"));
    QCOMPARE(edit.Value(), -5.0);
    QCOMPARE(changed.count(), 1);
    edit.clearFocus();
    QCOMPARE(edit.Value(), -5.0);
}

void NumberEditTest::floatSignReplacesTheSelection() {
    Recorded field(true);
    field.Logic.SetMinValue(-100);
    field.Logic.SetMinValueEnabled(true);
    field.Logic.TextChanged("-3.5");
    field.Logic.SetSelection(0, 4);
    field.Type("-2");
    QCOMPARE(QString::fromStdString(field.Logic.Text()), QString("-2"));
    QCOMPARE(field.Logic.Value(), -2.0);
    field.Logic.SetSelection(1, 0);
    field.Type("-"); // a second sign is still refused
    QCOMPARE(QString::fromStdString(field.Logic.Text()), QString("-2"));
}

void NumberEditTest::menuAndDropsGoThroughThePasteRule() {
    TQSFloatEdit edit;
    edit.SetValue(5);
    edit.show();
    QVERIFY(QTest::qWaitForWindowExposed(&edit));
    QApplication::clipboard()->setText("abc");
    edit.selectAll();
    std::unique_ptr<QMenu> menu(edit.CreateEditMenu(nullptr));
    QAction* paste = MenuEntry(menu.get(), "&Paste");
    QVERIFY(paste && paste->isEnabled());
    paste->trigger();
    QCOMPARE(edit.text(), QString("5"));
    QApplication::clipboard()->setText(" 12.5 ");
    edit.selectAll();
    paste->trigger();
    QCOMPARE(edit.text(), QString("12.5"));
    QCOMPARE(edit.Value(), 12.5);

    QVERIFY(!DropText(&edit, "abc"));
    QCOMPARE(edit.text(), QString("12.5"));
    edit.selectAll();
    edit.del();
    QVERIFY(DropText(&edit, "7"));
    QCOMPARE(edit.text(), QString("7"));
    QCOMPARE(edit.Value(), 7.0);
}

void NumberEditTest::readOnlyFieldChangesByNoWay() {
    TQSFloatEdit edit;
    edit.SetValue(42);
    edit.Logic().ReadOnly = true; // set on the rules alone, as a form may do
    edit.show();
    QVERIFY(QTest::qWaitForWindowExposed(&edit));
    QApplication::clipboard()->setText("7");
    edit.selectAll();
    std::unique_ptr<QMenu> menu(edit.CreateEditMenu(nullptr));
    for (const char* entry : {"Cu&t", "&Paste", "Delete", "&Undo"}) {
        QAction* action = MenuEntry(menu.get(), entry);
        QVERIFY2(action && !action->isEnabled(), entry);
        action->trigger();
    }
    QVERIFY(MenuEntry(menu.get(), "&Copy")->isEnabled());
    edit.selectAll();
    QTest::keyClick(&edit, Qt::Key_X, Qt::ControlModifier);
    QTest::keyClick(&edit, Qt::Key_V, Qt::ControlModifier);
    QTest::keyClick(&edit, Qt::Key_Z, Qt::ControlModifier);
    QTest::keyClick(&edit, Qt::Key_Delete);
    QVERIFY(!DropText(&edit, "9"));
    QCOMPARE(edit.text(), QString("42"));
    QCOMPARE(edit.Value(), 42.0);
}

QTEST_MAIN(NumberEditTest)
#include "NumberEditTest.moc"
