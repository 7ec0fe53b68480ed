#!/bin/sh
# SPDX-FileCopyrightText: 2026 The Velmora authors
# SPDX-License-Identifier: GPL-3.0-or-later

# Installs the Debian packages the build and the tests need; does nothing when all are present.
set -eu

PACKAGES="build-essential cmake ninja-build pkg-config libgtest-dev libgmock-dev googletest \
libbenchmark-dev libcli11-dev qt6-base-dev qt6-svg-dev qt6-translations-l10n qt6-tools-dev qt6-l10n-tools libgl1-mesa-dev clang clang-format \
libclang-rt-14-dev xvfb xauth fonts-wqy-zenhei \
scdoc dpkg-dev fakeroot file lintian appstream desktop-file-utils bash-completion reuse man-db"

missing=""
for p in $PACKAGES; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
        missing="$missing $p"
    fi
done

[ -z "$missing" ] && exit 0

echo "Installing:$missing"
SUDO=""
if [ "$(id -u)" -ne 0 ]; then
    SUDO="sudo"
fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
# shellcheck disable=SC2086
$SUDO apt-get install -y -qq --no-install-recommends $missing >/dev/null
