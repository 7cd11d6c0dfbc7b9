#!/usr/bin/env bash
# zorvin.exe in wine's console, shown in a real terminal (tmux at 80x25),
# beside the Linux build in a terminal of its own: the start-up box, the
# desktop, the File menu from Alt+F, Freq.Band from F12 and from Alt+R, the
# band mark moving to VHF, and the Exit confirmation with Cancel and then OK
# are the same cell for cell (character, background, and the foreground of
# every character that is no blank), with the cursor hidden or in the same
# place; Ctrl-C does nothing. Ctrl-X then OK leaves the terminal clean: the
# program's screen gone, the cursor shown, the terminal's modes as the shell
# had them. A second start with Color shows the same characters and writes
# display.cfg as "-1 " CR LF. In a terminal smaller than 80x25 both show the
# same request to enlarge it.
#
# Wine's console in a terminal reads an Esc with the bytes that came with it
# as Alt and that key, so every key is sent on its own, once the one before
# has shown its effect. It has no mouse, no bell and no resizing, and it
# leaves the terminal's signal keys on (Ctrl-C arrives as a Ctrl-C event,
# not as the key): the decoder's table tests cover those records.
set -euo pipefail

server="zorvin-win-console-$$"
session=win
. "$(dirname "$0")/../tmux_session.sh"
command -v wine >/dev/null || { echo "wine is not installed" >&2; exit 1; }
command -v python3 >/dev/null || { echo "python3 is not installed" >&2; exit 1; }
export WINEDEBUG=${WINEDEBUG:--all}

# The Linux build to compare with: ZORVIN_LINUX, else one built beside.
here=$(cd "$(dirname "$0")/../.." && pwd)
linux=${ZORVIN_LINUX:-}
for build in release-strict release test; do
    [ -n "$linux" ] && break
    [ -x "$here/build/$build/zorvin" ] && linux="$here/build/$build/zorvin"
done
[ -n "$linux" ] || { echo "no Linux build of zorvin to compare with: set ZORVIN_LINUX" >&2; exit 1; }

screen() { tm capture-pane -p -t "$1"; }
# The cursor: hidden, or shown in its place.
cursor() { tm display -p -t "$1" '#{?cursor_flag,shown at #{cursor_x} #{cursor_y},hidden}'; }
# The cells of a session's screen, one a line: row, column, character,
# background, and the foreground unless the character is a blank; the
# terminal's default colours count as light grey on black, as the
# console's. (capture-pane leaves out the blanks at the end of a row: they
# count as blanks on black.)
cells() {
    tm capture-pane -p -e -t "$1" | python3 -c '
import re, sys
sys.stdin.reconfigure(encoding="utf-8")
foreground, background = 7, 0
lines = sys.stdin.read().split("\n")
for row in range(int(sys.argv[1])):
    line = lines[row] if row < len(lines) else ""
    cells = []
    for part in re.finditer(r"\x1b\[([0-9;]*)m|(.)", line):
        if part.group(2) is None:
            for code in [int(c or 0) for c in part.group(1).split(";")]:
                if code == 0: foreground, background = 7, 0
                elif 30 <= code <= 37: foreground = code - 30
                elif code == 39: foreground = 7
                elif 40 <= code <= 47: background = code - 40
                elif code == 49: background = 0
                elif 90 <= code <= 97: foreground = code - 90 + 8
                elif 100 <= code <= 107: background = code - 100 + 8
        else:
            cells.append((part.group(2), background, foreground))
    cells += [(" ", 0, 7)] * (int(sys.argv[2]) - len(cells))
    for column, (character, back, fore) in enumerate(cells, 1):
        print(row + 1, column, character, back, "-" if character == " " else fore)
' "$(tm display -p -t "$1" '#{pane_height}')" "$(tm display -p -t "$1" '#{pane_width}')"
}
# Waits until the command succeeds, `tries` times 25 ms at most.
wait_until() {
    local what=$1 tries=$2
    shift 2
    for _ in $(seq 1 "$tries"); do
        "$@" && return 0
        sleep 0.025
    done
    fail "never: $what"
}
shows() { screen "$1" | grep -Eq -- "$2"; }
gone() { ! shows "$1" "$2"; }
# Waits until the Windows screen is the Linux one (each as it is then, since
# a program may draw a key's result in more than one update), and says where
# they differ if it never is.
same_screens() {
    local what=$1 linux windows
    for _ in $(seq 1 200); do
        linux=$(cells lin; cursor lin)
        windows=$(cells win; cursor win)
        [ "$windows" = "$linux" ] && return 0
        sleep 0.025
    done
    diff <(echo "$linux") <(echo "$windows") | head -20 >&2 || true
    fail "$what: the Windows screen is not the Linux one (< Linux, > Windows)"
}
# A key to both programs.
press() {
    tm send-keys -t lin "$1"
    tm send-keys -t win "$1"
}
# A key to both whose effect shows as a change of the Linux screen; the
# Windows screen must then become the same.
press_and_compare() {
    local key=$1 what=$2 before
    before=$(cells lin; cursor lin)
    press "$key"
    wait_until "$what on Linux" 400 changed_from "$before"
    same_screens "$what"
}
changed_from() { [ "$(cells lin; cursor lin)" != "$1" ]; }
# As same_screens, for the characters and the cursor alone: capture-pane
# leaves out the blanks at the end of a row with their colours, and a row of
# the colour desktop is nothing but blanks.
same_text() {
    local what=$1 linux windows
    for _ in $(seq 1 400); do
        linux=$(screen lin; cursor lin)
        windows=$(screen win; cursor win)
        [ "$windows" = "$linux" ] && return 0
        sleep 0.025
    done
    diff <(echo "$linux") <(echo "$windows") | head -20 >&2 || true
    fail "$what: the Windows characters and cursor are not the Linux ones (< Linux, > Windows)"
}
# Starts both programs in panes cleared of what an earlier run left.
start() {
    tm send-keys -R -t lin "'$linux'; echo \"exit=\$?\"" Enter
    tm send-keys -R -t win "wine '$ZORVIN'; echo \"exit=\$?\"" Enter
    wait_until "the Linux start-up box" 400 start_up_box lin
    wait_until "the Windows start-up box" 2400 start_up_box win
}
start_up_box() {
    shows "$1" '^exit=[0-9]+$' && fail "the program ended before its start-up box"
    shows "$1" 'Version  1\.5'
}

# Two shells side by side, each in an empty directory of its own.
mkdir "$work/lin" "$work/win"
tm new-session -d -x 80 -y 25 -s lin -c "$work/lin" "env PS1='e2e-shell\$ ' sh"
tm set -g escape-time 0
tm set -g status off
tm new-session -d -x 80 -y 25 -s win -c "$work/win" "env PS1='e2e-shell\$ ' sh"
wait_until "the shells" 400 shows win '^e2e-shell\$'
modes_before=$(stty -g -F "$(tm display -p -t win '#{pane_tty}')")
start
same_screens "the start-up box"

press_and_compare Enter "the desktop after Monochrome"
# Ctrl-C is a key, which the desktop ignores: the program goes on.
press C-c
press_and_compare M-f "the File menu from Alt+F"
press_and_compare Escape "the File menu closed"
press_and_compare F12 "the bar armed by F12"
press_and_compare Right "Freq.Band from F12 and Right"
press_and_compare Down "Freq.Band opened"
press_and_compare Down "VHF chosen in Freq.Band"
press_and_compare Enter "the band switched to VHF"
press_and_compare M-r "Freq.Band from Alt+R with the mark on VHF"
press_and_compare Escape "Freq.Band closed"
press_and_compare C-x "the Exit confirmation"
press_and_compare Tab "Cancel chosen"
press_and_compare Enter "the Exit cancelled"
press_and_compare C-x "the Exit confirmation again"

# OK: the terminal as it was before the program.
press Enter
wait_until "the Windows program ended" 400 shows win '^exit=0$'
shows win 'Freq\.Band|Alt= Menu|Do you really' && fail "the program's screen was left on the terminal"
[ "$(cursor win)" != hidden ] || fail "the cursor is hidden"
[ "$(stty -g -F "$(tm display -p -t win '#{pane_tty}')")" = "$modes_before" ] ||
    fail "the terminal's modes are not the shell's"
wait_until "the Linux program ended" 400 shows lin '^exit=0$'

# A second start: Color, which writes display.cfg.
start
press Tab
press Enter
wait_until "the colour desktop on Linux" 400 gone lin 'ZORVINU/V'
same_text "the colour desktop"
printf -- '-1 \r\n' | cmp -s - "$work/win/display.cfg" ||
    fail "display.cfg holds $(od -An -c "$work/win/display.cfg")"
[ "$(ls -A "$work/win")" = display.cfg ] || fail "the directory holds $(ls -A "$work/win")"
press C-x
wait_until "the Exit confirmation" 400 shows win 'Do you really want to go back to DOS \?'
press Enter
wait_until "the Windows program ended" 400 shows win '^exit=0$'

# Too small: the request in place of the screen.
tm kill-session -t lin
tm kill-session -t win
tm new-session -d -x 60 -y 20 -s lin -c "$work/lin" "'$linux'"
tm new-session -d -x 60 -y 20 -s win -c "$work/win" "wine '$ZORVIN'"
wait_until "the Linux request to enlarge" 400 shows lin '^Please enlarge the terminal to 80 x 25\.$'
wait_until "the Windows request to enlarge" 2400 shows win '^Please enlarge the terminal to 80 x 25\.$'
same_screens "the request to enlarge"
echo "e2e_console: ok"
