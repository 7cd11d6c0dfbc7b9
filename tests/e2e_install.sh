#!/usr/bin/env bash
# What gets installed: `cmake --install` of the build into a temporary prefix
# gives exactly the two programs, their manual pages, the bash completion and
# the README; groff has nothing to warn about in either page; the zorvin page
# and the completion know every subcommand and option that the program's help
# names; the completion offers data files in any letter case for file
# arguments, and serial devices and "sim" after --port, --com1 and --com2;
# and `cpack -G DEB` of a release build (configured here in a temporary
# directory: it takes seconds) makes a package of exactly those files under
# /usr, with the program's version, the dependencies of its shared libraries
# and the printing service as a suggestion.
set -euo pipefail

: "${ZORVIN_BUILD_DIR:?ZORVIN_BUILD_DIR must name the build directory}"
: "${ZORVIN:?ZORVIN must name the zorvin binary}"
source_dir=$(cd "$(dirname "$0")/.." && pwd)
[ -r /usr/share/bash-completion/bash_completion ] || { echo "bash-completion is not installed" >&2; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export LC_ALL=C.UTF-8
fail() {
    echo "FAIL: $*" >&2
    exit 1
}

installed_files=(
    bin/zorvin
    bin/zorvin-radio-sim
    share/bash-completion/completions/zorvin
    share/doc/zorvin/README.md
    share/man/man1/zorvin-radio-sim.1
    share/man/man1/zorvin.1
)
expected_list() { printf '%s\n' "${installed_files[@]}" | sort; }

# The install into a prefix.
prefix=$work/prefix
cmake --install "$ZORVIN_BUILD_DIR" --prefix "$prefix" >/dev/null
found=$(cd "$prefix" && find . ! -type d | sed 's|^\./||' | sort)
[ "$found" = "$(expected_list)" ] || fail "installed files: $found"
pages=$prefix/share/man/man1
completion=$prefix/share/bash-completion/completions/zorvin

for page in "$pages"/*.1; do
    warnings=$(groff -man -ww -z "$page" 2>&1)
    [ -z "$warnings" ] || fail "groff warns about $(basename "$page"): $warnings"
done

# The completion as bash-completion runs it.
replies() { bash "$source_dir/tests/completion_replies.sh" "$completion" "$1"; }
check_replies() { bash "$source_dir/tests/completion_replies.sh" "$completion"; }

# Every subcommand there is today, and every one that the help lists
# (indented lines that start with one and whose --help answers), is described
# in the page and offered by the completion; so is each option that its help
# names, and each option of the first line of zorvin's own help.
page_text=$(groff -man -Tascii -rLL=250n -rHY=0 -P-cbou "$pages/zorvin.1")
help_options() { grep -oE '(^|[][ ,(|])--?[a-z][a-z0-9-]*' | sed 's/^[^-]*//' | sort -u; }
page_names() { grep -qE -- "(^|[^a-z-])$1([^a-z-]|$)" <<<"$page_text"; }
known="image decode report program read verify export import diff ports"
listed=$("$ZORVIN" --help | sed -nE 's/^ +([a-z]+) .*/\1/p')
offered=" $(replies 'zorvin ') "
for sub in $(printf '%s\n' $known $listed | sort -u); do
    if ! help=$("$ZORVIN" "$sub" --help 2>/dev/null); then
        [[ " $known " != *" $sub "* ]] || fail "zorvin $sub --help fails"
        continue
    fi
    grep -qE "^       $sub( |$)" <<<"$page_text" || fail "the page has no entry for $sub"
    [[ $offered == *" $sub "* ]] || fail "the completion does not offer $sub"
    sub_offered=" $(replies "zorvin $sub -") "
    for option in $(help_options <<<"$help") --help --version; do
        page_names "$option" || fail "the page does not name $option of $sub"
        [[ $sub_offered == *" $option "* ]] || fail "the completion does not offer $option for $sub"
    done
done
top_offered=" $(replies 'zorvin -') "
for option in $("$ZORVIN" --help | head -n 1 | help_options) --help --version; do
    page_names "$option" || fail "the page does not name $option"
    [[ $top_offered == *" $option "* ]] || fail "the completion does not offer $option"
done

# File arguments, in a directory with data files in three letter cases.
mkdir "$work/files" "$work/files/sub"
touch "$work/files/"{A.DAT,b.dat,c.Dat,notes.txt,wire.bin}
data="A.DAT b.dat c.Dat sub"
all="A.DAT b.dat c.Dat notes.txt sub wire.bin"
(cd "$work/files" && check_replies) <<EOF || fail "completion of file arguments"
zorvin |decode diff export image import ports program read report verify
zorvin re|read report
zorvin ports |--help --version -h
zorvin p|ports program
zorvin image |$data
zorvin image A.DAT -o |$all
zorvin report |$data
zorvin report A.DAT --name |
zorvin program |$data
zorvin program -- |$data
zorvin decode |$all
zorvin decode wire.bin -o |$data
zorvin read --port sim -o |$data
zorvin read --port sim |--help --port --trace --version -h -o
zorvin read --port sim --trace |$all
zorvin verify |$data
zorvin verify A.DAT --port s|sim
zorvin export |$data
zorvin export A.DAT -o |$all
zorvin import |$all
zorvin import notes.txt -o |$data
zorvin import notes.txt --base |$data
zorvin import notes.txt --band |uhf vhf
zorvin import notes.txt --locations |
zorvin import notes.txt --locations 71-78 --re|--renumber
zorvin import notes.txt --nfm|--nfm-as-fm
zorvin diff |$data
zorvin diff A.DAT |$data
zorvin diff A.DAT -|--help --version -h
zorvin --com1 s|sim
zorvin --com1 sim |--com1 --com2 --help --printer --version -h
zorvin program A.DAT --port=s|sim
EOF

# Serial devices: in a private mount namespace whose /dev is a directory of
# ours (the machine's /dev is not touched; its /dev/null is bound in), with a
# device of each kind, a terminal that is no serial port and a
# pseudo-terminal.
if unshare --mount --propagation private true 2>/dev/null; then
    dev=$work/dev
    mkdir -p "$dev/serial/by-id" "$dev/pts"
    touch "$dev/"{null,ttyS0,ttyUSB0,ttyACM0,tty1} "$dev/pts/7"
    ln -s ../../ttyUSB0 "$dev/serial/by-id/usb-Radio_Cable-if00-port0"
    serial="/dev/serial/by-id/usb-Radio_Cable-if00-port0 /dev/ttyACM0 /dev/ttyS0 /dev/ttyUSB0 sim"
    unshare --mount --propagation private bash -c \
        'mount --bind /dev/null "$1/null" && mount --rbind "$1" /dev && shift && exec bash "$@"' \
        - "$dev" "$source_dir/tests/completion_replies.sh" "$completion" <<EOF || fail "completion of serial devices"
zorvin --com1 |$serial
zorvin --com2 /dev/tty|/dev/ttyACM0 /dev/ttyS0 /dev/ttyUSB0
zorvin --com2=/dev/ttyU|/dev/ttyUSB0
zorvin program A.DAT --port |$serial
zorvin read --port=/dev/serial/|/dev/serial/by-id/usb-Radio_Cable-if00-port0
zorvin read --port /dev/pts/|/dev/pts/7
EOF
else
    echo "skipped the serial devices: no private mount namespace here"
fi

# The Debian package of a release build.
if command -v cpack >/dev/null && command -v dpkg-deb >/dev/null && command -v dpkg-shlibdeps >/dev/null; then
    release=$work/release
    cmake --preset release -S "$source_dir" -B "$release" >/dev/null
    cmake --build "$release" >/dev/null
    (cd "$release" && cpack -G DEB >/dev/null)
    version=$("$release/zorvin" --version | sed 's/^zorvin //')
    architecture=$(dpkg --print-architecture)
    package=$release/zorvin_${version}_$architecture.deb
    [ -f "$package" ] || fail "no package $(basename "$package"): $(ls "$release")"
    contents=$(dpkg-deb -c "$package" | grep -v '^d' | awk '{print $6}' | sed 's|^\./usr/||' | sort)
    [ "$contents" = "$(expected_list)" ] || fail "package files: $contents"
    field() { dpkg-deb -f "$package" "$1"; }
    for expected in "Package zorvin" "Version $version" "Architecture $architecture" \
        "Section hamradio" "Suggests cups"; do
        name=${expected%% *}
        [ "$(field "$name")" = "${expected#* }" ] || fail "$name: $(field "$name")"
    done
    [[ $(field Depends) == *"libc6 ("* ]] || fail "Depends: $(field Depends)"
    [[ $(field Depends) != *cups* ]] || fail "Depends on the printing service: $(field Depends)"
    dpkg-deb -x "$package" "$work/root"
    # The folder of the binaries, as the package names it.
    bin=$work/root/$(dirname "$(dpkg-deb -c "$package" | awk '{print $6}' | grep '/bin/zorvin$')")
    [ "$("$bin/zorvin" --version)" = "zorvin $version" ] || fail "the packaged zorvin"
    "$bin/zorvin-radio-sim" --help >/dev/null || fail "the packaged zorvin-radio-sim"
else
    echo "skipped the package: cpack, dpkg-deb or dpkg-shlibdeps is missing"
fi
echo "e2e_install: ok"
