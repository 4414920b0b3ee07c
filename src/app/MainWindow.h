#pragma once

#include <QMainWindow>

namespace kam {

inline constexpr const char* ApplicationTitle = "Electronic Annex / KAM Data Viewer";

// The main window of the viewer.
class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    explicit MainWindow(QWidget* parent = nullptr);
};

} // namespace kam
