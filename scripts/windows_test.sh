#!/usr/bin/env bash
# The Windows edition: builds zorvin.exe with warnings as errors, then the
# tests cross-compiled, and runs them under wine (CTest's emulator) in a wine
# prefix of the build's own.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
cd "$here"
export WINEPREFIX="${WINEPREFIX:-$here/build/wineprefix}" WINEDEBUG=-all
if [ ! -f "$WINEPREFIX/system.reg" ]; then
    mkdir -p "$WINEPREFIX"
    wineboot -i
    wineserver -w
fi
# The tests' wine processes share one server; it goes with the run.
trap 'wineserver -k 2>/dev/null || true' EXIT
cmake --preset windows
cmake --build --preset windows
cmake --preset windows-test
cmake --build --preset windows-test
# Now and then a wine process fails to start at all, under load, and its test
# ends at once with no output; a failed test is run once more for that.
ctest --preset windows-test --repeat until-pass:2
