#!/bin/sh
# A printer backend for the printing tests, installed into a private printing
# service as the "fault" scheme. The device URI says what the printer does:
#   fault:copy:PATH  prints: writes the job's data unchanged into PATH
#   fault:paperout   reports that it is out of paper and waits for paper
#   fault:fail       takes the data, then fails (backend exit status 1)
#   fault:hang       never takes the data
# Called without arguments, it lists its device as every backend does.
if [ $# -eq 0 ]; then
    echo 'direct fault "Unknown" "Fault-injecting test printer"'
    exit 0
fi
data=${6:--}  # the job's file, or standard input
case "${DEVICE_URI#fault:}" in
copy:*)
    cat -- "$data" >"${DEVICE_URI#fault:copy:}"
    ;;
paperout)
    echo "STATE: +media-empty" >&2
    exec sleep 600
    ;;
fail)
    cat -- "$data" >/dev/null
    echo "ERROR: the printer failed" >&2
    exit 1
    ;;
hang)
    exec sleep 600
    ;;
*)
    echo "ERROR: unknown test printer ${DEVICE_URI}" >&2
    exit 1
    ;;
esac
