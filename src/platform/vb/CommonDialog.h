#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

// The common file dialog shared by every file command. The core holds its
// properties and builds the result; the window itself is a chooser that the GUI
// registers at start-up (a QFileDialog), and tests inject a chooser that returns
// paths and a filter index, or a cancel.
namespace vb {

// Flags, added together.
enum CommonDialogFlags : int {
    cdlOFNReadOnly = 0x1,            // the read-only box ticked
    cdlOFNOverwritePrompt = 0x2,     // ask before replacing an existing file
    cdlOFNHideReadOnly = 0x4,        // no read-only box
    cdlOFNAllowMultiselect = 0x200,  // several files may be chosen
    cdlOFNFileMustExist = 0x1000,    // only existing files
    cdlOFNExplorer = 0x80000,        // explorer style
};

// One "description|pattern" entry of a filter; a pattern may list several
// wildcards separated by ";" ("*.CSV;*.TXT").
struct FileFilter {
    QString description;
    QStringList patterns;
};
// The entries of a filter text: "文本格式(*.TXT)|*.TXT|所有文件|*.*" gives two.
std::vector<FileFilter> ParseFilter(const QString& filter);
// The one extension a filter names, without the dot: "DE5" for "*.DE5"; "" for
// "*.*", "LH0-*" or a filter of several patterns.
QString FilterExtension(const FileFilter& filter);
// True for a filter whose files have no extension ("LH0-*"): a name typed
// under it gets no default extension.
bool FilterWithoutExtension(const FileFilter& filter);

// What the chooser is asked to show.
struct FileDialogRequest {
    bool save = false;
    QString title;       // empty: the window's own caption
    QString initDir;     // an existing folder (the program folder when the given one is missing)
    QString fileName;    // the proposed name
    QString defaultExt;  // without the dot
    std::vector<FileFilter> filters;
    int filterIndex = 1;  // 1-based
    int flags = 0;

    bool MultiSelect() const { return (flags & cdlOFNAllowMultiselect) != 0; }
    bool FileMustExist() const { return (flags & cdlOFNFileMustExist) != 0; }
    bool OverwritePrompt() const { return (flags & cdlOFNOverwritePrompt) != 0; }
};

// The chooser's answer: the chosen paths (full paths) and the 1-based index of
// the filter in force, or a cancel.
struct FileDialogAnswer {
    bool cancelled = true;
    QStringList paths;
    int filterIndex = 1;

    static FileDialogAnswer Cancel() { return FileDialogAnswer(); }
    static FileDialogAnswer Choose(const QStringList& paths, int filterIndex = 1) {
        return FileDialogAnswer{false, paths, filterIndex};
    }
};

using FileChooser = std::function<FileDialogAnswer(const FileDialogRequest&)>;
// Replaces the chooser and returns the previous one. Without a chooser every
// dialog is cancelled.
FileChooser SetFileChooser(FileChooser chooser);

// The result text of a choice: one full path, or for several files the folder
// (no trailing separator) and the names separated by NUL:
// "/p/预算项目" NUL "a.TVP" NUL "b.TVP".
QString FileDialogResult(const QStringList& paths);

// The dialog object. A command takes it through Shared(), which gives it back
// with every property at its default: the command sets what it needs, and
// nothing of an earlier command's use (its folder, name, extension, filter or
// flags) reaches its dialog.
class CommonDialog {
public:
    QString DialogTitle;
    QString InitDir;
    QString FileName;   // the proposal in, the result out
    QString FileTitle;  // out: the chosen file's name without its folder ("" for several files)
    QString DefaultExt;
    QString Filter;       // "description|pattern|description|pattern…"
    int FilterIndex = 1;  // set before, read back after the dialog
    int Flags = 0;
    bool CancelError = false;  // a cancel raises error 32755

    // Show the dialog for opening or for saving. On a choice FileName, FileTitle
    // and FilterIndex are set; a single name without an extension gets the
    // extension of the filter chosen, or DefaultExt when that filter names none
    // (on opening only when no file has the name as chosen). On a cancel nothing
    // changes, and error 32755 is raised when CancelError is set.
    void ShowOpen();
    void ShowSave();

    // The dialog shared by every file command, at its defaults; the command
    // holds the reference from setting the properties to reading the result.
    static CommonDialog& Shared();

private:
    void Show(bool save);
};

}  // namespace vb
