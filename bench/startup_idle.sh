#!/usr/bin/env bash
# Start-up, idling and redraw cost of the full-screen program, side by side
# with dialog and whiptail showing a menu in the same terminal (tmux, 80x25):
#   - time from start to the first full frame on the screen, median of 10 runs;
#   - processor time and wake-ups (context switches) while idle for 10 s at
#     the main menu;
#   - peak resident memory;
#   - bytes written for one Down in an open drop-down (for dialog and
#     whiptail: in their menu).
# Usage: bench/startup_idle.sh [ZORVIN]  (default: $ZORVIN, else build/bench/zorvin)
# Prints the figures; asserts nothing.
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
zorvin=${1:-${ZORVIN:-$here/../build/bench/zorvin}}
[ -x "$zorvin" ] || { echo "no zorvin binary at $zorvin (cmake --build --preset bench)" >&2; exit 1; }
for tool in tmux dialog whiptail; do
    command -v "$tool" >/dev/null || { echo "$tool is not installed" >&2; exit 1; }
done
runs=${RUNS:-10}
idle_seconds=${IDLE_SECONDS:-10}

work=$(mktemp -d)
server="zorvin-bench-$$"
export LC_ALL=C.UTF-8
tm() { tmux -L "$server" -f /dev/null "$@"; }
cleanup() {
    tm kill-server 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

tm new-session -d -x 80 -y 25 -s bench -c "$work" "sleep 100000"
tm set -g escape-time 0
tm set -g status off
tm set -g remain-on-exit on

now_us() { echo "${EPOCHREALTIME/./}"; }
screen() { tm capture-pane -p -t bench; }
# Polls the screen until it shows the text; fails after 10 s.
wait_for() {
    local deadline=$(($(now_us) + 10000000))
    until screen | grep -Fq -- "$1"; do
        [ "$(now_us)" -lt "$deadline" ] || { echo "never saw: $1" >&2; screen >&2; exit 1; }
    done
}
wait_gone() {
    local deadline=$(($(now_us) + 10000000))
    while screen | grep -Fq -- "$1"; do
        [ "$(now_us)" -lt "$deadline" ] || { echo "still showing: $1" >&2; exit 1; }
    done
}
pane_pid() { tm display -p -t bench '#{pane_pid}'; }
# Starts a command in the pane (exec: the pane's process is the program).
launch() { tm respawn-pane -k -t bench -c "$work" "exec $1"; }

# Processor time in ns and context switches of a process, all its threads.
cpu_ns() { awk '{ s += $1 } END { print s }' /proc/"$1"/task/*/schedstat; }
switches() {
    awk '/^(non)?voluntary_ctxt_switches/ { s += $2 } END { print s }' /proc/"$1"/task/*/status
}
peak_kib() { awk '/^VmHWM/ { print $2 }' /proc/"$1"/status; }
written() { awk '/^wchar/ { print $2 }' /proc/"$1"/io; }
# Waits until the process has written nothing for 200 ms.
settle() {
    local last now quiet=0
    last=$(written "$1")
    while [ "$quiet" -lt 20 ]; do
        sleep 0.01
        now=$(written "$1")
        if [ "$now" = "$last" ]; then quiet=$((quiet + 1)); else quiet=0; last=$now; fi
    done
}
median() { sort -n | awk '{ v[NR] = $1 } END { m = (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2; printf "%.1f", m / 1000 }'; }

menu_items='1 One 2 Two 3 Three 4 Four 5 Five'
declare -A command frame_text
command[zorvin]="'$zorvin'"
frame_text[zorvin]="< Color >"
command[dialog]="dialog --menu Choose 15 40 5 $menu_items"
frame_text[dialog]="<Cancel>"
command[whiptail]="whiptail --menu Choose 15 40 5 $menu_items"
frame_text[whiptail]="<Cancel>"

declare -A start_ms idle_cpu idle_wakeups peak down_bytes
for program in zorvin dialog whiptail; do
    times=()
    for _ in $(seq 1 "$runs"); do
        rm -f "$work"/*.cfg
        t0=$(now_us)
        launch "${command[$program]}"
        wait_for "${frame_text[$program]}"
        times+=($(($(now_us) - t0)))
    done
    start_ms[$program]=$(printf '%s\n' "${times[@]}" | median)

    # The last run stays up: bring it to its main menu, then let it idle.
    pid=$(pane_pid)
    if [ "$program" = zorvin ]; then
        tm send-keys -t bench Enter
        wait_gone "ZORVINU/V"
    fi
    settle "$pid"
    c0=$(cpu_ns "$pid")
    w0=$(switches "$pid")
    sleep "$idle_seconds"
    idle_cpu[$program]=$(awk -v a="$c0" -v b="$(cpu_ns "$pid")" 'BEGIN { printf "%.3f", (b - a) / 1e6 }')
    idle_wakeups[$program]=$(($(switches "$pid") - w0))

    # One Down in an open drop-down (zorvin: the File menu).
    if [ "$program" = zorvin ]; then
        tm send-keys -t bench M-f
        wait_for "Load      F4"
    fi
    settle "$pid"
    b0=$(written "$pid")
    tm send-keys -t bench Down
    settle "$pid"
    down_bytes[$program]=$(($(written "$pid") - b0))
    peak[$program]=$(peak_kib "$pid")
    tm respawn-pane -k -t bench "sleep 100000"
done

row() {
    printf '%-38s %12s %12s %12s\n' "$1" "$2" "$3" "$4"
}
row "" zorvin dialog whiptail
row "first full frame, median of $runs (ms)" "${start_ms[zorvin]}" "${start_ms[dialog]}" "${start_ms[whiptail]}"
row "processor time idle ${idle_seconds} s (ms)" "${idle_cpu[zorvin]}" "${idle_cpu[dialog]}" "${idle_cpu[whiptail]}"
row "wake-ups idle ${idle_seconds} s" "${idle_wakeups[zorvin]}" "${idle_wakeups[dialog]}" "${idle_wakeups[whiptail]}"
row "peak resident memory (KiB)" "${peak[zorvin]}" "${peak[dialog]}" "${peak[whiptail]}"
row "bytes written for one Down" "${down_bytes[zorvin]}" "${down_bytes[dialog]}" "${down_bytes[whiptail]}"
