#pragma once

#include "ChmHelpFile.h"

#include <QTextBrowser>
#include <QWidget>

#include <functional>
#include <memory>

class QTreeWidget;
class QTreeWidgetItem;

namespace kam {

// Shows the pages of a compiled help file: links inside the file are followed, images loaded
// from it; other links open outside.
class TChmBrowser : public QTextBrowser {
    Q_OBJECT
public:
    explicit TChmBrowser(QWidget* parent = nullptr);
    void SetHelpFile(const TChmHelpFile* file) { FFile = file; }
    static QUrl PageUrl(const std::string& path, const std::string& anchor = {});
    // Where links out of the help file go (the system's browser); tests replace it.
    std::function<void(const QUrl&)> OpenExternal;

protected:
    QVariant loadResource(int type, const QUrl& url) override;

private:
    void FollowLink(const QUrl& link);
    const TChmHelpFile* FFile = nullptr;
};

// The help window: the table of contents beside the page.
class THelpWindow : public QWidget {
    Q_OBJECT
public:
    explicit THelpWindow(QWidget* parent = nullptr);
    ~THelpWindow() override;

    // False when the file cannot be opened.
    bool Open(const std::filesystem::path& path);
    bool IsOpen() const { return FFile && FFile->IsOpen(); }

    bool ShowContents();
    bool ShowTopic(int topic);
    // A locator such as "::HTML\KeyTerms.htm#b_AMAD".
    bool ShowLocator(const std::string& locator);

    TChmBrowser* Browser() const { return FBrowser; }

private:
    bool ShowPage(const std::string& path, const std::string& anchor);
    void FillContents();
    void ContentsClicked(QTreeWidgetItem* item);
    void SelectContentsOf(const QUrl& page);

    std::unique_ptr<TChmHelpFile> FFile;
    QTreeWidget* FContents;
    TChmBrowser* FBrowser;
};

} // namespace kam
