/*
 * Shows a folder of HTML help pages in a browser pane, beside a list of topics and a word search.
 * Help_Open must come first: it loads the pages that both lists draw on and sets the folder from
 * which Page_Show builds its paths. Topic clicks, search hits and the contents button all end in
 * Page_Show, while links inside a page and the back and forward buttons work within the text
 * browser itself. Each list has a vector or string list behind it whose index is the row number,
 * and the two must change together.
 */
#include "shell_gui/frmHelp.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QShortcut>
#include <QRegularExpression>
#include <QSplitter>
#include <QTabWidget>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>
#include <algorithm>

frmHelp::frmHelp() : QWidget(nullptr, Qt::Window) {
    setObjectName(QStringLiteral("frmHelp"));
    setWindowTitle(QStringLiteral("TARVO 帮助"));
    // Closing deletes the window with its loaded pages and lists, so no plain pointer to it may be
    // kept past the close.
    setAttribute(Qt::WA_DeleteOnClose);

    btnContents = new QPushButton(QStringLiteral("目录"), this);
    btnContents->setObjectName(QStringLiteral("btnContents"));
    btnBack = new QPushButton(QStringLiteral("后退"), this);
    btnBack->setObjectName(QStringLiteral("btnBack"));
    btnForward = new QPushButton(QStringLiteral("前进"), this);
    btnForward->setObjectName(QStringLiteral("btnForward"));
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(btnContents);
    buttons->addWidget(btnBack);
    buttons->addWidget(btnForward);
    buttons->addStretch();

    tabTopics = new QTabWidget(this);
    tabTopics->setObjectName(QStringLiteral("tabTopics"));
    lstTopics = new QListWidget(tabTopics);
    lstTopics->setObjectName(QStringLiteral("lstTopics"));
    tabTopics->addTab(lstTopics, QStringLiteral("目录"));
    auto* searchPage = new QWidget(tabTopics);
    txtSearch = new QLineEdit(searchPage);
    txtSearch->setObjectName(QStringLiteral("txtSearch"));
    txtSearch->setPlaceholderText(QStringLiteral("输入要查找的词"));
    btnSearch = new QPushButton(QStringLiteral("列出主题"), searchPage);
    btnSearch->setObjectName(QStringLiteral("btnSearch"));
    lstFound = new QListWidget(searchPage);
    lstFound->setObjectName(QStringLiteral("lstFound"));
    auto* searchRow = new QHBoxLayout;
    searchRow->addWidget(txtSearch);
    searchRow->addWidget(btnSearch);
    auto* searchLayout = new QVBoxLayout(searchPage);
    searchLayout->addLayout(searchRow);
    searchLayout->addWidget(lstFound);
    tabTopics->addTab(searchPage, QStringLiteral("搜索"));

    txtPage = new QTextBrowser(this);
    txtPage->setObjectName(QStringLiteral("txtPage"));
    txtPage->setOpenExternalLinks(true);

    auto* splitter = new QSplitter(this);
    splitter->addWidget(tabTopics);
    splitter->addWidget(txtPage);
    // The arguments are the index and its stretch: pane 1, the page, takes the extra width when
    // the window grows.
    splitter->setStretchFactor(1, 3);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(buttons);
    layout->addWidget(splitter);
    resize(980, 680);

    connect(btnContents, &QPushButton::clicked, this, [this] { Page_Show(QString()); });
    connect(btnBack, &QPushButton::clicked, txtPage, &QTextBrowser::backward);
    connect(btnForward, &QPushButton::clicked, txtPage, &QTextBrowser::forward);
    connect(txtPage, &QTextBrowser::backwardAvailable, btnBack, &QWidget::setEnabled);
    connect(txtPage, &QTextBrowser::forwardAvailable, btnForward, &QWidget::setEnabled);
    connect(btnSearch, &QPushButton::clicked, this, [this] { btnSearch_Click(); });
    connect(txtSearch, &QLineEdit::returnPressed, this, [this] { btnSearch_Click(); });
    // Both signals are needed: itemActivated covers Enter on a row, itemClicked a single click on
    // platforms where that does not activate.
    connect(lstFound, &QListWidget::itemActivated, this, [this](QListWidgetItem* item) {
        lstFound_Open(lstFound->row(item));
    });
    connect(lstFound, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
        lstFound_Open(lstFound->row(item));
    });
    connect(lstTopics, &QListWidget::itemActivated, this, [this](QListWidgetItem* item) {
        lstTopics_Open(lstTopics->row(item));
    });
    connect(lstTopics, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
        lstTopics_Open(lstTopics->row(item));
    });
    // The browser sends no history signal before its first page, so the starting state is set by
    // hand.
    btnBack->setEnabled(false);
    btnForward->setEnabled(false);
    // Escape closes the window.
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(escape, &QShortcut::activated, this, &QWidget::close);
}

void frmHelp::Help_Open(const QString& folder, const QString& page) {
    // The order matters: Topics_Fill reads folder_ and pages_, and Page_Show reads folder_, so
    // both fields are set before either call.
    folder_ = folder;
    pages_ = HelpPages::Pages_Load(folder);
    txtPage->setSearchPaths({folder});
    Topics_Fill();
    Page_Show(page);
    // The keys in the list of topics, where the arrows walk the pages (a
    // search that follows takes them to its box).
    tabTopics->setCurrentIndex(0);
    lstTopics->setFocus(Qt::OtherFocusReason);
}

// The pages in the order the contents page links them; pages it does not link
// follow by file name.
void frmHelp::Topics_Fill() {
    topics_.clear();
    lstTopics->clear();
    QFile contents(HelpPages::Contents(folder_));
    if (contents.open(QIODevice::ReadOnly)) {
        const QString html = QString::fromUtf8(contents.readAll());
        // Takes the file name from a double-quoted href and stops before an anchor:
        // "itemlist.html#rows" gives "itemlist.html". A colon cannot match, which keeps out web
        // addresses such as "https:...".
        static const QRegularExpression link(QStringLiteral("href\\s*=\\s*\"([^\"#:]+\\.html)"));
        for (auto it = link.globalMatch(html); it.hasNext();) {
            const QString file = it.next().captured(1);
            if (!topics_.contains(file)) topics_ << file;
        }
    }
    // The contents page itself comes first even if it is also linked further down: links b, index,
    // a become index, b, index, a, and removing duplicates keeps the first of each, so index, b,
    // a.
    topics_.prepend(QStringLiteral("index.html"));
    topics_.removeDuplicates();
    for (const HelpPages::Page& page : pages_)
        if (!topics_.contains(page.file)) topics_ << page.file;
    // Linked files that were not loaded as pages get no row, and they must leave topics_ too,
    // because lstTopics_Open uses the row as its index. With index, x, b and no page x, row 1 is b
    // in both.
    QStringList shown;
    for (const QString& file : topics_) {
        auto it = std::find_if(pages_.begin(), pages_.end(), [&](const HelpPages::Page& p) { return p.file == file; });
        if (it != pages_.end()) {
            lstTopics->addItem(it->title);
            shown << file;
        }
    }
    topics_ = shown;
}

void frmHelp::Page_Show(const QString& file) {
    const QString page = file.isEmpty() ? QStringLiteral("index.html") : file;
    txtPage->setSource(QUrl::fromLocalFile(QDir(folder_).filePath(page)));
}

QString frmHelp::Shown() const {
    const QUrl source = txtPage->source();
    // Only the file name is returned, without folder or anchor.
    return source.isEmpty() ? QString() : QFileInfo(source.toLocalFile()).fileName();
}

void frmHelp::Search_Show() {
    // Tab 1 is the search page, by the order of the addTab calls. Call this after Help_Open, which
    // goes back to tab 0.
    tabTopics->setCurrentIndex(1);
    txtSearch->setFocus();
    txtSearch->selectAll();
}

void frmHelp::btnSearch_Click() {
    found_ = HelpPages::Search(pages_, txtSearch->text());
    lstFound->clear();
    for (const HelpPages::Found& f : found_) lstFound->addItem(f.title);
    // This row has no entry in found_: opening it gives row 0 against size 0, which lstFound_Open
    // turns away. A blank search box with no hits just leaves the list empty.
    if (found_.empty() && !txtSearch->text().trimmed().isEmpty())
        lstFound->addItem(QStringLiteral("（没有找到包含这些词的主题）"));
}

void frmHelp::lstFound_Open(int row) {
    if (row < 0 || row >= static_cast<int>(found_.size())) return;
    Page_Show(found_[static_cast<size_t>(row)].file);
    const QStringList words = txtSearch->text().split(QLatin1Char(' '), Qt::SkipEmptyParts);
    // The page must be shown before this, as find searches the loaded text forward from the
    // cursor. Of several words only the first is selected.
    if (!words.isEmpty()) txtPage->find(words.first());
}

void frmHelp::lstTopics_Open(int row) {
    if (row < 0 || row >= topics_.size()) return;
    Page_Show(topics_.at(row));
}
