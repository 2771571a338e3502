/*
 * Turns a folder of HTML pages into an in-memory list that can be searched by words or looked up
 * by window name. Pages_Load reads the files from disk and stores each page's title, window names
 * and plain text; Search and PageOf then work only on the list handed to them, so pages changed on
 * disk show up after another Pages_Load. PlainText does the conversion for both titles and bodies.
 */
#include "shell/HelpPages.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <algorithm>

#include "database/ProgramState.h"

namespace HelpPages {

namespace {

QString Attribute(const QString& tag, const QString& name) {
    // Only a value in double quotes is found; a missing attribute gives an empty string, which the
    // caller's comparison simply fails to match.
    const QRegularExpression re(name + QStringLiteral("\\s*=\\s*\"([^\"]*)\""),
                                QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = re.match(tag);
    return m.hasMatch() ? m.captured(1) : QString();
}

}  // namespace

QString Folder() { return basMain::strAppPath + QStringLiteral("help/"); }

QString Contents(const QString& folder) { return QDir(folder).filePath(QStringLiteral("index.html")); }

QString PlainText(const QString& html) {
    QString text = html;
    // The [\s>] after the name keeps a <header> element from being taken for the head.
    text.remove(QRegularExpression(QStringLiteral("<head[\\s>].*</head>"),
                                   QRegularExpression::CaseInsensitiveOption |
                                       QRegularExpression::DotMatchesEverythingOption));
    // The back reference \1 ends each block at its own closing tag, so the code inside never
    // reaches the text.
    text.remove(QRegularExpression(QStringLiteral("<(script|style)[\\s>].*?</\\1>"),
                                   QRegularExpression::CaseInsensitiveOption |
                                       QRegularExpression::DotMatchesEverythingOption));
    // A blank, not nothing, replaces each tag, so "<td>a</td><td>b</td>" gives "a b" and not "ab".
    // Tags go before the entities are read; otherwise the text "&lt;b&gt;" would become a tag and
    // vanish.
    text.replace(QRegularExpression(QStringLiteral("<[^>]*>")), QStringLiteral(" "));
    static const QRegularExpression number(QStringLiteral("&#(x?)([0-9a-fA-F]+);"));
    QRegularExpressionMatch m;
    while ((m = number.match(text)).hasMatch()) {
        bool ok = false;
        // "&#65;" and "&#x41;" both give "A"; digits that don't parse in their base, as in
        // "&#4F;", are dropped.
        const char32_t code = m.captured(2).toUInt(&ok, m.captured(1).isEmpty() ? 10 : 16);
        text.replace(m.capturedStart(), m.capturedLength(), ok ? QString::fromUcs4(&code, 1) : QString());
    }
    text.replace(QStringLiteral("&lt;"), QStringLiteral("<"));
    text.replace(QStringLiteral("&gt;"), QStringLiteral(">"));
    text.replace(QStringLiteral("&quot;"), QStringLiteral("\""));
    text.replace(QStringLiteral("&nbsp;"), QStringLiteral(" "));
    // Last of the named entities, so that "&amp;lt;" ends as the text "&lt;" and not as "<".
    text.replace(QStringLiteral("&amp;"), QStringLiteral("&"));
    return text.simplified();
}

std::vector<Page> Pages_Load(const QString& folder) {
    std::vector<Page> pages;
    const QDir dir(folder);
    const QStringList files = dir.entryList({QStringLiteral("*.html")}, QDir::Files, QDir::Name);
    for (const QString& file : files) {
        QFile f(dir.filePath(file));
        if (!f.open(QIODevice::ReadOnly)) continue;
        const QString html = QString::fromUtf8(f.readAll());
        Page page;
        page.file = file;
        static const QRegularExpression title(QStringLiteral("<title>(.*?)</title>"),
                                              QRegularExpression::CaseInsensitiveOption |
                                                  QRegularExpression::DotMatchesEverythingOption);
        const QRegularExpressionMatch t = title.match(html);
        page.title = t.hasMatch() ? PlainText(t.captured(1)) : file;
        static const QRegularExpression meta(QStringLiteral("<meta\\s[^>]*>"),
                                             QRegularExpression::CaseInsensitiveOption);
        for (auto it = meta.globalMatch(html); it.hasNext();) {
            const QString tag = it.next().captured(0);
            if (Attribute(tag, QStringLiteral("name")).compare(QStringLiteral("windows"), Qt::CaseInsensitive) == 0)
                page.windows = Attribute(tag, QStringLiteral("content")).split(QLatin1Char(' '), Qt::SkipEmptyParts);
        }
        page.text = PlainText(html);
        pages.push_back(std::move(page));
    }
    return pages;
}

std::vector<Found> Search(const std::vector<Page>& pages, const QString& query) {
    std::vector<Found> found;
    const QStringList words = query.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
    // Without words no page could fail the test below, and all would be found.
    if (words.isEmpty()) return found;
    for (const Page& page : pages) {
        // PlainText drops the head and the title with it, so the title is joined on again to be
        // searched.
        const QString text = page.title + QLatin1Char(' ') + page.text;
        int hits = 0;
        bool every = true;
        for (const QString& word : words) {
            // Matches parts of words too: "list" counts in "itemlist".
            const int n = static_cast<int>(text.count(word, Qt::CaseInsensitive));
            if (n == 0) every = false;
            hits += n;
        }
        if (every) found.push_back({page.file, page.title, hits});
    }
    std::stable_sort(found.begin(), found.end(), [](const Found& a, const Found& b) {
        return a.hits != b.hits ? a.hits > b.hits : a.title < b.title;
    });
    return found;
}

QString PageOf(const std::vector<Page>& pages, const QString& window) {
    // The name must match exactly, case included; of several pages naming the window the first in
    // list order wins.
    for (const Page& page : pages)
        if (page.windows.contains(window)) return page.file;
    return QString();
}

}  // namespace HelpPages
