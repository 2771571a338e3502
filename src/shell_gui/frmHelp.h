#pragma once

#include <QWidget>
#include <vector>

#include "platform/gui/SingleInstance.h"
#include "shell/HelpPages.h"

class QLineEdit;
class QListWidget;
class QPushButton;
class QTabWidget;
class QTextBrowser;

// The help window "TARVO 帮助": on the left the tabs "目录" (the pages in the
// order the contents page links them) and "搜索" (a word or words, the pages
// that hold them, most often first); on the right the page, whose links move
// within the help. A page opened from the search shows the first place of the
// word selected. One window, a window of its own beside the main window (or
// beside the modal dialog whose F1 opened it); Escape closes it.
class frmHelp : public QWidget, public SingleInstance<frmHelp> {
    Q_OBJECT
public:
    // Reads the pages of folder (again) and shows page ("" the contents).
    void Help_Open(const QString& folder, const QString& page);
    void Page_Show(const QString& file);
    // The search tab with the focus in its box.
    void Search_Show();
    // Lists the pages found for the text of txtSearch.
    void btnSearch_Click();
    void lstFound_Open(int row);
    void lstTopics_Open(int row);

    QString Folder() const { return folder_; }
    // The page shown ("itemlist.html"), "" when none.
    QString Shown() const;

    QPushButton* btnContents = nullptr;
    QPushButton* btnBack = nullptr;
    QPushButton* btnForward = nullptr;
    QTabWidget* tabTopics = nullptr;
    QListWidget* lstTopics = nullptr;
    QLineEdit* txtSearch = nullptr;
    QPushButton* btnSearch = nullptr;
    QListWidget* lstFound = nullptr;
    QTextBrowser* txtPage = nullptr;

private:
    friend class SingleInstance<frmHelp>;
    frmHelp();
    void Topics_Fill();

    QString folder_;
    std::vector<HelpPages::Page> pages_;
    std::vector<HelpPages::Found> found_;
    QStringList topics_;
};
