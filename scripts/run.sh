#!/usr/bin/env bash
# Builds the optimised program and starts it in this terminal, in the current
# directory. Arguments are passed to the program.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
"$here/scripts/deps.sh"
cmake --preset release -S "$here" >/dev/null
cmake --build "$here/build/release"
exec "$here/build/release/zorvin" "$@"
