#!/usr/bin/env bash
# The Windows edition under wine beside the Linux build, in one run on the
# same machine:
#   - start-up, first frame, bytes per key and idle processor time, through
#     bench/startup_idle.sh with both programs (zorvin.exe started by wine);
#   - the pacing of a whole Program (100 passes of 560 bytes) by each, to a
#     simulated radio on a pseudo-terminal of its own (wine's COM1 names the
#     one of zorvin.exe), judged by the sending side's trace: the gaps
#     between the bytes sent, against the byte pause of 5.4925 ms.
# Usage: bench/windows_edition.sh   (after cmake --build --preset bench and
# cmake --build --preset windows). Needs wine, tmux, dialog and whiptail.
# Takes about six minutes; prints the figures and asserts nothing.
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
linux=$here/../build/bench/zorvin
sim=$here/../build/bench/zorvin-radio-sim
exe=$(realpath "$here/../build/windows/zorvin.exe")
for program in "$linux" "$sim" "$exe"; do
    [ -e "$program" ] || { echo "no $program (build the bench and windows presets)" >&2; exit 1; }
done
work=$(mktemp -d)
export WINEPREFIX=${WINEPREFIX:-$work/wineprefix} WINEDEBUG=-all
children=()
cleanup() {
    for pid in "${children[@]}"; do kill "$pid" 2>/dev/null || true; done
    wineserver -k 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
[ -f "$WINEPREFIX/system.reg" ] || wineboot -i >/dev/null 2>&1
wineserver -w

# zorvin.exe as a program that the start-up benchmark can exec.
printf '#!/bin/sh\nexec wine %q "$@"\n' "$exe" >"$work/zorvin.exe-under-wine"
chmod +x "$work/zorvin.exe-under-wine"
echo "== start-up, bytes and idling: the Linux build, then zorvin.exe under wine"
"$here/startup_idle.sh" "$linux" "$work/zorvin.exe-under-wine"

echo "== pacing of a whole Program"
cd "$work"
printf 'Location,Frequency\n1,446.006250\n2,446.100000\n' >fleet.csv
"$linux" import fleet.csv -o FLEET.DAT
as_user=()
[ "$(id -u)" != 0 ] || as_user=(setpriv --inh-caps=-sys_admin --bounding-set=-sys_admin)
radio() {
    "$sim" "$1.bin" >"$1.line" 2>/dev/null &
    children+=($!)
    for _ in $(seq 1 400); do grep -q . "$1.line" && break; sleep 0.025; done
    head -n 1 "$1.line"
}
linux_line=$(radio linux)
windows_line=$(radio windows)
"${as_user[@]}" wine reg add 'HKLM\Software\Wine\Ports' /v COM1 /d "$windows_line" /f >/dev/null
wineserver -k
wineserver -w
"$linux" program FLEET.DAT --port "$linux_line" -q --trace linux.trace &
linux_program=$!
"${as_user[@]}" wine "$exe" program FLEET.DAT --port COM1 -q --trace windows.trace
wait "$linux_program"

# gaps TRACE: the figures of the gaps between the '>' lines of a trace, in ms.
gaps() {
    awk '$3 == ">" { if (last) print ($1 - last) / 1000; last = $1 }' "$1" | sort -n |
        awk -v pause=5.4925 '{ g[NR] = $1; if ($1 < pause) below++ }
            END { printf "%d gaps: min %.4f, median %.4f, 99th pct %.4f, max %.4f ms; median - pause %+.1f us; below the pause %d\n",
                  NR, g[1], g[int(NR / 2) + 1], g[int(NR * 0.99)], g[NR], (g[int(NR / 2) + 1] - pause) * 1000, below + 0 }'
}
printf 'Linux:          '; gaps linux.trace
printf 'Windows (wine): '; gaps windows.trace
