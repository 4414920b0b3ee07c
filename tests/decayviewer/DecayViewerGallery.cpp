// Renders the decay data viewer on a few radionuclides and the converter window with its
// list into pictures for looking at.
// Usage: decayviewer_gallery [FOLDER]   writes viewer-<name>.png and converter*.png there; run
// it in the program's folder, where the decay data sources lie
#include "BuiltInDecayData.h"
#include "ConvertXForm.h"
#include "DecayConditions.h"
#include "DecayInventoryList.h"
#include "DecayPage.h"
#include "RNInfoXForm.h"
#include "nuclides/RNXPreference.h"

#include "inputs/QSActivityUnitComboBox.h"

#include <QApplication>
#include <QDateTimeEdit>
#include <QDir>
#include <QPixmap>

using namespace kam;

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const QDir out(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QDir::currentPath());
    TRNXindex& index = RNXIndex();
    index.SetBuiltInData(&BuiltInDecayData());
    index.LoadRNXIndex("", true);
    TQSRNXPreference preference(argv[0]);
    TRNInfoXForm form(index, preference);
    form.resize(1008, 729); // the designed size, whatever the screen
    form.show();
    for (const char* name : {"Cs-137", "U-238", "Cf-252", "Bi-210"}) {
        form.SetRNName(QString::fromLatin1(name));
        QCoreApplication::processEvents();
        form.grab().save(out.filePath(QStringLiteral("viewer-%1.png").arg(name)));
    }
    form.SetRNName(QStringLiteral("Ra-226"));
    form.ShowDecayPage();
    QCoreApplication::processEvents();
    form.grab().save(out.filePath(QStringLiteral("viewer-decay-Ra-226.png")));
    // An inventory of three, aged between two dates, with its air kerma rate at 1 m.
    form.SetRNName(QStringLiteral("Cs-137"));
    TDecayPage& page = *form.DecayPage();
    page.Inventory()->AddLines(
        {{"Cs-137", "1", "mg"}, {"Co-60", "2", "MBq"}, {"Am-241", "2.5", "uCi"}});
    page.Conditions()->FromEdit()->setDateTime(QDateTime(QDate(2015, 3, 1), QTime(0, 0), Qt::UTC));
    page.Conditions()->ToEdit()->setDateTime(QDateTime(QDate(2025, 9, 1), QTime(0, 0), Qt::UTC));
    page.Conditions()->ActivityUnitBox()->SetValue(TQSActivityUnit::au_MBq);
    page.Conditions()->ChooseDates(true);
    QCoreApplication::processEvents();
    form.grab().save(out.filePath(QStringLiteral("viewer-decay-inventory.png")));
    TConvertXForm converter(index, std::filesystem::current_path());
    converter.show();
    QCoreApplication::processEvents();
    converter.grab().save(out.filePath(QStringLiteral("converter.png")));

    // After a conversion of the program's sources in a scratch copy: the result images.
    const std::filesystem::path scratch =
        out.filePath(QStringLiteral("converter-scratch")).toStdString();
    std::filesystem::create_directories(scratch);
    for (const char* name :
         {"velt-07.ndx", "velt-07.rad", "velt-07.bet", "velt-07.ack", "velt-07.nsf", "Index.rnx"})
        std::filesystem::copy_file(std::filesystem::current_path() / name, scratch / name,
                                   std::filesystem::copy_options::overwrite_existing);
    TRNXindex scratchIndex;
    scratchIndex.LoadRNXIndex(scratch.string(), false);
    TConvertXForm converted(scratchIndex, scratch);
    converted.show();
    converted.StartConverting();
    QCoreApplication::processEvents();
    converted.grab().save(out.filePath(QStringLiteral("converter-done.png")));
    std::filesystem::remove_all(scratch);
    return 0;
}
