#!/bin/sh
# Installs the Debian packages the program and its tests need.
# Does nothing when every package is already present.
set -eu

PACKAGES="build-essential cmake pkg-config qt6-base-dev qt6-base-dev-tools qt6-translations-l10n \
libsqlite3-dev libxlsxwriter-dev libfreexl-dev fonts-arphic-uming \
libgtest-dev libgmock-dev libbenchmark-dev xvfb xauth poppler-utils unzip"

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
$SUDO apt-get update -q
# shellcheck disable=SC2086
$SUDO apt-get install -y -q --no-install-recommends $missing </dev/null
