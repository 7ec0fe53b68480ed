// SPDX-FileCopyrightText: 2026 The Velmora authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/DocumentTemplate.h"

namespace velmora {

// Pre-increment makes the first title end in 1; each template object keeps its own count.
std::string DocumentTemplate::NextUntitledTitle() {
    return std::string(NewDocBaseName) + std::to_string(++untitledCount);
}

// Name and pattern pairs separated by '|' and ended by "||", e.g. "…|*.plf|…|*.*||".
std::string DocumentTemplate::SaveFilter() {
    return std::string(FilterName) + "|*" + std::string(Extension) + "|" +
           std::string(AllFilesFilterName) + "|*.*||";
}

} // namespace velmora
