#pragma once

#include <QDialog>

namespace kam {

// The about box: what the program is, its version, and that the bundled data are demonstration
// data.
class TAboutBox : public QDialog {
    Q_OBJECT
public:
    explicit TAboutBox(QWidget* parent = nullptr);
    static QString VersionLine();
    static QString DescriptionText();
};

} // namespace kam
