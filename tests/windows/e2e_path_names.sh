#!/usr/bin/env bash
# zorvin.exe under wine: paths as Windows users write them, with backslashes,
# drive letters and names beyond the ANSI code page, reach the right files.
set -euo pipefail
: "${ZORVIN:?ZORVIN must name zorvin.exe}"
export WINEDEBUG=-all
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
fail() {
    echo "FAIL: $*" >&2
    exit 1
}
zorvin() { wine "$ZORVIN" "$@"; }

mkdir "Flotte Straße"
printf 'Location,Frequency\n1,450.012500\n' >"Flotte Straße/Kanäle ☎.csv"
zorvin import 'Flotte Straße\Kanäle ☎.csv' -o 'Flotte Straße\Ü.DAT' ||
    fail "import through a relative path with backslashes and wide characters"
[ -f "Flotte Straße/Ü.DAT" ] || fail "Ü.DAT is not in its directory: $(ls -R)"
# Wine's drive Z: is the root of the Unix file system.
zorvin report "Z:${work//\//\\}\\Flotte Straße\\Ü.DAT" -o report.txt ||
    fail "report through a drive letter"
grep -q '450.0125' report.txt || fail "the report does not show the channel"
echo "e2e_path_names: ok"
