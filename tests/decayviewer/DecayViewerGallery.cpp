// Renders the decay data viewer on a few radionuclides and the converter window with its
// list into pictures for looking at.
// Usage: decayviewer_gallery [FOLDER]   writes viewer-<name>.png and converter.png there
#include "BuiltInDecayData.h"
#include "ConvertXForm.h"
#include "RNInfoXForm.h"
#include "nuclides/RNXPreference.h"

#include <QApplication>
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
    TConvertXForm converter(index, std::filesystem::current_path());
    converter.show();
    QCoreApplication::processEvents();
    converter.grab().save(out.filePath(QStringLiteral("converter.png")));
    return 0;
}
