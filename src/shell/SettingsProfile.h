// SPDX-FileCopyrightText: 2026 The Velmora authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "platform/Profile.h"

#include <QSettings>

namespace velmora {

// The per-user profile in QSettings, under the organization "Local AppWizard-Generated
// Applications" and the application "Velmora"; sections are groups.
class SettingsProfile : public Profile {
public:
    static constexpr const char* Organization = "Local AppWizard-Generated Applications";
    static constexpr const char* Application = "Velmora";

    SettingsProfile();

    std::string GetString(const std::string& section, const std::string& key,
                          const std::string& fallback = {}) const override;
    void SetString(const std::string& section, const std::string& key,
                   const std::string& value) override;
    void Remove(const std::string& section, const std::string& key) override;
    void sync() { mSettings.sync(); }

private:
    mutable QSettings mSettings;
};

} // namespace velmora
