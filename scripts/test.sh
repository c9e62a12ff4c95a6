#!/usr/bin/env bash
# Installs what is missing, builds the debug preset and runs every test. Arguments go to ctest
# (for example -j4). HEX_WERROR=ON makes compiler warnings errors; HEX_JOBS sets the build jobs.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
cmake --preset debug -DHEX_WERROR="${HEX_WERROR:-OFF}"
cmake --build --preset debug ${HEX_JOBS:+-j"$HEX_JOBS"}
ctest --preset debug "$@"
