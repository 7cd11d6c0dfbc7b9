#!/usr/bin/env bash
# The Windows package: `cpack -G ZIP` makes zorvin-VERSION-win64.zip with
# zorvin.exe, README.txt (the README with CR LF line ends) and the manual as
# an HTML page, and nothing else; zorvin.exe needs only DLLs that every
# Windows 10 and 11 has (the C++ runtime is linked in), and runs.
set -euo pipefail
: "${ZORVIN_BUILD_DIR:?ZORVIN_BUILD_DIR must name the build directory}"
export WINEDEBUG=-all
source_dir=$(cd "$(dirname "$0")/../.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() {
    echo "FAIL: $*" >&2
    exit 1
}

cpack -G ZIP --config "$ZORVIN_BUILD_DIR/CPackConfig.cmake" -B "$work" >/dev/null
version=$(sed -n 's/^project(zorvin VERSION \([0-9.]*\).*/\1/p' "$source_dir/CMakeLists.txt")
zip="$work/zorvin-$version-win64.zip"
[ -f "$zip" ] || fail "no $(basename "$zip"): $(ls "$work")"
unzip -q "$zip" -d "$work/unpacked"
cd "$work/unpacked"
[ "$(find . -type f | sort | tr '\n' ' ')" = "./README.txt ./zorvin.exe ./zorvin.html " ] ||
    fail "the package holds: $(find . | sort | tr '\n' ' ')"

cmp README.txt <(sed 's/$/\r/' "$source_dir/README.md") ||
    fail "README.txt is not the README with CR LF line ends"
grep -q '<title>ZORVIN(1)</title>' zorvin.html && grep -q -- '--printer' zorvin.html ||
    fail "zorvin.html is not the manual"

dlls=$(x86_64-w64-mingw32-objdump -p zorvin.exe | sed -n 's/.*DLL Name: //p')
[ -n "$dlls" ] || fail "zorvin.exe names no DLL"
for dll in $dlls; do
    case "${dll,,}" in
    kernel32.dll | user32.dll | gdi32.dll | winspool.drv | advapi32.dll | setupapi.dll | shell32.dll | \
        msvcrt.dll | ucrtbase.dll | api-ms-win-crt-*.dll) ;;
    *) fail "zorvin.exe needs $dll, which Windows does not have" ;;
    esac
done
[ "$(wine ./zorvin.exe --version | tr -d '\r')" = "zorvin $version" ] ||
    fail "zorvin.exe --version says: $(wine ./zorvin.exe --version)"
echo "e2e_package: ok"
