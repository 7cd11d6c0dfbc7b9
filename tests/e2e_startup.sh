#!/usr/bin/env bash
# The full-screen program in a real terminal: tmux at 80x25, started from a
# shell in an empty directory. Start-up box and menu bar, the switch to the
# colour screen and the bytes of display.cfg, a restart that offers "Color"
# first, menus opened with Alt+letter and with F12, the band mark moving to
# VHF, and Exit with OK giving the shell back.
set -euo pipefail

server="zorvin-e2e-$$"
session=e2e
. "$(dirname "$0")/tmux_session.sh"

screen() { tm capture-pane -p -t e2e; }
# Waits until the screen shows the pattern (an extended regular expression).
wait_for() {
    local pattern=$1
    for _ in $(seq 1 400); do
        screen | grep -Eq -- "$pattern" && return 0
        sleep 0.025
    done
    fail "never saw: $pattern"
}
# Waits until the screen no longer shows the pattern.
wait_gone() {
    local pattern=$1
    for _ in $(seq 1 400); do
        screen | grep -Eq -- "$pattern" || return 0
        sleep 0.025
    done
    fail "still showing: $pattern"
}
expect_row() {
    local row=$1 pattern=$2
    screen | sed -n "${row}p" | grep -Eq -- "$pattern" || fail "row $row does not match: $pattern"
}
mode() { tm display -p -t e2e "#{$1}"; }
# The screen with its colours as a terminal attached to the session shows it:
# capture-pane leaves out the cells at the end of a row that were erased in
# a colour, an attached client draws them. The client runs in a second
# server of its own.
rendered() {
    local view="$server-view"
    # The client attaches once the view has all 25 rows, so that the
    # session never shrinks.
    tmux -L "$view" -f /dev/null new-session -d -x 80 -y 25 -s view "sleep 60" \; \
        set -g status off \; \
        respawn-pane -k -t view "tmux -L '$server' attach -r -t e2e"
    for _ in $(seq 1 400); do
        tmux -L "$view" capture-pane -p -t view | grep -q 'Freq.Band' && break
        sleep 0.025
    done
    tmux -L "$view" capture-pane -p -e -t view
    tmux -L "$view" kill-server
}

tm new-session -d -x 80 -y 25 -s e2e -c "$work" "env PS1='e2e-shell\$ ' sh"
tm set -g escape-time 0
tm set -g status off
wait_for '^e2e-shell\$'

start() {
    tm send-keys -t e2e "'$ZORVIN'; echo \"exit=\$?\"" Enter
    wait_for 'ZORVINU/V'
    [ "$(mode alternate_on)" = 1 ] || fail "not on the alternate screen"
}

# Exit through the File menu's Ctrl-X shortcut or item, then OK.
confirm_exit() {
    wait_for 'Do you really want to go back to DOS \?'
    tm send-keys -t e2e Enter
    wait_for '^exit=0$'
    [ "$(mode alternate_on)" = 0 ] || fail "the alternate screen is still on"
    screen | grep -q 'Freq.Band' && fail "the program's screen was left on the terminal"
    return 0
}

# First start: monochrome, the start-up box with "Monochrome" first.
start
expect_row 1 '^    File     Freq\.Band     Data     Transfer     Port        Alt= Menu'
wait_for 'Version  1\.5'
wait_for 'Running this software on'
expect_row 15 '< Monochrome > +< Color >'
[ ! -e "$work/display.cfg" ] || fail "display.cfg exists before any choice"

# Choose "Color": the blue desktop and the five bytes "-1 " CR LF.
tm send-keys -t e2e Tab Enter
wait_gone 'ZORVINU/V'
rendered | sed -n '2,25p' | grep -Eq '(\[|;)44m' || fail "the desktop is not blue"
printf -- '-1 \r\n' | cmp -s - "$work/display.cfg" || fail "display.cfg holds $(od -An -c "$work/display.cfg")"
tm send-keys -t e2e C-x
confirm_exit

# Second start: colour, "Color" first.
start
expect_row 15 '< Color > +< Monochrome >'
tm send-keys -t e2e Enter
wait_gone 'ZORVINU/V'

# Alt+F opens the File menu; Esc closes it.
tm send-keys -t e2e M-f
wait_for '│ Load      F4 +│'
wait_for '│ Exit      Ctrl-X │'
tm send-keys -t e2e Escape
wait_gone 'Load      F4'

# F12 stands for Alt: the bar is armed; Right and Down open Freq.Band.
tm send-keys -t e2e F12
tm send-keys -t e2e Right Down
wait_for '│» UHF +│'
tm send-keys -t e2e Down Enter
wait_gone '│» UHF'
tm send-keys -t e2e M-r
wait_for '│» VHF +│'
wait_for '│  UHF +│'
tm send-keys -t e2e Escape
wait_gone 'VHF'

# Exit from the File menu, then OK: the shell is back.
tm send-keys -t e2e M-f
wait_for 'Exit      Ctrl-X'
tm send-keys -t e2e x
confirm_exit
printf -- '-1 \r\n' | cmp -s - "$work/display.cfg" || fail "display.cfg changed"
echo "e2e_startup: ok"
