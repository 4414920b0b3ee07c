#pragma once

#include "text/Caption.h"

#include <QWidget>

#include <vector>

class QComboBox;
class QFontComboBox;
class QLineEdit;
class QToolButton;

namespace kam {

class TQSGraph;

// The floating caption editor: the text and the character formats of the chart's titles; a
// format applies to the selected characters, or to the whole title when nothing is selected.
class TQSGraphToolBarForm : public QWidget {
    Q_OBJECT
public:
    explicit TQSGraphToolBarForm(TQSGraph& graph, QWidget* parent = nullptr);

    QComboBox* ElementBox() const { return FElement; }
    QLineEdit* CaptionEdit() const { return FCaption; }
    QComboBox* SizeBox() const { return FSize; }
    QToolButton* Button(int index) const { return FToggles[static_cast<std::size_t>(index)]; }
    enum ToggleIndex { Bold, Italic, Underline, StrikeOut, Superscript, Subscript };
    // Which title is edited: 0 chart title, 1 X axis title, 2 Y axis title.
    TQSCustomTitle& Title();

private:
    QString Text(int text) const;
    void Load();
    void Edited(const QString& text);
    // The selected characters as byte positions of the title's text, or the whole title.
    std::pair<std::size_t, std::size_t> Range() const;
    void Toggle(int index, bool on);
    void SetFontName(const QString& name);
    void SetSize(int points);
    void ChooseColor(bool background);

    TQSGraph& FGraph;
    QComboBox* FElement;
    QLineEdit* FCaption;
    QFontComboBox* FFont;
    QComboBox* FSize;
    std::vector<QToolButton*> FToggles;
    bool FLoading = false;
};

} // namespace kam
