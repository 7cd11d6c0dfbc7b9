#!/usr/bin/env bash
# zorvin.exe under wine: standard input and output carry bytes unchanged, so
# that "-" and "-o -" give what a file gives (the radio image holds LF and
# Ctrl-Z bytes, which a text stream would change or end at), and the data
# files written keep their CR LF line ends.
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

printf 'Location,Frequency\n1,450.012500\n3,462.562500\n' >fleet.csv
zorvin import fleet.csv -o FLEET.DAT
[ "$(head -c 9 FLEET.DAT | od -An -c | tr -s ' ')" = " Z O R V I N A \r \n" ] ||
    fail "FLEET.DAT does not start with the magic line and CR LF"
[ "$(tr -cd '\n' <FLEET.DAT | wc -c)" = "$(tr -cd '\r' <FLEET.DAT | wc -c)" ] ||
    fail "FLEET.DAT has a line end that is not CR LF"

zorvin image FLEET.DAT -o image.bin
[ "$(stat -c %s image.bin)" = 256 ] || fail "the image is not 256 bytes"
grep -q $'\x1a' image.bin && [ "$(tr -cd '\n' <image.bin | wc -c)" -gt 0 ] ||
    fail "the image holds no LF or no Ctrl-Z byte: it shows nothing here"
zorvin image FLEET.DAT -o - >stdout.bin
cmp image.bin stdout.bin || fail "image -o - differs from image -o FILE"

zorvin decode --image image.bin -o FROM_FILE.DAT
zorvin decode --image - -o FROM_STDIN.DAT <image.bin
cmp FROM_FILE.DAT FROM_STDIN.DAT || fail "decode --image - differs from decode --image FILE"
cmp FLEET.DAT FROM_FILE.DAT || fail "the data file does not come back from its image"

zorvin report FLEET.DAT -o report.txt
zorvin report - <FLEET.DAT >report-stdout.txt
cmp report.txt report-stdout.txt || fail "report - to standard output differs from report -o FILE"
echo "e2e_binary_streams: ok"
