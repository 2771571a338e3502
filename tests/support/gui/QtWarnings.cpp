/*
 * Collects Qt's warning and critical messages in one list while its handler is installed; no
 * message is passed on to the previous handler.
 */
#include "support/gui/QtWarnings.h"

namespace testsupport {

namespace {

QStringList& Recorded() {
    // Static because Qt takes a plain function as handler, which carries no object.
    static QStringList recorded;
    return recorded;
}

void RecordWarning(QtMsgType type, const QMessageLogContext&, const QString& message) {
    if (type == QtWarningMsg || type == QtCriticalMsg) Recorded() << message;
}

}  // namespace

QtWarnings::QtWarnings() {
    Recorded().clear();
    previous_ = qInstallMessageHandler(RecordWarning);
}

QtWarnings::~QtWarnings() { qInstallMessageHandler(previous_); }

QStringList QtWarnings::With(const QString& text) const {
    QStringList out;
    for (const QString& w : Recorded())
        if (text.isEmpty() || w.contains(text)) out << w;
    return out;
}

}  // namespace testsupport
