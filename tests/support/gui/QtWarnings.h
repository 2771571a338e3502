#pragma once

#include <QString>
#include <QStringList>
#include <QtGlobal>

namespace testsupport {

// Records the warnings Qt gives while it lives ("closeEditor called with an
// editor that does not belong to this view" is an editor the grid lost track
// of); the handler that was installed before comes back when it ends. One
// lives at a time.
class QtWarnings {
public:
    QtWarnings();
    ~QtWarnings();
    QtWarnings(const QtWarnings&) = delete;
    QtWarnings& operator=(const QtWarnings&) = delete;
    // The warnings so far that contain the text (all of them for an empty text).
    QStringList With(const QString& text = {}) const;

private:
    QtMessageHandler previous_ = nullptr;
};

}  // namespace testsupport
