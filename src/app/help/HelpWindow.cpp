/*
 * Connects a TChmHelpFile to Qt widgets. TChmBrowser serves the file's pages under the "chm" URL
 * scheme through loadResource and routes clicked links. THelpWindow builds a tree from the file's
 * contents, shows pages on request and keeps the tree selection in step with the page shown. The
 * window owns the help file; the browser holds only a pointer, which Open replaces at the same
 * time. Each Show method returns false when the file is not open or the page is not an object in
 * it.
 */
#include "HelpWindow.h"

#include <QDesktopServices>
#include <QHBoxLayout>
#include <QSplitter>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

namespace kam {

namespace {
constexpr const char* Scheme = "chm";
// Column 0 of each tree item stores its page path under this role, and SelectContentsOf compares
// it with the URL path.
constexpr int PathRole = Qt::UserRole;
} // namespace

TChmBrowser::TChmBrowser(QWidget* parent) : QTextBrowser(parent) {
    // Links are followed here: pages of the help file in this window, the rest outside.
    setOpenLinks(false);
    // The default sends outside links to the desktop's handler.
    OpenExternal = [](const QUrl& url) { QDesktopServices::openUrl(url); };
    connect(this, &QTextBrowser::anchorClicked, this, &TChmBrowser::FollowLink);
}

void TChmBrowser::FollowLink(const QUrl& link) {
    // Relative links are resolved against the current page, so "b.htm" clicked on
    // "chm:/HTML/a.htm" becomes "chm:/HTML/b.htm". Pages of the file stay in the browser; anything
    // else goes to OpenExternal when it is set.
    const QUrl target = source().resolved(link);
    if (target.scheme() == QLatin1String(Scheme)) {
        setSource(target);
        return;
    }
    if (OpenExternal)
        OpenExternal(target);
}

QUrl TChmBrowser::PageUrl(const std::string& path, const std::string& anchor) {
    QUrl url;
    url.setScheme(Scheme);
    url.setPath(QString::fromStdString(path));
    // The anchor becomes the URL fragment, which QTextBrowser scrolls to after loading the page.
    if (!anchor.empty())
        url.setFragment(QString::fromStdString(anchor));
    return url;
}

QVariant TChmBrowser::loadResource(int type, const QUrl& url) {
    // URLs of other schemes, and any URL while no file is set, fall through to the default loader;
    // a missing object yields an empty QVariant.
    if (url.scheme() != Scheme || !FFile)
        return QTextBrowser::loadResource(type, url);
    const auto bytes = FFile->ReadObject(url.path().toStdString());
    if (!bytes)
        return {};
    // HTML and style sheets are decoded as UTF-8 text; images and other resources are returned as
    // raw bytes.
    if (type == QTextDocument::HtmlResource || type == QTextDocument::StyleSheetResource)
        return QString::fromUtf8(bytes->data(), static_cast<qsizetype>(bytes->size()));
    return QByteArray(bytes->data(), static_cast<qsizetype>(bytes->size()));
}

THelpWindow::THelpWindow(QWidget* parent)
    : QWidget(parent, Qt::Window), FContents(new QTreeWidget), FBrowser(new TChmBrowser) {
    setWindowTitle(tr("KAM Data Viewer Help"));
    FContents->setHeaderHidden(true);
    auto* splitter = new QSplitter;
    splitter->addWidget(FContents);
    splitter->addWidget(FBrowser);
    splitter->setStretchFactor(1, 3);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(splitter);
    resize(900, 640);
    connect(FContents, &QTreeWidget::itemActivated, this, &THelpWindow::ContentsClicked);
    connect(FContents, &QTreeWidget::itemClicked, this, &THelpWindow::ContentsClicked);
    // This fires for link navigation as well as for calls to ShowPage, so the tree follows every
    // page change.
    connect(FBrowser, &QTextBrowser::sourceChanged, this, &THelpWindow::SelectContentsOf);
}

THelpWindow::~THelpWindow() = default;

bool THelpWindow::Open(const std::filesystem::path& path) {
    // The browser's pointer is updated before the open check, so it never keeps pointing at the
    // file that the assignment just destroyed.
    FFile = std::make_unique<TChmHelpFile>(path);
    FBrowser->SetHelpFile(FFile.get());
    if (!FFile->IsOpen())
        return false;
    FillContents();
    return true;
}

void THelpWindow::FillContents() {
    FContents->clear();
    std::vector<QTreeWidgetItem*> parents;
    for (const auto& entry : FFile->Contents()) {
        // parents holds the chain of items above the current depth and is cut to the entry's
        // level. A level-0 entry becomes a top item, and a level-2 entry after levels 0 and 1
        // becomes a child of the level-1 item. A level that skips ahead attaches to the deepest
        // item present.
        parents.resize(
            std::min<std::size_t>(parents.size(), static_cast<std::size_t>(entry.Level)));
        auto* item =
            parents.empty() ? new QTreeWidgetItem(FContents) : new QTreeWidgetItem(parents.back());
        item->setText(0, QString::fromStdString(entry.Name));
        item->setData(0, PathRole, QString::fromStdString(entry.Path));
        parents.push_back(item);
    }
    FContents->expandAll();
}

// The contents follow the page shown.
void THelpWindow::SelectContentsOf(const QUrl& page) {
    const QString path = page.path();
    // The first item whose stored path equals the URL path is selected; anchors play no part.
    for (QTreeWidgetItemIterator it(FContents); *it; ++it) {
        if ((*it)->data(0, PathRole).toString() == path) {
            // Blocks the tree's signals while the selection changes, so nothing is sent back to
            // the window.
            const QSignalBlocker block(FContents);
            FContents->setCurrentItem(*it);
            return;
        }
    }
}

void THelpWindow::ContentsClicked(QTreeWidgetItem* item) {
    const QString path = item->data(0, PathRole).toString();
    if (!path.isEmpty())
        ShowPage(path.toStdString(), {});
}

bool THelpWindow::ShowPage(const std::string& path, const std::string& anchor) {
    // Checking HasObject keeps the browser from navigating to a page that would load empty.
    if (!IsOpen() || !FFile->HasObject(path))
        return false;
    FBrowser->setSource(TChmBrowser::PageUrl(path, anchor));
    show();
    raise();
    activateWindow();
    return true;
}

bool THelpWindow::ShowContents() {
    return IsOpen() && ShowPage(FFile->DefaultTopic(), {});
}

bool THelpWindow::ShowTopic(int topic) {
    if (!IsOpen())
        return false;
    const auto path = FFile->TopicPath(topic);
    return path && ShowPage(*path, {});
}

bool THelpWindow::ShowLocator(const std::string& locator) {
    // No open check is needed here, because ShowPage makes it.
    const TChmHelpFile::Location location = TChmHelpFile::ParseTopicLocator(locator);
    return ShowPage(location.Path, location.Anchor);
}

} // namespace kam
