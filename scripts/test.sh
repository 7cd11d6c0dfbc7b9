#!/usr/bin/env bash
# Checks the layers' includes and the formatting, builds the optimised program
# with warnings as errors, builds everything under AddressSanitizer and
# UndefinedBehaviorSanitizer with warnings as errors, then runs every test;
# then the same for the Windows edition, under wine.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
"$here/scripts/deps.sh" test
cd "$here"
./scripts/check_layers.sh
./scripts/check_format.sh
cmake --preset release-strict
cmake --build --preset release-strict
cmake --preset test
cmake --build --preset test
ctest --preset test
./scripts/windows_test.sh
