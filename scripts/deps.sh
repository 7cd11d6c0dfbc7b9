#!/usr/bin/env bash
# Installs the Debian packages that building (and, with "test", testing) needs.
# As root it installs what is missing with apt-get; otherwise it prints the one
# command to run and stops.
set -euo pipefail

packages=(g++ cmake ninja-build libcups2-dev)
if [ "${1:-}" = test ]; then
    packages+=(libgtest-dev libgmock-dev cups-daemon cups-client cups-filters tmux clang-format)
    # The terminfo reader is held against ncurses' own, over every entry.
    packages+=(libncurses-dev ncurses-term)
    # The install test: manual pages, the bash completion, the Debian package
    # and its checker.
    packages+=(groff-base mandoc bash-completion zsh fish dpkg-dev file lintian)
    # The Windows edition: the cross compiler, GoogleTest's sources to build
    # with it, and wine to run the tests; its package's check, and the text
    # of what the Windows printer prints.
    packages+=(g++-mingw-w64-x86-64-posix googletest wine wine64 unzip ghostscript)
fi

missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

if [ "$(id -u)" -eq 0 ]; then
    export DEBIAN_FRONTEND=noninteractive
    apt-get update -q || true
    apt-get install -y -q --no-install-recommends "${missing[@]}"
else
    echo "Missing packages. Install them with:" >&2
    echo "  sudo apt-get install -y ${missing[*]}" >&2
    exit 1
fi
