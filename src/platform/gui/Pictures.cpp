#include "platform/gui/Pictures.h"

#include <QFileInfo>
#include <QStringList>

namespace Pictures {

namespace {

// Sets the theme once: the search path of the system's icon folders before
// Qt's own, and the first installed theme of the list. Adwaita first, Debian's
// GNOME theme; hicolor holds the fallbacks every theme inherits.
QString Install() {
    QStringList paths = QIcon::themeSearchPaths();
    for (const QString& folder : {QStringLiteral("/usr/share/icons"), QStringLiteral("/usr/local/share/icons")})
        if (!paths.contains(folder)) paths.prepend(folder);
    QIcon::setThemeSearchPaths(paths);
    for (const QString& theme : {QStringLiteral("Adwaita"), QStringLiteral("breeze")}) {
        for (const QString& folder : paths) {
            if (!QFileInfo::exists(folder + QLatin1Char('/') + theme + QStringLiteral("/index.theme"))) continue;
            QIcon::setThemeName(theme);
            QIcon::setFallbackThemeName(QStringLiteral("hicolor"));
            return theme;
        }
    }
    return QString();
}

}  // namespace

QString ThemeName() {
    static const QString theme = Install();
    return theme;
}

QIcon Get(const QString& name) {
    if (ThemeName().isEmpty()) return QIcon();
    return QIcon::fromTheme(name);
}

}  // namespace Pictures
