// SPDX-FileCopyrightText: 2026 The Velmora authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/Profile.h"

namespace velmora {

// A missing section and a missing key both yield fallback; find instead of operator[] keeps a read
// from creating entries.
std::string MemoryProfile::GetString(const std::string& section, const std::string& key,
                                     const std::string& fallback) const {
    const auto s = values.find(section);
    if (s == values.end()) {
        return fallback;
    }
    const auto v = s->second.find(key);
    return v == s->second.end() ? fallback : v->second;
}

void MemoryProfile::SetString(const std::string& section, const std::string& key,
                              const std::string& value) {
    // operator[] creates the section on first use and overwrites any existing value of the key.
    values[section][key] = value;
}

void MemoryProfile::Remove(const std::string& section, const std::string& key) {
    // Removing an absent key or from an absent section does nothing; an emptied section stays in
    // the map.
    const auto s = values.find(section);
    if (s != values.end()) {
        s->second.erase(key);
    }
}

} // namespace velmora
