#!/bin/sh
# Installs the Debian packages the program and its tests need.
# Does nothing when every package is already present.
set -eu

PACKAGES="build-essential cmake pkg-config qt6-base-dev qt6-base-dev-tools qt6-base-private-dev qt6-translations-l10n \
libsqlite3-dev libxlsxwriter-dev libcups2-dev fonts-arphic-uming \
libgtest-dev libgmock-dev libbenchmark-dev xvfb xauth poppler-utils clang-format unzip \
galculator cups-daemon cups-client"
# qt6-base-private-dev: the tests give input through the window system's
# queue (qpa/qwindowsysteminterface.h), as a real click or key arrives.
# libcups2-dev: the printer hands each whole document to CUPS and reads its answer.
# cups-daemon, cups-client: the printing tests start a CUPS server of their own
# (cupsd, lpadmin, cupsdisable, cupsreject); the program needs neither.
# galculator: the calculator that the main window's 计算器 button starts when
# the desktop brings none of its own (gnome-calculator, kcalc, mate-calc).

missing=""
for p in $PACKAGES; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
        missing="$missing $p"
    fi
done

# The tests run once more under a decimal-comma locale.
TEST_LOCALE="de_DE.UTF-8"
has_test_locale() {
    locale -a 2>/dev/null | grep -qix 'de_DE.utf8'
}
if has_test_locale; then
    missing_locale=""
else
    missing_locale="yes"
    if ! dpkg-query -W -f='${Status}' locales 2>/dev/null | grep -q "install ok installed"; then
        missing="$missing locales"
    fi
fi

[ -z "$missing" ] && [ -z "$missing_locale" ] && exit 0

SUDO=""
if [ "$(id -u)" -ne 0 ]; then
    SUDO="sudo"
fi
export DEBIAN_FRONTEND=noninteractive
if [ -n "$missing" ]; then
    echo "Installing:$missing"
    $SUDO apt-get update -q
    # shellcheck disable=SC2086
    $SUDO apt-get install -y -q --no-install-recommends $missing </dev/null
fi
if ! has_test_locale; then
    echo "Generating the locale $TEST_LOCALE"
    $SUDO sh -c "grep -qx '$TEST_LOCALE UTF-8' /etc/locale.gen 2>/dev/null || echo '$TEST_LOCALE UTF-8' >> /etc/locale.gen"
    $SUDO locale-gen </dev/null
fi
