#!/usr/bin/env bash
# Fails when a file includes a header of a layer that its own layer may not
# use. The link lines of the layer libraries hold the same table; this check
# also catches headers, which the linker never sees. Tests may also use the
# test kit (tests/kit).
set -euo pipefail
cd "$(dirname "$0")/.."

allowed() {
    case "$1" in
        src/platform/*) echo "platform" ;;
        src/radio/*) echo "radio" ;;
        src/ui/*) echo "ui platform" ;;
        src/link/*) echo "link radio platform" ;;
        src/app/*) echo "app radio link ui platform" ;;
        src/cli/*) echo "cli radio link platform app ui" ;;
        tools/radio_sim/*) echo "link radio platform" ;;
        tests/kit/*) echo "kit app radio link ui platform" ;;
        tests/*) echo "kit cli app radio link ui platform" ;;
    esac
}

status=0
while IFS= read -r file; do
    layers=$(allowed "$file")
    [[ $file == *_test.cpp ]] && layers="$layers kit"
    while IFS= read -r line; do
        header=${line#*\"}
        header=${header%\"*}
        layer=${header%%/*}
        [[ $header == */* ]] || continue
        if [[ " $layers " != *" $layer "* ]]; then
            echo "$file: includes $header, outside ${layers// /, }" >&2
            status=1
        fi
    done < <(grep -E '^#include "' "$file" || true)
done < <(git ls-files -co --exclude-standard 'src/*.h' 'src/*.cpp' 'tools/*.cpp' 'tools/*.h' 'tests/*.h' 'tests/*.cpp')
exit $status
