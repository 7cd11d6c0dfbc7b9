# Sourced by the end-to-end scripts that drive the real program in tmux: a
# private tmux server (no user configuration), a temporary working directory
# removed at the end, and `fail`, which shows the screen of the session.
# The script sets `server` (the server's name) and `session` before sourcing.
: "${ZORVIN:?ZORVIN must name the zorvin binary}"
command -v tmux >/dev/null || { echo "tmux is not installed" >&2; exit 1; }

work=$(mktemp -d)
export LC_ALL=C.UTF-8
tm() { tmux -L "$server" -f /dev/null "$@"; }
cleanup() {
    tmux -L "$server-view" kill-server 2>/dev/null || true
    tm kill-server 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

fail() {
    echo "FAIL: $*" >&2
    echo "--- screen:" >&2
    tm capture-pane -p -t "$session" >&2 || true
    exit 1
}
