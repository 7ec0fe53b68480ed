// SPDX-FileCopyrightText: 2026 The Velmora authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/RecentFileList.h"

#include <algorithm>

namespace velmora {

namespace {
// Slots are 0-based here and 1-based in the profile: index 0 is "File1".
std::string Key(std::size_t index) { return "File" + std::to_string(index + 1); }
} // namespace

void RecentFileList::Load(const Profile& profile) {
    entries.clear();
    for (std::size_t i = 0; i < Size; ++i) {
        // Missing or empty keys are skipped and a path repeated in a later slot is kept once, so
        // the list can load shorter than Size.
        std::string path = profile.GetString(Section, Key(i));
        if (!path.empty() && std::find(entries.begin(), entries.end(), path) == entries.end()) {
            entries.push_back(std::move(path));
        }
    }
}

void RecentFileList::Save(Profile& profile) const {
    // Every slot is written so that entries dropped since loading are removed from the profile
    // too.
    for (std::size_t i = 0; i < Size; ++i) {
        if (i < entries.size()) {
            profile.SetString(Section, Key(i), entries[i]);
        } else {
            profile.Remove(Section, Key(i));
        }
    }
}

void RecentFileList::Add(const std::string& path) {
    if (path.empty()) {
        return;
    }
    // Removing the same path first keeps entries unique; adding a fifth new path cuts the oldest.
    entries.erase(std::remove(entries.begin(), entries.end(), path), entries.end());
    entries.insert(entries.begin(), path);
    if (entries.size() > Size) {
        entries.resize(Size);
    }
}

void RecentFileList::Remove(std::size_t index) {
    // An index past the end is ignored.
    if (index < entries.size()) {
        entries.erase(entries.begin() + static_cast<std::ptrdiff_t>(index));
    }
}

} // namespace velmora
