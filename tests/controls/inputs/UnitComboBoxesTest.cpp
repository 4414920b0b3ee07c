#include "inputs/QSActivityUnitComboBox.h"
#include "inputs/QSDoseUnitComboBox.h"
#include "inputs/QSLengthUnitComboBox.h"
#include "inputs/QSTimeUnitComboBox.h"

#include <QSignalSpy>
#include <QTest>

using namespace kam;

namespace {

QStringList ItemTexts(const QComboBox& combo) {
    QStringList texts;
    for (int i = 0; i < combo.count(); ++i)
        texts << combo.itemText(i);
    return texts;
}

} // namespace

class UnitComboBoxesTest : public QObject {
    Q_OBJECT
private slots:
    void defaults_data();
    void defaults();
    void valueOutsideTheEnabledSetChangesNothing();
    void narrowingTheEnabledSetMovesTheValueToTheLowestUnit();
    void emptyEnabledSetRestoresTheDefault();
    void programmaticChangesAreSilentUserChoiceNotifies();
    void languageAndLongNamesChangeTheTexts();
    void assignCopiesValueAndEnabledSetToTheSameKind();
    void initialWidthIs64();
};

void UnitComboBoxesTest::defaults_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QStringList>("items");
    QTest::addColumn<QString>("current");
    QTest::newRow("time") << "time" << QStringList{"d", "h", "m", "s"} << "h";
    QTest::newRow("length") << "length" << QStringList{"nm", "µm", "mm", "cm", "dm", "m", "km"}
                            << "m";
    QTest::newRow("activity") << "activity" << QStringList{"mBq", "Bq",  "kBq", "MBq", "GBq", "TBq",
                                                           "nCi", "µCi", "mCi", "Ci",  "kCi", "MCi"}
                              << "Bq";
    QTest::newRow("dose") << "dose" << QStringList{"µSv", "mSv", "Sv", "mrem", "rem"} << "mSv";
}

void UnitComboBoxesTest::defaults() {
    QFETCH(QString, kind);
    QFETCH(QStringList, items);
    QFETCH(QString, current);
    std::unique_ptr<QComboBox> combo;
    if (kind == "time")
        combo = std::make_unique<TQSTimeUnitComboBox>();
    else if (kind == "length")
        combo = std::make_unique<TQSLengthUnitComboBox>();
    else if (kind == "activity")
        combo = std::make_unique<TQSActivityUnitComboBox>();
    else
        combo = std::make_unique<TQSDoseUnitComboBox>();
    QCOMPARE(ItemTexts(*combo), items);
    QCOMPARE(combo->currentText(), current);
    QVERIFY(!combo->isEditable());
    QCOMPARE(combo->itemData(0, Qt::TextAlignmentRole).toInt(), int(Qt::AlignCenter));
}

void UnitComboBoxesTest::valueOutsideTheEnabledSetChangesNothing() {
    TQSActivityUnitComboBox combo;
    combo.SetValue(TQSActivityUnit::au_PBq);
    QCOMPARE(combo.Value(), TQSActivityUnit::au_Bq);
    QCOMPARE(combo.currentText(), QString("Bq"));
    combo.SetValue(TQSActivityUnit::au_mCi);
    QCOMPARE(combo.Value(), TQSActivityUnit::au_mCi);
    QCOMPARE(combo.currentText(), QString("mCi"));
}

void UnitComboBoxesTest::narrowingTheEnabledSetMovesTheValueToTheLowestUnit() {
    TQSActivityUnitComboBox combo;
    combo.SetValue(TQSActivityUnit::au_GBq);
    combo.SetEnabledActivityUnits({TQSActivityUnit::au__mBq, TQSActivityUnit::au_Bq,
                                   TQSActivityUnit::au_kBq, TQSActivityUnit::au_MBq});
    QCOMPARE(combo.Value(), TQSActivityUnit::au__mBq);
    QCOMPARE(ItemTexts(combo), (QStringList{"mBq", "Bq", "kBq", "MBq"}));
    QCOMPARE(combo.currentText(), QString("mBq"));
}

void UnitComboBoxesTest::emptyEnabledSetRestoresTheDefault() {
    TQSDoseUnitComboBox combo;
    combo.SetEnabledDoseUnits({TQSDoseUnit::du_Sv});
    QCOMPARE(combo.count(), 1);
    QCOMPARE(combo.Value(), TQSDoseUnit::du_Sv);
    combo.SetEnabledDoseUnits({});
    QCOMPARE(combo.EnabledDoseUnits(), TQSDoseUnitComboBox::DefaultEnabled);
    QCOMPARE(combo.count(), 5);
    QCOMPARE(combo.Value(), TQSDoseUnit::du_Sv);
}

void UnitComboBoxesTest::programmaticChangesAreSilentUserChoiceNotifies() {
    TQSTimeUnitComboBox combo;
    QSignalSpy spy(&combo, &TQSCustomUnitComboBox::OnChange);
    combo.SetValue(TQSTimeUnit::tuDay);
    combo.SetEnabledTimeUnits(TQSTimeUnitSet::Range(TQSTimeUnit::tuYear, TQSTimeUnit::tuMin));
    QCOMPARE(spy.count(), 0);

    combo.show();
    QVERIFY(QTest::qWaitForWindowExposed(&combo));
    QTest::keyClick(&combo, Qt::Key_Down); // the user moves from "d" to "h"
    QCOMPARE(spy.count(), 1);
    QCOMPARE(combo.Value(), TQSTimeUnit::tuHour);
}

void UnitComboBoxesTest::languageAndLongNamesChangeTheTexts() {
    TQSDoseUnitComboBox dose;
    dose.SetLanguage(TQSLanguage::l_Russian);
    QCOMPARE(ItemTexts(dose), (QStringList{"мкЗв", "мЗв", "Зв", "мбэр", "бэр"}));
    dose.SetLanguage(TQSLanguage::l_Ukrainian);
    QCOMPARE(dose.itemText(4), QString("бер"));
    QCOMPARE(dose.Value(), TQSDoseUnit::du_mSv);

    TQSTimeUnitComboBox time;
    time.SetUseLongNames(true);
    QCOMPARE(ItemTexts(time), (QStringList{"day", "hour", "minute", "second"}));
    time.SetLanguage(TQSLanguage::l_Ukrainian);
    QCOMPARE(time.currentText(), QString("година"));
    time.SetUseLongNames(false);
    QCOMPARE(time.currentText(), QString("год"));
}

void UnitComboBoxesTest::assignCopiesValueAndEnabledSetToTheSameKind() {
    TQSLengthUnitComboBox source;
    source.SetEnabledLengthUnits(
        TQSLengthUnitSet::Range(TQSLengthUnit::lu_mkm, TQSLengthUnit::lu_cm));
    source.SetValue(TQSLengthUnit::lu_cm);
    QFont font = source.font();
    font.setBold(true);
    source.setFont(font);

    TQSLengthUnitComboBox target;
    source.AssignToComboBox(target);
    QCOMPARE(target.EnabledLengthUnits(), source.EnabledLengthUnits());
    QCOMPARE(target.Value(), TQSLengthUnit::lu_cm);
    QCOMPARE(target.currentText(), QString("cm"));
    QVERIFY(target.font().bold());

    TQSDoseUnitComboBox otherKind;
    source.AssignToComboBox(otherKind);
    QCOMPARE(otherKind.Value(), TQSDoseUnit::du_mSv);
    QCOMPARE(otherKind.count(), 5);
}

void UnitComboBoxesTest::initialWidthIs64() {
    TQSActivityUnitComboBox combo;
    QCOMPARE(combo.width(), 64);
}

QTEST_MAIN(UnitComboBoxesTest)
#include "UnitComboBoxesTest.moc"
