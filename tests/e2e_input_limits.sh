#!/usr/bin/env bash
# Input limits of the full-screen program in a real terminal (tmux): keys
# typed in a terminal too small to show the screen do nothing (Enter, Ctrl-X,
# Enter would otherwise leave the program unseen), and the program goes on
# once the terminal is 80x25; a long paste into the Save dialog gives only
# its first 15 keys.
set -euo pipefail

server="zorvin-e2e-input-$$"
session=e2e
. "$(dirname "$0")/tmux_session.sh"

screen() { tm capture-pane -p -t e2e; }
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
rang() { [ "$(tm display -p -t e2e '#{window_bell_flag}')" = 1 ]; }

tm new-session -d -x 80 -y 24 -s e2e -c "$work" "env PS1='e2e-shell\$ ' sh"
tm set -g escape-time 0
tm set -g status off
wait_for '^e2e-shell\$'
tm send-keys -t e2e "'$ZORVIN'; echo \"exit=\$?\"" Enter
wait_for 'Please enlarge the terminal to 80 x 25\.'

# In 80x24 the start-up box, the Exit command and its OK are not reached.
tm send-keys -t e2e Enter C-x Enter
wait_until "a beep for the dropped keys" rang
tm resize-window -t e2e -x 80 -y 25
wait_for 'ZORVINU/V'
shows '^exit=' && fail "the program ended"

# A paste of 30 characters into the name field (12 places, the last one
# overwritten while it is full): the 15th character is the last one taken.
tm send-keys -t e2e Enter
wait_until "the start-up box closed" eval '! shows ZORVINU/V'
tm send-keys -t e2e F2
wait_for 'Enter the file name'
tm set-buffer -b name 'ABCDEFGH.DAXYZTQQQQQQQQQQQQQQQ'
tm paste-buffer -p -b name -t e2e
wait_for 'Enter the file name  :  ABCDEFGH\.DAT'
tm send-keys -t e2e Enter
wait_until "ABCDEFGH.DAT saved" test -s "$work/ABCDEFGH.DAT"
[ "$(ls "$work")" = ABCDEFGH.DAT ] || fail "files: $(ls "$work")"

tm send-keys -t e2e C-x
wait_for 'Do you really want to go back to DOS \?'
tm send-keys -t e2e Enter
wait_for '^exit=0$'
echo "e2e_input_limits: ok"
