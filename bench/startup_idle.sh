#!/usr/bin/env bash
# Start-up, idling and redraw cost of the full-screen program, side by side
# with dialog and whiptail showing a menu, and with a command that only
# prints the program's first frame (cat), which no real program can beat:
#   - time from exec to the last byte of the first frame, and the peak
#     resident memory then, at a pseudo-terminal of 80x25 that
#     build/bench/first_frame reads itself: ROUNDS rounds (default 20) in
#     which every program takes its turn, with the median, the minimum, the
#     maximum and the median of each round's time against the print-only one;
#   - in tmux (80x25), the bytes the terminal receives for the first frame,
#     for closing the start-up box, for one Down in an open drop-down (dialog
#     and whiptail: in their menu) and for a digit typed into a field;
#   - processor time and wake-ups (context switches) while idle for 10 s at
#     the main menu, and the peak resident memory after all that.
# Usage: bench/startup_idle.sh [ZORVIN...]  (default: $ZORVIN, else build/bench/zorvin)
# Several binaries (a build before and after a change) are measured in the
# same rounds. Runs from any directory.
# Needs tmux, dialog and whiptail: apt-get install tmux dialog whiptail
# Prints the figures; asserts nothing.
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
first_frame=$here/../build/bench/first_frame
[ -x "$first_frame" ] || { echo "no $first_frame (cmake --build --preset bench)" >&2; exit 1; }
zorvins=()
for binary in "${@:-${ZORVIN:-$here/../build/bench/zorvin}}"; do
    [ -x "$binary" ] || { echo "no zorvin binary at $binary (cmake --build --preset bench)" >&2; exit 1; }
    zorvins+=("$(realpath "$binary")")
done
zorvin=${zorvins[0]}
for tool in tmux dialog whiptail; do
    command -v "$tool" >/dev/null || {
        echo "$tool is not installed (apt-get install tmux dialog whiptail)" >&2
        exit 1
    }
done
rounds=${ROUNDS:-20}
idle_seconds=${IDLE_SECONDS:-10}
menu_items='1 One 2 Two 3 Three 4 Four 5 Five'

work=$(mktemp -d)
server="zorvin-bench-$$"
export LC_ALL=C.UTF-8
tm() { tmux -L "$server" -f /dev/null "$@"; }
cleanup() {
    exec {control}>&- 2>/dev/null || true
    tm kill-server 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

# The first frame at a pseudo-terminal of our own, every program in every
# round; the print-only command prints the first zorvin's frame.
(
    cd "$work"
    "$first_frame" --capture frame.bin "$zorvin"
    measured=()
    for binary in "${zorvins[@]}"; do
        label=zorvin
        [ ${#zorvins[@]} -eq 1 ] || label=$binary
        measured+=("$label=$binary")
    done
    "$first_frame" "$rounds" print-only "${measured[@]}" \
        "dialog=dialog --menu Choose 15 40 5 $menu_items" \
        "whiptail=whiptail --menu Choose 15 40 5 $menu_items" \
        "print-only=cat frame.bin -"
    rm -f frame.bin
)
echo

tm new-session -d -x 80 -y 25 -s bench -c "$work" "sleep 100000"
tm set -g escape-time 0
tm set -g status off
tm set -g remain-on-exit on

# The control-mode client: one line "microseconds bytes" in output.log for
# each %output line, stamped as its first byte comes (the shell reads a pipe
# byte by byte, which would stamp a long line late). Bytes below 32 and the
# backslash come as three octal digits after a backslash.
stamp_output() {
    local LC_ALL=C first stamp line payload
    while IFS= read -r -n 1 first; do
        stamp=${EPOCHREALTIME/./}
        [ -n "$first" ] || continue  # an empty line
        IFS= read -r line
        line=$first$line
        [[ $line == "%output "* ]] || continue
        payload=${line#%output * }
        payload=${payload//\\[0-7][0-7][0-7]/.}
        echo "$stamp ${#payload}"
    done
}
mkfifo "$work/control"
: >"$work/output.log"
tm -C attach -t bench <"$work/control" | stamp_output >>"$work/output.log" &
exec {control}>"$work/control"  # the client's input stays open

now_us() { echo "${EPOCHREALTIME/./}"; }
screen() { tm capture-pane -p -t bench; }
# Polls the screen until it shows the text; fails after 10 s.
wait_for() {
    local deadline=$(($(now_us) + 10000000))
    until screen | grep -Fq -- "$1"; do
        [ "$(now_us)" -lt "$deadline" ] || { echo "never saw: $1" >&2; screen >&2; exit 1; }
    done
}
# Waits until the screen with its colours differs from `$1`.
wait_change() {
    local deadline=$(($(now_us) + 10000000))
    while [ "$(tm capture-pane -p -e -t bench)" = "$1" ]; do
        [ "$(now_us)" -lt "$deadline" ] || { echo "the screen did not change" >&2; exit 1; }
    done
}
# Waits until the terminal has received nothing for 200 ms.
quiet() {
    local last now calm=0
    last=$(wc -l <"$work/output.log")
    while [ "$calm" -lt 20 ]; do
        sleep 0.01
        now=$(wc -l <"$work/output.log")
        if [ "$now" = "$last" ]; then calm=$((calm + 1)); else calm=0; last=$now; fi
    done
}
mark() { wc -l <"$work/output.log"; }
# The bytes the terminal received since the mark.
bytes_since() { tail -n +$(($1 + 1)) "$work/output.log" | awk '{ s += $2 } END { print s + 0 }'; }
# Sends a key, waits for its effect: the bytes it cost.
key_bytes() {
    local before from
    quiet
    before=$(tm capture-pane -p -e -t bench)
    from=$(mark)
    tm send-keys -t bench "$1"
    wait_change "$before"
    quiet
    bytes_since "$from"
}

pane_pid() { tm display -p -t bench '#{pane_pid}'; }
# Starts a command in the pane (exec: the pane's process is the program);
# after --raw the terminal passes its output on unchanged and echoes nothing,
# as in the programs' raw mode.
cat >"$work/launch.sh" <<'EOF'
if [ "$1" = --raw ]; then
    stty -opost -echo
    shift
fi
exec "$@"
EOF
launch() { tm respawn-pane -k -t bench -c "$work" "bash launch.sh $1"; }
# Back to an idle pane, once the program before has sent its last bytes.
idle_pane() {
    tm respawn-pane -k -t bench "sleep 100000"
    quiet
}

# Processor time in ns and context switches of a process, all its threads.
cpu_ns() { awk '{ s += $1 } END { print s }' /proc/"$1"/task/*/schedstat; }
switches() {
    awk '/^(non)?voluntary_ctxt_switches/ { s += $2 } END { print s }' /proc/"$1"/task/*/status
}
peak_kib() { awk '/^VmHWM/ { print $2 }' /proc/"$1"/status; }

# The first frame of zorvin as the terminal receives it, for the script that
# only prints it.
rm -f "$work"/*.cfg
tm pipe-pane -t bench "cat >'$work/frame.bin'"
launch "'$zorvin'"
wait_for "< Color >"
quiet
tm pipe-pane -t bench
idle_pane

programs=(zorvin dialog whiptail print-only)
declare -A command frame_text
command[zorvin]="'$zorvin'"
frame_text[zorvin]="< Color >"
command[dialog]="dialog --menu Choose 15 40 5 $menu_items"
frame_text[dialog]="<Cancel>"
command[whiptail]="whiptail --menu Choose 15 40 5 $menu_items"
frame_text[whiptail]="<Cancel>"
command[print-only]="--raw cat frame.bin -"  # then waits on the terminal
frame_text[print-only]="< Color >"

declare -A frame_bytes idle_cpu idle_wakeups peak down_bytes close_bytes digit_bytes
for program in "${programs[@]}"; do
    rm -f "$work"/*.cfg
    from=$(mark)
    launch "${command[$program]}"
    wait_for "${frame_text[$program]}"
    quiet
    frame_bytes[$program]=$(bytes_since "$from")
    if [ "$program" = print-only ]; then
        idle_pane
        continue
    fi

    # The last run stays up: bring it to its main menu, then let it idle.
    pid=$(pane_pid)
    if [ "$program" = zorvin ]; then
        close_bytes[$program]=$(key_bytes Enter)
        wait_for "Alt= Menu"
    fi
    quiet
    c0=$(cpu_ns "$pid")
    w0=$(switches "$pid")
    sleep "$idle_seconds"
    idle_cpu[$program]=$(awk -v a="$c0" -v b="$(cpu_ns "$pid")" 'BEGIN { printf "%.3f", (b - a) / 1e6 }')
    idle_wakeups[$program]=$(($(switches "$pid") - w0))

    # One Down in an open drop-down (zorvin: the File menu), then for zorvin
    # a digit typed into the channel editor's RX Frequency.
    if [ "$program" = zorvin ]; then
        tm send-keys -t bench M-f
        wait_for "Load      F4"
    fi
    down_bytes[$program]=$(key_bytes Down)
    if [ "$program" = zorvin ]; then
        tm send-keys -t bench Escape F8
        wait_for "CHANNEL DATA"
        digit_bytes[$program]=$(key_bytes 4)
    fi
    peak[$program]=$(peak_kib "$pid")
    idle_pane
done

row() {
    printf '%-40s %10s %10s %10s %10s\n' "$1" "$2" "$3" "$4" "$5"
}
value() { local -n table=$1; echo "${table[$2]:--}"; }
line() {
    local label=$1 name=$2
    row "$label" "$(value "$name" zorvin)" "$(value "$name" dialog)" \
        "$(value "$name" whiptail)" "$(value "$name" print-only)"
}
row "in tmux" zorvin dialog whiptail print-only
line "bytes of the first frame" frame_bytes
line "bytes for closing the start-up box" close_bytes
line "bytes for one Down" down_bytes
line "bytes for a typed digit" digit_bytes
line "processor time idle ${idle_seconds} s (ms)" idle_cpu
line "wake-ups idle ${idle_seconds} s" idle_wakeups
line "peak resident memory after use (KiB)" peak
