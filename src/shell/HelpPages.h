#pragma once

#include <QString>
#include <QStringList>
#include <vector>

// The help of the program: HTML pages (UTF-8) in the folder "help" of the
// program folder, the contents on "index.html". Each page names in its
// <title> the topic the search lists, and in a <meta name="windows"
// content="frmList_XM frmSubList_XM"> the windows whose F1 opens it, so that a
// new page or a window's page needs no change of the program. Pictures of a
// page lie beside it in the same folder.
namespace HelpPages {

// The help folder of the program folder: strAppPath & "help/".
QString Folder();
// The contents page of a folder: folder & "index.html".
QString Contents(const QString& folder);

struct Page {
    QString file;     // the name in the folder: "itemlist.html"
    QString title;    // <title>, or the file name when it has none
    QStringList windows;
    QString text;     // the text a reader sees: tags dropped, entities read
};

// Every page of the folder (*.html), by file name; none when the folder or
// its pages cannot be read.
std::vector<Page> Pages_Load(const QString& folder);

// The text a reader sees of an HTML text: the head, scripts and tags dropped,
// &lt; &gt; &amp; &quot; &nbsp; and numeric references read, runs of blanks one.
QString PlainText(const QString& html);

struct Found {
    QString file;
    QString title;
    int hits = 0;  // the number of times the words occur on the page
};

// The pages on which every word of the query occurs (words parted by blanks,
// letters compared without case), the page with the most occurrences first,
// then by title. "乘系数" finds the bill's page; an empty query finds nothing.
std::vector<Found> Search(const std::vector<Page>& pages, const QString& query);

// The page whose windows name window ("frmList_XM"); "" when none does.
QString PageOf(const std::vector<Page>& pages, const QString& window);

}  // namespace HelpPages
