#pragma once

#include <QDialog>
#include <QPointer>
#include <type_traits>

// The single instance of a window reached by its class, as the program reaches
// its one main window, project pane or property window:
//
//   class frmFileOpen : public QDialog, public SingleInstance<frmFileOpen> {
//       friend class SingleInstance<frmFileOpen>;
//   public:
//       static constexpr bool kLoadOnFirstUse = true;  // Instance() runs Form_Load
//   ...
//
// Instance() creates the window on first use (and runs its Form_Load when the
// class asks for it). Exists() tells whether it exists. Unload() is the one
// unload rule: the class lets go of the window at once (Exists() is false and
// the next Instance() makes a fresh one), a dialog's running modal loop ends
// with Rejected, the window hides and is deleted when control returns to the
// event loop, so that a window may unload itself from its own handler. The
// class holds the window through a guarded pointer only: deleting the window
// directly is fine too, and nothing static owns it.
//
// A window that another owner unloads (the pane layout manager deletes a pane
// window with its frame when control returns to the event loop) is let go at
// once in the same way through SingleInstance_LetGo: a command that closes a
// project and opens another in one event (an import) gets fresh windows, never
// the ones whose deletion is pending.
inline constexpr char kSingleInstanceLetGo[] = "tarvoLetGo";

// Marks the window as unloaded for its class's Instance() and Exists().
inline void SingleInstance_LetGo(QObject* window) {
    if (window) window->setProperty(kSingleInstanceLetGo, true);
}

template <class Form>
class SingleInstance {
public:
    static Form& Instance() {
        QPointer<Form>& form = Pointer();
        if (!Live(form)) {
            form = new Form();
            if constexpr (requires { Form::kLoadOnFirstUse; }) {
                if constexpr (Form::kLoadOnFirstUse) form->Form_Load();
            }
        }
        return *form;
    }

    static bool Exists() { return Live(Pointer()); }

    static void Unload() {
        QPointer<Form>& pointer = Pointer();
        if (!Live(pointer)) {
            pointer = nullptr;  // let go already: its owner deletes it
            return;
        }
        Form* form = pointer.data();
        pointer = nullptr;
        if constexpr (std::is_base_of_v<QDialog, Form>) form->done(QDialog::Rejected);
        form->hide();
        form->deleteLater();
    }

protected:
    SingleInstance() = default;
    ~SingleInstance() = default;

private:
    static bool Live(const QPointer<Form>& form) {
        return form && !form->property(kSingleInstanceLetGo).toBool();
    }
    static QPointer<Form>& Pointer() {
        static QPointer<Form> form;
        return form;
    }
};
