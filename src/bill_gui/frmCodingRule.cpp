/*
 * Builds a window that explains the bill's codes: a table of chapters read from the database,
 * above a fixed text of the rule. The constructor makes all widgets first and fills the table
 * last, so without an open database the window still appears, with its text and an empty table.
 * The static opener makes the window on the heap and returns without waiting for it to close.
 */
#include "bill_gui/frmCodingRule.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "database/Kinds.h"
#include "database/ProgramState.h"
#include "database/clsDB_Tarvo.h"
#include "platform/dao/Dao.h"

namespace {

// The bid-section kinds as a list for SQL ("12, 13").
QString BidSectionKinds() {
    QStringList kinds;
    // The kinds are joined into the statement's text because one bound value cannot stand for a
    // whole IN list.
    for (const Kinds::FileKind& kind : Kinds::FileKinds())
        if (kind.bidSection) kinds << QString::number(Kinds::ToInt(kind.type));
    return kinds.join(QStringLiteral(", "));
}

}  // namespace

frmCodingRule::frmCodingRule(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmCodingRule"));
    setWindowTitle(QStringLiteral("清单编码"));
    tvChapters = new QTreeWidget(this);
    tvChapters->setObjectName(QStringLiteral("tvChapters"));
    tvChapters->setRootIsDecorated(false);
    tvChapters->setHeaderLabels({QStringLiteral("章号"), QStringLiteral("名称"), QStringLiteral("章的系统编码"),
                                 QStringLiteral("细目的系统编码"), QStringLiteral("细目清单编码示例")});
    lblRule = new QLabel(this);
    lblRule->setObjectName(QStringLiteral("lblRule"));
    lblRule->setWordWrap(true);
    lblRule->setText(QStringLiteral(
        "工程量清单由第100章至第700章组成，章在清单（系统编码 1）之下，系统编码依次为 1.1 至 1.7。"
        "章下细目的系统编码是章的编码加细目在本章中的序号（第200章的第3个细目为 1.2.3），"
        "再下一层再加序号（1.2.3.1）；系统编码由程序维护，层次提升、降低和项目排序时随之改变。\n"
        "清单编码是细目号，在项目表的“清单编码”列中填写和改写：新增细目先以序号为清单编码，"
        "通常改写为以章号开头的节号和细目号，如第200章下的 202-1、203-1-a。程序不检查清单编码的格式。\n"
        "导入清单时，每章以章名行开始（第一列空），其后各行依次为清单编码、名称、单位、数量，"
        "可有第五列系统编码。"));
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    buttons->button(QDialogButtonBox::Close)->setText(QStringLiteral("关闭"));
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(tvChapters);
    layout->addWidget(lblRule);
    layout->addWidget(buttons);
    resize(760, 460);

    if (!basMain::gclsDB_Tarvo || !basMain::gclsDB_Tarvo->Database()) return;
    // Several kinds can carry the same chapter; grouping by WBS leaves one row for each code, with
    // the number and name taken from a row of that group.
    auto rs = basMain::gclsDB_Tarvo->Database()->OpenRecordset(
        QStringLiteral("SELECT strMe, Name, WBS FROM List_XM WHERE FType IN (%1) AND Parent = '1' "
                       "GROUP BY WBS ORDER BY intMe")
            .arg(BidSectionKinds()),
        dao::dbOpenSnapshot);
    for (; !rs->IsEOF(); rs->MoveNext()) {
        const QString chapter = rs->Fields(0).Value().ToString();
        const QString wbs = rs->Fields(2).Value().ToString();
        QString example;
        // Only a three-character number ending in 00 gets an example: "200" gives "202-1", while
        // any other chapter number leaves the column blank.
        if (chapter.size() == 3 && chapter.endsWith(QStringLiteral("00")))
            example = chapter.left(1) + QStringLiteral("02-1");
        // Constructing the item with the tree as parent appends it and hands over its ownership.
        auto* item = new QTreeWidgetItem(
            tvChapters, {chapter, rs->Fields(1).Value().ToString(), wbs, wbs + QStringLiteral(".n"), example});
        static_cast<void>(item);
    }
    tvChapters->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
}

frmCodingRule* frmCodingRule::Show(QWidget* parent) {
    // Closing the window deletes it, so a caller must not use the returned pointer after that.
    auto* dialog = new frmCodingRule(parent);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->show();
    return dialog;
}
