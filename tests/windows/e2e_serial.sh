#!/usr/bin/env bash
# The COM ports of zorvin.exe under wine, against the Linux build's
# simulated radios on pseudo-terminals: the registry values COM1 and COM2
# under HKLM\Software\Wine\Ports name a radio that sends its memory and a
# silent one (wine maps them when its server starts). zorvin.exe reads the
# radio as the Linux build does and verifies it, by COM1 and by \\.\COM1;
# is refused a port that does not exist and one that another program holds,
# and lists the ports with the one held; and programs the radio in full,
# after which the radio holds the image and verify finds it there.
set -euo pipefail

: "${ZORVIN:?ZORVIN must name zorvin.exe}"
: "${ZORVIN_BUILD_DIR:?ZORVIN_BUILD_DIR must name the build directory}"
source_dir=$(cd "$(dirname "$0")/../.." && pwd)
# A wine prefix of this test's own, whose registry it changes and whose
# server it restarts; made once and kept with the build.
export WINEPREFIX=$ZORVIN_BUILD_DIR/wineprefix-serial WINEDEBUG=-all

work=$(mktemp -d)
export LC_ALL=C.UTF-8
children=()
cleanup() {
    for pid in "${children[@]}"; do kill "$pid" 2>/dev/null || true; done
    wineserver -k 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
fail() {
    echo "FAIL: $*" >&2
    exit 1
}
# What a file of messages says; on Windows each line ends in CR LF.
said() { tr -d '\r' <"$1"; }
# Waits until the command succeeds, for at most about ten seconds.
wait_until() {
    local what=$1
    shift
    for _ in $(seq 1 400); do
        "$@" && return 0
        sleep 0.025
    done
    fail "never: $what"
}

# The Linux programs: the simulated radio, and zorvin to make the data files
# and to hold a port.
tools=$ZORVIN_BUILD_DIR/linux-tools
cmake --preset release -S "$source_dir" -B "$tools" >/dev/null
cmake --build "$tools" --parallel 4 --target zorvin zorvin-radio-sim >/dev/null
linux_zorvin=$tools/zorvin

# A program that holds a device exclusively keeps everyone else from opening
# it but root; as root, wine's server (which opens the devices) runs without
# that privilege.
as_user=()
[ "$(id -u)" != 0 ] || as_user=(setpriv --inh-caps=-sys_admin --bounding-set=-sys_admin)
win() { "${as_user[@]}" wine "$@"; }
wineserver -k 2>/dev/null || true
[ -f "$WINEPREFIX/system.reg" ] || win wineboot -i

cd "$work"
# Two data sets: A in the radio at the start, B programmed into it.
printf '%s\n' 'Location,Frequency,Duplex,Offset,Tone,rToneFreq,cToneFreq,Mode,TStep' \
    '1,446.006250,,0.000000,Tone,88.5,88.5,FM,6.25' \
    '2,446.100000,+,0.500000,,88.5,88.5,FM,12.5' >a.csv
printf '%s\n' 'Location,Frequency,Duplex,Offset,Tone,rToneFreq,cToneFreq,Mode,TStep' \
    '3,145.500000,,0.000000,TSQL,88.5,123.0,FM,12.5' >b.csv
"$linux_zorvin" import a.csv -o A.DAT
"$linux_zorvin" import b.csv -o B.DAT
"$linux_zorvin" image A.DAT -o radio.bin
"$linux_zorvin" image B.DAT -o b.bin

# start_radio NAME [OPTION]: a simulated radio keeping its memory in
# NAME.bin; sets `line` to its pseudo-terminal.
start_radio() {
    "$tools/zorvin-radio-sim" "$1.bin" ${2:-} >"$1.line" 2>"$1.log" &
    children+=($!)
    wait_until "the line of $1" grep -q . "$1.line"
    line=$(head -n 1 "$1.line")
}
start_radio radio
radio_line=$line
start_radio silent --silent
silent_line=$line
win reg add 'HKLM\Software\Wine\Ports' /v COM1 /d "$radio_line" /f >/dev/null
win reg add 'HKLM\Software\Wine\Ports' /v COM2 /d "$silent_line" /f >/dev/null
wineserver -k
wineserver -w

# Read and verify, by the port's name and by its device path.
win "$ZORVIN" read --port COM1 -o X.DAT 2>read.err || fail "read: $(said read.err)"
"$linux_zorvin" read --port "$radio_line" -o L.DAT 2>/dev/null || fail "the Linux build's read"
cmp -s X.DAT L.DAT || fail "read a file other than the Linux build's: $(diff L.DAT X.DAT | head)"
win "$ZORVIN" verify A.DAT --port '\\.\COM1' 2>verify.err || fail "verify A.DAT: $(said verify.err)"
said verify.err | grep -qFx 'The radio on \\.\COM1 holds the data of A.DAT.' ||
    fail "verify A.DAT said: $(said verify.err)"
status=0
win "$ZORVIN" verify B.DAT --port COM1 >differences.out 2>verify.err || status=$?
[ "$status" = 1 ] || fail "verify B.DAT: exit $status"
said verify.err | grep -qFx 'zorvin verify: B.DAT: the radio on COM1 holds other data' ||
    fail "verify B.DAT said: $(said verify.err)"
said differences.out | grep -q '^channel 1: ' || fail "verify B.DAT told no difference"

# A port that is not there.
status=0
win "$ZORVIN" read --port COM9 -o Y.DAT 2>missing.err || status=$?
[ "$status" = 1 ] || fail "read of COM9: exit $status"
[ "$(said missing.err)" = 'zorvin read: COM9 does not exist' ] ||
    fail "read of COM9 said: $(said missing.err)"
[ ! -e Y.DAT ] || fail "read of COM9 wrote Y.DAT"

# A port that another program holds: the Linux build, waiting on the silent
# radio for its start (about 27.5 s).
"$linux_zorvin" read --port "$silent_line" -o held.dat 2>holder.err &
holder=$!
children+=("$holder")
wait_until "the holder waiting" grep -q 'Waiting for the radio' holder.err
status=0
win "$ZORVIN" read --port COM2 -o Z.DAT 2>busy.err || status=$?
[ "$status" = 1 ] || fail "read of the held COM2: exit $status"
[ "$(said busy.err)" = 'zorvin read: COM2 is in use by another program' ] ||
    fail "read of the held COM2 said: $(said busy.err)"
win "$ZORVIN" ports >ports.out || fail "ports failed"
said ports.out | grep -Eqx 'COM1 +\\Device\\Serial[0-9]+' ||
    fail "ports without a free COM1: $(said ports.out)"
said ports.out | grep -Eqx 'COM2 +\\Device\\Serial[0-9]+ +in use by another program' ||
    fail "ports without the held COM2: $(said ports.out)"
kill "$holder"
wait "$holder" 2>/dev/null || true

# A whole Program (about five minutes): the radio then holds B's image.
win "$ZORVIN" program B.DAT --port COM1 --trace trace.txt 2>program.err ||
    fail "program: $(tr '\r' '\n' <program.err | tail -n 3)"
sent=$(grep -c '^[0-9]* COM1 > ' trace.txt)
[ "$sent" = 56000 ] || fail "program sent $sent bytes, not 100 passes of 560"
wait_until "the radio holding B's image" cmp -s radio.bin b.bin
win "$ZORVIN" verify B.DAT --port COM1 2>verify.err || fail "verify after program: $(said verify.err)"

echo "e2e_serial: ok"
