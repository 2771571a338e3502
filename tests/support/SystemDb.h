#pragma once

#include <QTemporaryDir>
#include <memory>

#include "database/SystemDatabase.h"
#include "database/SystemRows.h"
#include "database/clsDB_Tarvo.h"
#include "support/TestSupport.h"

namespace testsupport {

// A fresh system database in a temporary program folder, opened by a
// data-access object. The system rows come from the source tree's data folder.
class SystemDb {
public:
    SystemDb() {
        path_ = dir_.filePath(SystemDatabase::FileName());
        SystemDatabase::Create(path_, SystemRows::DataFolder(SourceDir()));
        db = std::make_shared<clsDB_Tarvo>();
        db->setDbPath(path_);
    }
    ~SystemDb() { db->Close(); }
    const QString& Path() const { return path_; }
    QString Folder() const { return dir_.path(); }

    std::shared_ptr<clsDB_Tarvo> db;

private:
    QTemporaryDir dir_;
    QString path_;
};

}  // namespace testsupport
