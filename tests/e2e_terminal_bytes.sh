#!/usr/bin/env bash
# What the full-screen program sends to a real terminal (tmux at 80x25, with
# tmux's own terminfo entry): the bytes as tmux passes them on to a pipe, and
# the program's write calls as the kernel counts them, once the screen shows
# a key's result and the program sleeps again. One write per key; a typed
# digit costs at most the digit and one cursor move; closing the start-up
# box at most 250 bytes; the start (the first frame and the modes) and a
# Down in a drop-down no more than before blanks were erased in colour (2809
# and 83 bytes).
set -euo pipefail

server="zorvin-bytes-$$"
session=bytes
. "$(dirname "$0")/tmux_session.sh"

screen() { tm capture-pane -p -t bytes; }
coloured() { tm capture-pane -p -e -t bytes; }
# Waits until the screen with its colours and the cursor's place is no
# longer `$1`.
wait_change() {
    for _ in $(seq 1 400); do
        [ "$(coloured; cursor)" != "$1" ] && return 0
        sleep 0.025
    done
    fail "the screen did not change"
}
wait_for() {
    for _ in $(seq 1 400); do
        screen | grep -Fq -- "$1" && return 0
        sleep 0.025
    done
    fail "never saw: $1"
}
cursor() { tm display -p -t bytes '#{cursor_x},#{cursor_y}'; }

# The program's write calls so far.
writes() { awk '/^syscw/ { print $2 }' "/proc/$pid/io"; }
# Starts passing on what the program sends to the file out.
listen() { tm pipe-pane -t bytes "cat >> '$work/out'; touch '$work/closed'"; }
# Stops it once all is in the file; the bytes the file holds.
heard() {
    tm pipe-pane -t bytes
    for _ in $(seq 1 400); do
        [ -e "$work/closed" ] && break
        sleep 0.025
    done
    [ -e "$work/closed" ] || fail "the pipe never closed"
    rm "$work/closed"
    stat -c %s "$work/out"
}
# Waits until the program sleeps, waiting for input.
wait_asleep() {
    for _ in $(seq 1 400); do
        [ "$(sed 's/.*) //' "/proc/$pid/stat" | cut -d' ' -f1)" = S ] && return 0
        sleep 0.025
    done
    fail "the program never went to sleep"
}
# Sends a key and waits for its effect: "bytes writes" that it cost.
key_cost() {
    local before bytes writes
    before=$(coloured; cursor)
    bytes=$(stat -c %s "$work/out")
    writes=$(writes)
    listen
    tm send-keys -t bytes "$1"
    wait_change "$before"
    wait_asleep
    echo "$(($(heard) - bytes)) $(($(writes) - writes))"
}
# Fails unless the cost "bytes writes" is one write of at most `limit` bytes.
expect_cost() {
    local what=$1 cost=$2 limit=$3 bytes writes
    read -r bytes writes <<<"$cost"
    echo "$what: $bytes bytes in $writes writes"
    [ "$writes" -eq 1 ] || fail "$what took $writes writes"
    [ "$bytes" -le "$limit" ] || fail "$what took $bytes bytes, more than $limit"
}

# The program starts once the pane has all 25 rows, so that it draws once,
# and once what it sends is passed on.
mkfifo "$work/go"
tm new-session -d -x 80 -y 25 -s bytes "sleep 100000"
tm set -g escape-time 0
tm set -g status off
tm respawn-pane -k -t bytes -c "$work" "read _ < go; exec '$ZORVIN'"
pid=$(tm display -p -t bytes '#{pane_pid}')
: >"$work/out"
listen
echo >"$work/go"
wait_for '< Color >'
wait_asleep
bytes=$(heard)
echo "start: $bytes bytes"
[ "$bytes" -le 2809 ] || fail "the start took $bytes bytes"

expect_cost "closing the start-up box" "$(key_cost Enter)" 250
screen | grep -q 'ZORVINU/V' && fail "the start-up box is still there"

expect_cost "Alt+F" "$(key_cost M-f)" 700
wait_for 'Load      F4'
expect_cost "Down in the File menu" "$(key_cost Down)" 83
tm send-keys -t bytes Escape

tm send-keys -t bytes F8
wait_for 'CHANNEL DATA'
wait_asleep
# A digit, and the cursor move after it: ESC [ 25 ; 80 H is the longest.
expect_cost "a digit typed into RX Frequency" "$(key_cost 4)" 9
expect_cost "the next digit" "$(key_cost 5)" 9
screen | grep -q 'RX Frequency.*:  450\.0000' || fail "the digits are not in RX Frequency"
echo "e2e_terminal_bytes: ok"
