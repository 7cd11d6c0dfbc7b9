#!/usr/bin/env bash
# Screen details of the full-screen program in a real terminal (tmux at
# 80x25): without UTF-8 (LC_ALL=C) every byte it writes is ASCII and the
# file list's scroll bar shows its thumb "#" on the track ":"; an Esc with
# F12 or with Alt+D right behind it, in one write, is Esc and then that key;
# a terminal's strings (OSC, DCS) arriving while a dialog is open are no
# keys; with TERM=vt100 (no colours) and display.cfg set to colour the
# screen is the monochrome one, access letters in bold, and display.cfg is
# left as it is.
set -euo pipefail

server="zorvin-e2e-screen-$$"
session=e2e
. "$(dirname "$0")/tmux_session.sh"

screen() { tm capture-pane -p -t e2e; }
coloured() { tm capture-pane -p -e -t e2e; }
# Waits until the command succeeds.
wait_until() {
    local what=$1
    shift
    for _ in $(seq 1 400); do
        "$@" && return 0
        sleep 0.025
    done
    fail "never: $what"
}
shows() { screen | grep -Eq -- "$1"; }
wait_for() { wait_until "saw $1" shows "$1"; }
wait_gone() { wait_until "$1 gone" eval "! shows '$1'"; }
# Sends bytes in one write, as hexadecimal pairs.
send_bytes() { tm send-keys -t e2e -H $(printf '%s' "$1" | od -An -tx1); }

tm new-session -d -x 80 -y 25 -s e2e -c "$work" "env PS1='e2e-shell\$ ' sh"
tm set -g escape-time 0
tm set -g status off
wait_for '^e2e-shell\$'

# Starts the program with the environment given and keeps the display mode
# the start-up box offers first.
run=0
start() {
    run=$((run + 1))
    tm send-keys -t e2e "env $* '$ZORVIN'; echo \"run $run: exit=\$?\"" Enter
    wait_for 'ZORVINU/V'
    tm send-keys -t e2e Enter
    wait_gone 'ZORVINU/V'
}
quit() {
    tm send-keys -t e2e C-x
    wait_for 'Do you really want to go back to DOS \?'
    tm send-keys -t e2e Enter
    wait_for "^run $run: exit=0\$"
}

# ---- Without UTF-8: ASCII only, and the thumb stands out on the track.
for i in $(seq 10 40); do : >"$work/F$i.DAT"; done
tm pipe-pane -t e2e "cat > '$work/ascii.out'; touch '$work/closed'"
start LC_ALL=C LANG=C
tm send-keys -t e2e F4
wait_for '\| F31\.DAT +\^ +\|'
# The list's scroll bar: column 49, rows 5 to 16.
bar() { screen | sed -n '5,16p' | cut -c49 | tr -d '\n'; }
[ "$(bar)" = '^#:::::::::v' ] || fail "scroll bar at the top: $(bar)"
tm send-keys -t e2e End
wait_until "the thumb at the bottom" eval '[ "$(bar)" = "^:::::::::#v" ]'
tm send-keys -t e2e Escape
wait_gone 'F31\.DAT'
quit
tm pipe-pane -t e2e
wait_until "the pipe closed" test -e "$work/closed"
rm "$work/closed" "$work"/F*.DAT
[ -s "$work/ascii.out" ] || fail "nothing was heard from the program"
if LC_ALL=C grep -q $'[\x80-\xff]' "$work/ascii.out"; then
    fail "bytes beyond ASCII without UTF-8: $(LC_ALL=C grep -o $'[\x80-\xff]' "$work/ascii.out" | head -3 | od -An -tx1)"
fi

# ---- A key right after Esc, in the same write.
start
tm send-keys -t e2e M-f
wait_for '│ Load      F4 +│'
# Esc closes the drop-down; F12 highlights the bar, where Down opens File.
send_bytes $'\e\e[24~'
wait_gone 'Load      F4'
tm send-keys -t e2e Down
wait_for '│ Load      F4 +│'
# Esc closes it again; Alt+D opens Data.
send_bytes $'\e\ed'
wait_for '│ Channel Data   F8  │'
shows 'Load      F4' && fail "the File menu is still open"
tm send-keys -t e2e Escape
wait_gone 'Channel Data'

# ---- A terminal's strings while a dialog is open: no keys.
tm send-keys -t e2e F2
wait_for 'Enter the file name  : +│'
send_bytes $'\e]11;rgb:0000/0000/0000\e\\'          # OSC ended by ST
send_bytes $'\e]10;rgb:ffff/ffff/ffff\a'            # OSC ended by BEL
send_bytes $'\eP>|xterm(390)\e\\'                   # DCS
send_bytes $'\e]11;rgb:0000/0000/0000\e\\AB'        # and typed keys behind one
wait_for 'Enter the file name  :  AB +│'
sleep 0.3
shows 'Enter the file name  :  AB +│' || fail "the dialog closed"
tm send-keys -t e2e Escape
wait_gone 'Enter the file name'
quit

# ---- No colours: the monochrome screen whatever display.cfg says.
# Captures of the same screens with display.cfg set to colour and to
# monochrome are the same, cell for cell and attribute for attribute.
capture_vt100() {
    local setting=$1 name=$2
    printf -- '%s\r\n' "$setting" >"$work/display.cfg"
    start TERM=vt100
    coloured >"$work/$name.main"
    tm send-keys -t e2e F12
    wait_until "the bar highlighted" eval "! coloured | cmp -s - '$work/$name.main'"
    coloured >"$work/$name.bar"
    tm send-keys -t e2e Escape F2
    wait_for 'Enter the file name'
    sleep 0.2
    coloured >"$work/$name.dialog"
    tm send-keys -t e2e Escape
    wait_gone 'Enter the file name'
    quit
    printf -- '%s\r\n' "$setting" | cmp -s - "$work/display.cfg" ||
        fail "display.cfg changed: $(od -An -c "$work/display.cfg")"
}
capture_vt100 ' 0 ' mono
capture_vt100 '-1 ' colour
for screen in main bar dialog; do
    cmp -s "$work/mono.$screen" "$work/colour.$screen" ||
        fail "the $screen screen on vt100 differs from the monochrome one:
$(diff "$work/mono.$screen" "$work/colour.$screen" | cat -v | head -8)"
done
# The access letters stand out: in bold on the reversed bar.
head -1 "$work/colour.bar" | grep -qF $'\e[1mr' || fail "no bold access letter in: $(head -1 "$work/colour.bar" | cat -v)"
echo "e2e_screen_details: ok"
