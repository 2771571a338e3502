#pragma once

#include <QStringList>

#include "platform/vb/CommonDialog.h"

class QAbstractFileIconProvider;
class QFileDialog;
class QWidget;

namespace platform::gui {

// The Qt name filter of one entry: the description shown, the patterns matched
// without regard to case ("*.TVP" as "*.[tT][vV][pP]", so that "a.tvp" is listed).
QString QtNameFilter(const vb::FileFilter& filter);

// The icons and types of the program's file dialogs, told from names alone:
// no file of a listed folder is opened (the program folder holds the system
// database, whose locks a read of it would drop).
QAbstractFileIconProvider* NameOnlyIcons();

// Sets a QFileDialog up for a request: open or save, caption ("打开"/"另存为"
// when the request has none), folder, proposed name, filters and the one in
// force, default extension, several files, must exist, ask before overwriting,
// icons and types from names alone (NameOnlyIcons).
void ConfigureFileDialog(QFileDialog& dialog, const vb::FileDialogRequest& request);
// The answer of an accepted dialog: the chosen paths and the 1-based filter index.
vb::FileDialogAnswer AnswerOf(const QFileDialog& dialog);

// The chooser the program registers: a modal QFileDialog over the active window.
vb::FileDialogAnswer ChooseFile(const vb::FileDialogRequest& request);

}  // namespace platform::gui
