#!/bin/sh
# SPDX-FileCopyrightText: 2026 The Velmora authors
# SPDX-License-Identifier: GPL-3.0-or-later

# Gives every source, build and script file under version control the two licence lines it
# lacks, in the comment form of its type: after a "#!" line or an XML declaration, after the
# title line of a manual page source, first everywhere else. A file that has them already is left
# as it is, so the script may run any number of times. Files that cannot carry the lines
# (pictures, ladders, test data, comment files) are covered by .reuse/dep5 instead.
set -eu
cd "$(dirname "$0")/.."

# Split so that licence scanners do not take these words for this file's own tags.
TAG_TEXT="SPDX-FileCopyrightText"
TAG_LICENCE="SPDX-License""-Identifier"
COPYRIGHT="2026 The Velmora authors"
LICENCE="GPL-3.0-or-later"

# The comment style of a file: "c" (//), "hash" (#), "xml" (<!-- -->), "scd" (;) or nothing for a
# file that is left alone.
style_of() {
    case "$1" in
    *.cpp | *.h | *.hpp | *.c | *.cc) echo c ;;
    CMakeLists.txt | */CMakeLists.txt | *.cmake | *.cmake.in | Makefile | */Makefile) echo hash ;;
    *.sh | *.bash | *.py | *.yml | *.yaml | *.desktop) echo hash ;;
    .gitignore | */.gitignore | .gitattributes | */.gitattributes | .clang-format) echo hash ;;
    */bash-completion/* | .ci/*) echo hash ;;
    *.xml | *.xml.in | *.md) echo xml ;;
    *.scd | *.scd.in) echo scd ;;
    *)
        # Any other file that starts with "#!" is a script.
        if [ "$(head -c 2 "$1")" = "#!" ]; then echo hash; fi
        ;;
    esac
}

add_header() {
    file=$1
    style=$2
    # Licence lines near the top already: nothing to do.
    if head -n 6 "$file" | grep -q "$TAG_LICENCE:"; then
        return 0
    fi
    case "$style" in
    c) open="// " close="" ;;
    hash) open="# " close="" ;;
    xml) open="<!-- " close=" -->" ;;
    scd) open="; " close="" ;;
    esac
    first=$(head -n 1 "$file")
    keep_first=no
    case "$style:$first" in
    hash:"#!"*) keep_first=yes ;;
    xml:"<?xml"*) keep_first=yes ;;
    scd:*) keep_first=yes ;; # the title line must come first
    esac
    tmp="$file.spdx-tmp"
    {
        if [ "$keep_first" = yes ]; then
            printf '%s\n' "$first"
        fi
        printf '%s%s: %s%s\n' "$open" "$TAG_TEXT" "$COPYRIGHT" "$close"
        printf '%s%s: %s%s\n' "$open" "$TAG_LICENCE" "$LICENCE" "$close"
        # A blank line between the licence and what follows, except in XML and manual pages
        # where it would be part of the text.
        case "$style:$file" in
        c:* | hash:* | xml:*.md) [ -s "$file" ] && echo ;;
        esac
        if [ "$keep_first" = yes ]; then
            tail -n +2 "$file"
        else
            cat "$file"
        fi
    } >"$tmp"
    chmod --reference="$file" "$tmp"
    mv "$tmp" "$file"
    echo "added: $file"
}

git ls-files | while IFS= read -r file; do
    [ -f "$file" ] && [ ! -L "$file" ] || continue
    style=$(style_of "$file")
    [ -n "$style" ] || continue
    add_header "$file" "$style"
done
