#!/usr/bin/env bash
# zorvin ports on Linux, in private mount namespaces whose /dev,
# /sys/class/tty and lock directory are directories of ours (the machine's
# are not touched; devices are /dev/null bound in): UARTs only where the
# kernel reports one, then USB adapters, then USB modems, each kind in the
# order of its numbers; the /dev/serial/by-id name of a device that has one;
# the process of a live lock file and nothing for a stale one; nothing that
# is not a serial port's device; and a machine without serial ports, which
# lists nothing.
set -euo pipefail

: "${ZORVIN:?ZORVIN must name the zorvin binary}"
if ! unshare --mount --propagation private true 2>/dev/null; then
    echo "skipped: no private mount namespace here"
    exit 0
fi

work=$(mktemp -d)
holder=""
cleanup() {
    [ -z "$holder" ] || kill "$holder" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# ports_in DEV SYS LOCKS [NAME...]: `zorvin ports` with the device tree DEV,
# the kernel's tty classes SYS and the lock directory LOCKS in place of the
# machine's; the files NAME... of DEV are character devices.
ports_in() {
    local dev=$1 sys=$2 locks=$3
    shift 3
    unshare --mount --propagation private bash -c '
        dev=$1 sys=$2 locks=$3 zorvin=$4
        shift 4
        for name in null "$@"; do mount --bind /dev/null "$dev/$name"; done
        mount --rbind "$dev" /dev
        mount --bind "$sys" /sys/class/tty
        mount --bind "$locks" /var/lock
        exec "$zorvin" ports' - "$dev" "$sys" "$locks" "$ZORVIN" "$@"
}

# A process that lives until the test ends, and one that is gone.
sleep 600 &
holder=$!
sh -c 'exit 0' &
gone=$!
wait "$gone" || true
lock_text() { printf '%10d\n' "$1"; }

dev=$work/dev sys=$work/sys locks=$work/lock
mkdir -p "$dev/serial/by-id" "$sys" "$locks"
# UARTs: the kernel reports a type for those that are fitted, 0 for the rest.
for uart in ttyS0:4 ttyS1:0 ttyS2:4 ttyS10:4; do
    mkdir "$sys/${uart%:*}"
    echo "${uart#*:}" >"$sys/${uart%:*}/type"
done
touch "$dev/"{null,ttyS0,ttyS1,ttyS2,ttyS10,ttyUSB0,ttyUSB1,ttyUSB7,ttyACM0,tty1,ttySAC0,ttyUSBx}
ln -s ../../ttyUSB1 "$dev/serial/by-id/usb-Radio_Cable-if00-port0"
lock_text "$holder" >"$locks/LCK..ttyUSB0"
lock_text "$gone" >"$locks/LCK..ttyS2"
# ttyUSB7 stays a plain file: no device.
listed=$(ports_in "$dev" "$sys" "$locks" ttyUSB0 ttyUSB1 ttyACM0 tty1 ttySAC0 ttyUSBx) ||
    fail "zorvin ports failed"
expected="/dev/ttyS0
/dev/ttyS2
/dev/ttyS10
/dev/ttyUSB0                                                in use by process $holder
/dev/ttyUSB1  /dev/serial/by-id/usb-Radio_Cable-if00-port0
/dev/ttyACM0"
[ "$listed" = "$expected" ] || fail "the list:
$listed
--- expected:
$expected"

# No serial port at all: no line, and success.
empty=$work/empty
mkdir -p "$empty/dev" "$empty/sys" "$empty/lock"
touch "$empty/dev/null"
ports_in "$empty/dev" "$empty/sys" "$empty/lock" >"$work/empty.out" ||
    fail "zorvin ports failed without ports"
[ ! -s "$work/empty.out" ] || fail "lines without ports: $(cat "$work/empty.out")"

echo "e2e_ports: ok"
