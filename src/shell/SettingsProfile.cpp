// SPDX-FileCopyrightText: 2026 The Velmora authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "shell/SettingsProfile.h"

namespace velmora {

namespace {
// Joins section and key with a slash, which QSettings reads as a group: section "Paths" and key
// "Last" become "Paths/Last".
QString keyOf(const std::string& section, const std::string& key) {
    return QString::fromStdString(section) + QLatin1Char('/') + QString::fromStdString(key);
}
} // namespace

SettingsProfile::SettingsProfile()
    : mSettings(QString::fromUtf8(Organization), QString::fromUtf8(Application)) {}

std::string SettingsProfile::GetString(const std::string& section, const std::string& key,
                                       const std::string& fallback) const {
    const QVariant value = mSettings.value(keyOf(section, key));
    // A missing key gives an invalid QVariant and so the fallback; a stored empty string is valid
    // and comes back empty rather than as the fallback.
    return value.isValid() ? value.toString().toStdString() : fallback;
}

void SettingsProfile::SetString(const std::string& section, const std::string& key,
                                const std::string& value) {
    mSettings.setValue(keyOf(section, key), QString::fromStdString(value));
}

void SettingsProfile::Remove(const std::string& section, const std::string& key) {
    mSettings.remove(keyOf(section, key));
}

} // namespace velmora
