#pragma once

#include <functional>

// How a modal dialog is answered: a stand-in set in Runner() receives the
// loaded dialog in place of exec(), so that a test clicks its buttons; without
// one the dialog shows modal. A dialog takes it as a second base:
//
//   class frmDo : public QDialog, public DialogRunner<frmDo> { ... };
//   void frmDo::Run() {
//       frmDo dialog;
//       RunModal(dialog);
//   }
//
//   frmDo::Runner() = [](frmDo& d) { d.btnCancel_Click(); };  // in a test
template <class Dialog>
class DialogRunner {
public:
    // The stand-in that answers the dialog (empty: the dialog shows modal).
    static std::function<void(Dialog&)>& Runner() {
        static std::function<void(Dialog&)> runner;
        return runner;
    }

protected:
    // Hands the loaded dialog to the stand-in, or shows it modal.
    static void RunModal(Dialog& dialog) {
        if (Runner())
            Runner()(dialog);
        else
            dialog.exec();
    }
};
