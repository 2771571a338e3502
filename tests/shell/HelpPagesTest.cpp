// The help pages of the program folder: their titles and windows, the text a
// reader sees, the search, and links that lead to pages that exist.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include "shell/HelpPages.h"
#include "support/TestSupport.h"

namespace {

using testsupport::U;

const QString kHelp = QStringLiteral(TARVO_SOURCE_DIR "/help");

const HelpPages::Page* Find(const std::vector<HelpPages::Page>& pages, const QString& file) {
    for (const HelpPages::Page& p : pages)
        if (p.file == file) return &p;
    return nullptr;
}

TEST(HelpPages, TheShippedContentsPageLoadsWithItsTitleAndWindow) {
    const std::vector<HelpPages::Page> pages = HelpPages::Pages_Load(kHelp);
    EXPECT_TRUE(QFile::exists(HelpPages::Contents(kHelp)));
    const HelpPages::Page* contents = Find(pages, QStringLiteral("index.html"));
    ASSERT_NE(contents, nullptr);
    EXPECT_EQ(contents->title, U("TARVO 帮助目录"));
    EXPECT_EQ(HelpPages::PageOf(pages, QStringLiteral("frmMain")), QStringLiteral("index.html"));
    EXPECT_EQ(HelpPages::PageOf(pages, QStringLiteral("frmList_XM")), QStringLiteral("itemlist.html"));
    EXPECT_EQ(HelpPages::PageOf(pages, QStringLiteral("frmJGDE")), QStringLiteral("standards.html"));
    EXPECT_EQ(HelpPages::PageOf(pages, QStringLiteral("frmNoSuchWindow")), QString());
    // The text holds no markup and no head.
    EXPECT_FALSE(contents->text.contains(QLatin1Char('<')));
    EXPECT_FALSE(contents->text.contains(QStringLiteral("font-family")));
}

// "乘系数" is on the bill's page most often; every page listed holds the word;
// all words must occur; case does not count; an empty query finds nothing.
TEST(HelpPages, SearchListsThePagesThatHoldEveryWord) {
    const std::vector<HelpPages::Page> pages = HelpPages::Pages_Load(kHelp);
    const std::vector<HelpPages::Found> found = HelpPages::Search(pages, U("乘系数"));
    ASSERT_FALSE(found.empty());
    EXPECT_EQ(found.front().file, QStringLiteral("bills.html"));
    EXPECT_EQ(found.front().title, U("工程量清单：分摊与乘系数调价"));
    for (const HelpPages::Found& f : found) {
        EXPECT_TRUE(Find(pages, f.file)->text.contains(U("乘系数")) || f.title.contains(U("乘系数"))) << f.file.toStdString();
        EXPECT_GT(f.hits, 0);
    }
    for (size_t i = 1; i < found.size(); ++i) EXPECT_GE(found[i - 1].hits, found[i].hits);
    const std::vector<HelpPages::Found> both = HelpPages::Search(pages, U("乘系数 累进办法"));
    for (const HelpPages::Found& f : both) {
        EXPECT_TRUE(Find(pages, f.file)->text.contains(U("累进办法"))) << f.file.toStdString();
        EXPECT_TRUE(Find(pages, f.file)->text.contains(U("乘系数"))) << f.file.toStdString();
    }
    EXPECT_LT(both.size(), found.size());
    EXPECT_EQ(HelpPages::Search(pages, QStringLiteral("pdf")).size(), HelpPages::Search(pages, QStringLiteral("PDF")).size());
    EXPECT_TRUE(HelpPages::Search(pages, QStringLiteral("  ")).empty());
    EXPECT_TRUE(HelpPages::Search(pages, U("没有这个词的页面")).empty());
}

// The page of the keys is found by the words a user would look for, and the
// contents page links it; F1 in the dialogs of the bill, the page set-up and
// the options leads to their pages.
TEST(HelpPages, TheKeysHaveAPageOfTheirOwn) {
    const std::vector<HelpPages::Page> pages = HelpPages::Pages_Load(kHelp);
    const HelpPages::Page* keys = Find(pages, QStringLiteral("keys.html"));
    ASSERT_NE(keys, nullptr);
    EXPECT_EQ(keys->title, U("快捷键"));
    EXPECT_TRUE(Find(pages, QStringLiteral("index.html"))->text.contains(U("快捷键")));
    for (const char* word : {"快捷键", "F2", "F6", "Ctrl+PgDn", "Ctrl+Tab", "Esc", "Ctrl+F4"}) {
        SCOPED_TRACE(word);
        const std::vector<HelpPages::Found> found = HelpPages::Search(pages, U(word));
        ASSERT_FALSE(found.empty());
        EXPECT_EQ(found.front().file, QStringLiteral("keys.html"));
    }
    const struct {
        const char* window;
        const char* page;
    } windows[] = {{"frmDo", "bills.html"},          {"frmShare", "bills.html"},     {"frmCodingRule", "bills.html"},
                   {"frmPageSetup", "reports.html"}, {"frmOption", "summary.html"}, {"frmProperty", "projects.html"}};
    for (const auto& w : windows)
        EXPECT_EQ(HelpPages::PageOf(pages, QString::fromLatin1(w.window)), QString::fromLatin1(w.page)) << w.window;
}

// Every link of a page to another page of the help leads to a page that exists.
TEST(HelpPages, EveryLinkLeadsToAnExistingPage) {
    const QDir dir(kHelp);
    const QRegularExpression link(QStringLiteral("href\\s*=\\s*\"([^\"#:]+)"));
    int links = 0;
    for (const QString& file : dir.entryList({QStringLiteral("*.html")}, QDir::Files)) {
        QFile f(dir.filePath(file));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QString html = QString::fromUtf8(f.readAll());
        for (auto it = link.globalMatch(html); it.hasNext();) {
            const QString target = it.next().captured(1);
            ++links;
            EXPECT_TRUE(dir.exists(target)) << file.toStdString() << " -> " << target.toStdString();
        }
    }
    EXPECT_GT(links, 20);
}

struct PlainCase {
    const char* html;
    const char* text;
};

// What a page says a command does, against what the command does: the
// summary adds the files of each kind on their own (01-1 of the routes, of
// the bridges), and no sheet holds the project's total of both.
TEST(HelpPages, APageSaysWhatItsCommandDoes) {
    const std::vector<HelpPages::Page> pages = HelpPages::Pages_Load(kHelp);
    const struct {
        const char* file;
        const char* says;
        const char* never;
    } claims[] = {
        {"summary.html", "按文件类型分别汇总", "各路线、桥梁文件的计算结果相加"},
        {"summary.html", "没有哪一张表打印路线与桥梁合在一起的项目总额", "得到项目的汇总表"},
        {"summary.html", "填写不为 0 的序号，0 表示不参与汇总", "大于 0 的序号"},
    };
    for (const auto& c : claims) {
        SCOPED_TRACE(std::string(c.file) + ": " + c.says);
        const HelpPages::Page* page = Find(pages, QString::fromUtf8(c.file));
        ASSERT_NE(page, nullptr);
        const QString text = QString(page->text).remove(QLatin1Char('\n'));
        EXPECT_TRUE(text.contains(U(c.says)));
        EXPECT_FALSE(text.contains(U(c.never)));
    }
}

TEST(HelpPages, PlainTextDropsMarkupAndReadsEntities) {
    const PlainCase cases[] = {
        {"<html><head><title>甲</title><style>p { x }</style></head><body><p>乙</p></body></html>", "乙"},
        {"<p>A &lt;b&gt; &amp; &quot;c&quot;&nbsp;d</p>", "A <b> & \"c\" d"},
        {"<p>&#20056;&#x7CFB;数</p>", "乘系数"},
        {"<b>一</b>\n\n  <i>二</i>", "一 二"},
        {"<script>var a = 1;</script>文", "文"},
    };
    for (const PlainCase& c : cases) EXPECT_EQ(HelpPages::PlainText(U(c.html)), U(c.text)) << c.html;
}

}  // namespace
