#pragma once

#include <QString>
#include <functional>
#include <initializer_list>
#include <memory>
#include <vector>

namespace report {

// An item of a Print statement: a text, or a Tab(n) move to character column n.
struct PrintItem {
    QString text;
    int tab = 0;  // > 0: Tab(tab)
    PrintItem(const QString& t) : text(t) {}
    PrintItem(const char* t) : text(QString::fromUtf8(t)) {}
    static PrintItem Tab(int column) {
        PrintItem item{QString()};
        item.tab = column;
        return item;
    }
};

// The line-mode printer on which the property sheets and value lists print:
// CurrentX/CurrentY in twips, a font size in points, Print statements that each
// end their line, NewPage and EndDoc. Within a statement, texts stand in print
// zones of 14 character columns: each text after the first starts at the next
// zone; Tab(n) moves to column n instead (to column n of the next line when the
// line is already past it). A statement returns CurrentX to 0, so callers that
// print from the left margin set CurrentX before every statement.
class LinePrinter {
public:
    virtual ~LinePrinter() = default;

    virtual double CurrentX() const = 0;
    virtual void SetCurrentX(double twips) = 0;
    virtual double CurrentY() const = 0;
    virtual void SetCurrentY(double twips) = 0;
    virtual double FontSize() const = 0;
    virtual void SetFontSize(double points) = 0;

    // One Print statement. A text that holds only line breaks prints nothing, so
    // the statement gives one blank line.
    virtual void Print(const std::vector<PrintItem>& items) = 0;
    void Print(std::initializer_list<PrintItem> items) { Print(std::vector<PrintItem>(items)); }
    void Print() { Print(std::vector<PrintItem>{}); }
    virtual void NewPage() = 0;
    // Ends the job and sends the pages; returns the PDF file written by the
    // virtual printer (empty otherwise).
    virtual QString EndDoc(const QString& caption = QStringLiteral("属性表")) = 0;
};

// A printer that keeps its statements only: what core code printed, for tests
// and for a program without a window system. The text of a statement lays its
// items out by character columns (zones of 14, Tab(n) to column n, counted
// from 1), e.g. {"a", "b"} gives "a" followed by 13 spaces and "b"; a Tab to a
// column the line has passed starts a new line of the same statement ("\n").
class LineRecorder : public LinePrinter {
public:
    struct Statement {
        int page;         // 0-based
        double x, y;      // CurrentX and CurrentY when the statement began, twips
        double fontSize;  // points
        std::vector<PrintItem> items;
        QString Text() const;
    };

    double CurrentX() const override { return x_; }
    void SetCurrentX(double twips) override { x_ = twips; }
    double CurrentY() const override { return y_; }
    void SetCurrentY(double twips) override { y_ = twips; }
    double FontSize() const override { return fontSize_; }
    void SetFontSize(double points) override { fontSize_ = points; }
    using LinePrinter::Print;
    void Print(const std::vector<PrintItem>& items) override;
    void NewPage() override;
    QString EndDoc(const QString& caption = QStringLiteral("属性表")) override;

    const std::vector<Statement>& Statements() const { return statements_; }
    // The texts of the statements, one per statement, in order.
    QStringList Texts() const;
    int PageCount() const { return pages_; }
    bool Ended() const { return ended_; }

private:
    double x_ = 0, y_ = 0, fontSize_ = 9;
    int pages_ = 1;
    bool ended_ = false;
    std::vector<Statement> statements_;
};

// The printer that printing commands use: made by the factory the program
// installs at start-up (a document on the current printer). Without a factory
// a LineRecorder, so that nothing is printed.
using LinePrinterFactory = std::function<std::unique_ptr<LinePrinter>()>;
void SetLinePrinterFactory(LinePrinterFactory factory);
const LinePrinterFactory& CurrentLinePrinterFactory();
std::unique_ptr<LinePrinter> NewLinePrinter();

}  // namespace report
