// SPDX-FileCopyrightText: 2026 The Velmora authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <functional>
#include <unordered_map>

namespace velmora {

// The commands one part of the application handles, by id, with the states its menu items and
// buttons take. The active view, its document, the ladder window, the main window and the
// application each keep one; a command goes to the first of them, in that order, that has its
// id, and a command that none of them has is disabled.
class CommandMap {
public:
    struct Entry {
        std::function<void()> handler;
        std::function<bool()> enabled; // empty: always enabled
        std::function<bool()> checked; // empty: never shows a check mark
    };

    void connect(int id, std::function<void()> handler, std::function<bool()> enabled = {},
                 std::function<bool()> checked = {}) {
        mEntries[id] = Entry{std::move(handler), std::move(enabled), std::move(checked)};
    }
    void disconnect(int id) { mEntries.erase(id); }

    const Entry* find(int id) const {
        const auto it = mEntries.find(id);
        return it == mEntries.end() ? nullptr : &it->second;
    }

private:
    std::unordered_map<int, Entry> mEntries;
};

// Anything that keeps a command map: views and documents offer theirs this way.
class CommandSource {
public:
    virtual ~CommandSource() = default;
    virtual CommandMap& commands() = 0;
};

} // namespace velmora
