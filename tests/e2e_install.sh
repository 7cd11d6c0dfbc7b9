#!/usr/bin/env bash
# What gets installed: `cmake --install` of the build into a temporary prefix
# gives exactly the two programs, their compressed manual pages, the bash
# completion, the README, the changelog and the copyright file; neither groff
# nor mandoc has anything to say about either page, whose date and version
# are those of the changelog's latest entry; the zorvin page
# and the completion know every subcommand and option that the program's help
# names; the completion offers data files in any letter case for file
# arguments, and serial devices and "sim" after --port, --com1 and --com2;
# and `cpack -G DEB` of a release build (configured here in a temporary
# directory: it takes seconds) makes a package of exactly those files under
# /usr, with the program's version, the dependencies of its shared libraries
# and the printing service as a suggestion, on which lintian reports no
# error and no warning.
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
    share/bash-completion/completions/zorvin-radio-sim
    share/doc/zorvin/README.md
    share/doc/zorvin/changelog.gz
    share/doc/zorvin/copyright
    share/man/man1/zorvin-radio-sim.1.gz
    share/fish/vendor_completions.d/zorvin-radio-sim.fish
    share/fish/vendor_completions.d/zorvin.fish
    share/man/man1/zorvin.1.gz
    share/zsh/vendor-completions/_zorvin
)
expected_list() { printf '%s\n' "${installed_files[@]}" | sort; }

# The install into a prefix.
prefix=$work/prefix
cmake --install "$ZORVIN_BUILD_DIR" --prefix "$prefix" >/dev/null
found=$(cd "$prefix" && find . ! -type d | sed 's|^\./||' | sort)
[ "$found" = "$(expected_list)" ] || fail "installed files: $found"
pages=$prefix/share/man/man1
completion=$prefix/share/bash-completion/completions/zorvin
# The completions ask the programs on the PATH for their help: those of the
# build, which (unlike installed ones of a build with shared layers) find
# their libraries.
export PATH=$(dirname "$ZORVIN"):$PATH

# The release's date and version, from the changelog.
zcat "$prefix/share/doc/zorvin/changelog.gz" >"$work/changelog"
release_version=$(dpkg-parsechangelog -l "$work/changelog" -S Version)
release_date=$(date -u -d "$(dpkg-parsechangelog -l "$work/changelog" -S Date)" +%Y-%m-%d)
[ "$("$ZORVIN" --version)" = "zorvin $release_version" ] ||
    fail "the changelog's version $release_version is not the program's"
for page in "$pages"/*.1.gz; do
    name=$(basename "$page")
    warnings=$(zcat "$page" | groff -man -ww -z 2>&1)
    [ -z "$warnings" ] || fail "groff warns about $name: $warnings"
    warnings=$(mandoc -Tlint "$page" 2>&1)
    [ -z "$warnings" ] || fail "mandoc warns about $name: $warnings"
    heading=$(zcat "$page" | grep -m 1 '^\.TH ')
    [[ $heading == *" $release_date \"zorvin $release_version\" "* ]] ||
        fail "$name is not dated as the release: $heading"
done

# The completion as bash-completion runs it.
replies() { bash "$source_dir/tests/completion_replies.sh" "$completion" "$1"; }
check_replies() { bash "$source_dir/tests/completion_replies.sh" "$completion"; }

# Every subcommand there is today, and every one that the help lists
# (indented lines that start with one and whose --help answers), is described
# in the page and offered by the completion; so is each option that its help
# names, and each option of the first line of zorvin's own help.
page_text=$(zcat "$pages/zorvin.1.gz" | groff -man -Tascii -rLL=250n -rHY=0 -P-cbou)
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
touch "$work/files/"{A.DAT,b.dat,c.Dat,notes.txt,wire.bin,list.csv,L2.CSV}
data="A.DAT b.dat c.Dat sub"
lists="L2.CSV list.csv sub"
all="A.DAT L2.CSV b.dat c.Dat list.csv notes.txt sub wire.bin"
# The printing service's queues, as its lpstat lists them.
mkdir "$work/bin"
printf '#!/bin/sh\n[ "$1" = -e ] && printf "Office\\nLabels\\n"\n' >"$work/bin/lpstat"
chmod +x "$work/bin/lpstat"
(cd "$work/files" && PATH=$work/bin:$PATH check_replies) <<EOF || fail "completion of file arguments"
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
zorvin read --port sim |--help --port --quiet --trace --version -h -o -q
zorvin read --port sim --trace |$all
zorvin verify |$data
zorvin verify A.DAT --port s|sim
zorvin export |$data
zorvin export A.DAT -o |$all
zorvin import |$lists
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
zorvin --printer |Labels Office file:
zorvin --printer=O|Office
zorvin --printer file:no|notes.txt
zorvin-radio-sim |$all
zorvin-radio-sim -|--garbage-before-start --help --silent --stall-after-start
EOF

# zsh and fish, as their users see the completions: the subcommands, and the
# options of read.
subcommands="decode diff export image import ports program read report verify"
read_options="--help --port --quiet --trace --version -h -o -q"
sorted() { tr -s ' \t' '\n\n' | grep -v '^$' | sort | tr '\n' ' ' | sed 's/ $//'; }
fish_replies() {
    fish --no-config -c "set -p fish_complete_path $prefix/share/fish/vendor_completions.d
        complete -C '$1'" | cut -f1 | sorted
}
[ "$(fish_replies 'zorvin ')" = "$subcommands" ] || fail "fish offers: $(fish_replies 'zorvin ')"
[ "$(fish_replies 'zorvin read -')" = "$read_options" ] ||
    fail "fish offers for read: $(fish_replies 'zorvin read -')"
# zsh lists the candidates below the line in a tmux pane.
zsh_server="zorvin-install-$$"
zt() { tmux -L "$zsh_server" -f /dev/null "$@"; }
zt new-session -d -x 200 -y 20 -c "$work/files" "env PATH='$PATH' zsh -f"
trap 'zt kill-server 2>/dev/null || true; rm -rf "$work"' EXIT
zt send-keys "fpath=($prefix/share/zsh/vendor-completions \$fpath); autoload -Uz compinit; compinit -u -D; PS1='> '; clear" Enter
# Waits until the pane shows only the prompt.
zsh_prompt() {
    local deadline=$((SECONDS + 10))
    until [ "$(zt capture-pane -p | grep -v '^$')" = ">" ]; do
        [ $SECONDS -lt $deadline ] || fail "zsh shows no prompt: $(zt capture-pane -p)"
        sleep 0.1
    done
}
zsh_prompt
zsh_replies() {
    local deadline=$((SECONDS + 10)) listed
    zt send-keys "$1" Tab
    until listed=$(zt capture-pane -p | sed -n '2,$p' | sorted) && [ -n "$listed" ]; do
        [ $SECONDS -lt $deadline ] || break
        sleep 0.1
    done
    zt send-keys C-u C-l
    zsh_prompt
    echo "$listed"
}
[ "$(zsh_replies 'zorvin ')" = "$subcommands" ] || fail "zsh offers: $(zsh_replies 'zorvin ')"
[ "$(zsh_replies 'zorvin read -')" = "$read_options" ] ||
    fail "zsh offers for read: $(zsh_replies 'zorvin read -')"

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
    report=$(lintian --fail-on error,warning "$package" 2>&1) || fail "lintian: $report"
else
    echo "skipped the package: cpack, dpkg-deb or dpkg-shlibdeps is missing"
fi
echo "e2e_install: ok"
