#pragma once

#include <QString>

// The files an installation owns by their place in its program folder, which
// no writer of a file the user names may write over, open or not (see
// dao::RefuseFileInUse):
//   TARVO.MDB with -wal, -shm, -journal   "本系统的数据库文件"
//   TARVO.BAK (and companions)            "本系统数据库的备份文件"
//   TARVO.NEW, TARVO.NEW.BAK              "本系统整理数据库的临时文件"
//   TARVO.lock                            "本系统的实例锁文件"
//   定额模板.DE1, .DE3, .DE5, .DE7          "本系统的定额模板文件"
//   every file in 定额标准                  "本系统的定额库文件"
//   Report.grx, SubList_XM.grx, SubList_CL.grx  "本系统的布局文件"
//   ReadMe.TXT                            "本系统的说明文件"
//   tarvo, tarvo-mdbstage                 "本系统的程序文件"
//   清单范本/标准清单章节.CSV (and every name  "本系统的清单范本文件"
//     data/清单范本 ships)
//   every file in help/, at any depth     "本系统的帮助文件"
//   every file in data/, at any depth     "本系统的数据文件"
// A path leads to such a file by any spelling: "./", "..", a symbolic link, a
// hard link (same device and inode). A new name in 定额标准, 清单范本, help/ or
// data/ is the user's (a new library, an export put there): only the files
// standing there are owned.
namespace InstallationFiles {

// Whose file path is, as the refusal says it; "" when the installation in
// programFolder does not own it.
QString OwnerOf(const QString& programFolder, const QString& path);

}  // namespace InstallationFiles
