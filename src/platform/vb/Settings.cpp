/*
 * Keeps per-user text values in a QSettings store that each call opens for itself, with the same
 * scope, names and section/key path, so that what one call saves the next one finds.
 */
#include "platform/vb/Settings.h"

#include <QSettings>

#include "platform/vb/Conversions.h"

namespace vb {

namespace {

QString KeyPath(const QString& section, const QString& key) { return section + QLatin1Char('/') + key; }

}  // namespace

QString GetSetting(const QString& appName, const QString& section, const QString& key, const QString& defaultValue) {
    QSettings store(QSettings::defaultFormat(), QSettings::UserScope, appName, appName);
    const QVariant value = store.value(KeyPath(section, key));
    // An invalid variant means no such key; a key saved as "" is valid and gives "", not the
    // default.
    return value.isValid() ? value.toString() : defaultValue;
}

void SaveSetting(const QString& appName, const QString& section, const QString& key, const platform::Variant& value) {
    QSettings store(QSettings::defaultFormat(), QSettings::UserScope, appName, appName);
    store.setValue(KeyPath(section, key), value.ToString());
}

void DeleteSetting(const QString& appName, const QString& section, const QString& key) {
    QSettings store(QSettings::defaultFormat(), QSettings::UserScope, appName, appName);
    // Removing a section's name takes every key below it too.
    store.remove(key.isEmpty() ? section : KeyPath(section, key));
}

}  // namespace vb
