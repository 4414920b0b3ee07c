#include "AboutBox.h"

#include "common/Version.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QVBoxLayout>

namespace kam {

TAboutBox::TAboutBox(QWidget* parent) : QDialog(parent) {
    setWindowTitle(tr("About"));
    auto* title = new QLabel(QStringLiteral("<h2>Electronic Annex / KAM Data Viewer</h2>"));
    auto* description = new QLabel(DescriptionText());
    description->setObjectName(QStringLiteral("lDescription"));
    description->setWordWrap(true);
    // A wrapped label in a dialog of fixed width gets the height its text needs only when
    // asked for it at that width.
    constexpr int TextWidth = 436;
    description->setFixedWidth(TextWidth);
    description->setMinimumHeight(description->heightForWidth(TextWidth));
    auto* version = new QLabel(VersionLine());
    version->setObjectName(QStringLiteral("lVersion"));
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(title);
    layout->addWidget(description);
    layout->addWidget(version);
    layout->addWidget(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

QString TAboutBox::VersionLine() {
    return QStringLiteral("Version ") + QString::fromLatin1(ProgramVersion);
}

QString TAboutBox::DescriptionText() {
    return tr("A viewer of occupational internal-dosimetry data: dose coefficients per intake "
              "for every route, material and particle size, organ doses, reference bioassay "
              "functions, dose per content, radon and thoron dose data, and nuclear decay data.\n\n"
              "The data bundled with this program are demonstration data generated from a small "
              "made-up model. They are not for dose assessment. To read real values, choose the "
              "folder of your own data with \"Data folder...\" in the menu of the Help button, "
              "or start the viewer with --data FOLDER for one run.");
}

} // namespace kam
