#pragma once

#include <QString>

#include "platform/Variant.h"

// Persisted per-user settings (the run time's GetSetting/SaveSetting), kept with
// QSettings: application appName (the program uses "TARVO"), group section
// ("Settings"), one text value per key. Tests point QSettings at a temporary
// folder.
namespace vb {

// The stored text, or defaultValue when the key is missing.
QString GetSetting(const QString& appName, const QString& section, const QString& key,
                   const QString& defaultValue = QString());
// Stores the value's text form (CStr): whole numbers without decimals ("1"),
// reals in their shortest form ("2.5", 3.41f as "3.41"), text as it is.
void SaveSetting(const QString& appName, const QString& section, const QString& key, const platform::Variant& value);
// Removes one key (an empty key: the whole section).
void DeleteSetting(const QString& appName, const QString& section, const QString& key = QString());

}  // namespace vb
