#pragma once

#include <QDialog>

class QLabel;
class QTreeWidget;

// "清单编码": the coding rule of a bid section's bill, read-only. The chapters
// are those of the standard items the program ships for bid-section files
// (List_XM rows of the bid-section kinds directly under the bill "1"): chapter
// number (strMe), name, its system code (1.1 … 1.7) and the system code of its
// items ("1.2.n"), with the example of an item code under it ("202-1" under
// chapter 200). Below them the rule in words: an item's system code is its
// parent's and its place among its siblings; its bill code (清单编码) is the
// user's text, a new item starting with its place.
class frmCodingRule : public QDialog {
    Q_OBJECT
public:
    explicit frmCodingRule(QWidget* parent = nullptr);
    // Opens a window that deletes itself when closed.
    static frmCodingRule* Show(QWidget* parent);

    QTreeWidget* tvChapters = nullptr;
    QLabel* lblRule = nullptr;
};
