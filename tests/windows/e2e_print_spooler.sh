#!/usr/bin/env bash
# The printer of zorvin.exe under wine, which hands print jobs to CUPS: a
# private printing service whose default queue writes each job's bytes into a
# file. The report printed through the spooler with GDI (PostScript from
# wine's driver) holds the report's lines on as many pages as they need: its
# text, as ghostscript reads it, is the text that `zorvin report` writes. The
# default printer is the service's default queue; a printer that is not there
# is a fault with that reason.
set -euo pipefail
: "${ZORVIN:?ZORVIN must name zorvin.exe}"
: "${ZORVIN_BUILD_DIR:?ZORVIN_BUILD_DIR must name the build directory}"
export WINEDEBUG=-all
print_lines="$ZORVIN_BUILD_DIR/print_lines.exe"
here=$(cd "$(dirname "$0")" && pwd)
cupsd=$(command -v cupsd || ls /usr/sbin/cupsd /usr/local/sbin/cupsd 2>/dev/null | head -1 || true)
[ -n "$cupsd" ] || { echo "cupsd is not installed (Debian package cups-daemon)" >&2; exit 1; }
command -v gs >/dev/null || { echo "gs is not installed (Debian package ghostscript)" >&2; exit 1; }

root=$(mktemp -d)
pid=
cleanup() {
    [ -n "$pid" ] && kill "$pid" 2>/dev/null && wait "$pid" 2>/dev/null
    rm -rf "$root"
}
trap cleanup EXIT
fail() {
    echo "FAIL: $*" >&2
    [ -f "$root/log/error_log" ] && tail -20 "$root/log/error_log" >&2
    exit 1
}

# The service runs its backends as an unprivileged user, who must reach the spool.
chmod 755 "$root"
mkdir -p "$root"/{conf,spool/tmp,cache,state,log,bin/backend,out,work}
ln -s /usr/lib/cups/filter "$root/bin/filter"
ln -s /usr/lib/cups/daemon "$root/bin/daemon"
install -m 700 "$here/../fault_backend.sh" "$root/bin/backend/fault"
cat >"$root/conf/cupsd.conf" <<CONF
Listen $root/cups.sock
LogLevel info
Browsing No
WebInterface No
DefaultAuthType None
<Location />
  Order allow,deny
  Allow all
</Location>
<Policy default>
  <Limit All>
    Order deny,allow
  </Limit>
</Policy>
CONF
cat >"$root/conf/cups-files.conf" <<CONF
FileDevice Yes
ServerRoot $root/conf
RequestRoot $root/spool
TempDir $root/spool/tmp
CacheDir $root/cache
StateDir $root/state
ServerBin $root/bin
DataDir /usr/share/cups
Printcap $root/printcap
AccessLog $root/log/access_log
ErrorLog $root/log/error_log
PageLog $root/log/page_log
CONF
# A raw queue (no printer description): the job's bytes go to the file as
# wine sends them.
cat >"$root/conf/printers.conf" <<CONF
<DefaultPrinter zorvin-report>
DeviceURI fault:copy:$root/out/job.ps
State Idle
Accepting Yes
</DefaultPrinter>
CONF
"$cupsd" -f -c "$root/conf/cupsd.conf" -s "$root/conf/cups-files.conf" &
pid=$!
export CUPS_SERVER="$root/cups.sock"
for _ in $(seq 200); do
    lpstat -r >/dev/null 2>&1 && break
    sleep 0.05
done
lpstat -r >/dev/null 2>&1 || fail "cupsd did not start"

# The text of the last job, once `count` jobs are complete: blanks at line
# ends and empty lines left out, as the text of a page does not show them.
job_text() {
    local count=$1
    for _ in $(seq 400); do
        [ "$(lpstat -W completed -o | wc -l)" -ge "$count" ] && break
        sleep 0.05
    done
    [ "$(lpstat -W completed -o | wc -l)" -ge "$count" ] || fail "job $count was not printed"
    gs -q -dNOPAUSE -dBATCH -dSAFER -sDEVICE=txtwrite -sOutputFile=- "$root/out/job.ps" | plain
}
plain() { tr -d '\r' | sed 's/ *$//' | grep -v '^$' || true; }
# The lines without the indentation they all share (the page's margin).
unindented() {
    local text indent
    text=$(cat)
    indent=$(sed 's/[^ ].*//' <<<"$text" | awk '{ print length }' | sort -n | head -1)
    sed "s/^ \{$indent\}//" <<<"$text"
}

cd "$root/work"
{
    echo "Location,Frequency"
    for n in 1 2 3 4 5 6 7 8; do echo "$n,45$n.012500"; done
} >fleet.csv
wine "$ZORVIN" import fleet.csv -o FLEET.DAT
wine "$ZORVIN" report FLEET.DAT --name FLEET -o report.txt
# Print sends the printer test line of four blanks first.
{ printf '    \n'; cat report.txt; } >job.txt
wine "$print_lines" zorvin-report <job.txt || fail "the report was not printed"
printed=$(job_text 1)
[ "$(unindented <<<"$printed")" = "$(plain <job.txt | unindented)" ] ||
    fail "the printed text differs from the report:
$(diff <(plain <job.txt | unindented) <(unindented <<<"$printed"))"
pages=$(grep -c '^%%Page:' "$root/out/job.ps")
[ "$pages" -ge 2 ] || fail "the report of eight channels took $pages page, not two or more"

echo "the default printer" | wine "$print_lines" "" || fail "nothing was printed on the default printer"
[ "$(job_text 2 | unindented)" = "the default printer" ] || fail "the default printer is not the default queue"

if wine "$print_lines" no-such-printer <<<"x" 2>error.txt; then
    fail "a printer that is not there took a job"
fi
grep -q "there is no printer no-such-printer" error.txt || fail "the reason was: $(cat error.txt)"
echo "e2e_print_spooler: ok"
