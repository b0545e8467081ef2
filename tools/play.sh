#!/usr/bin/env bash
# Installs, builds and starts the game; arguments go to the game.
set -euo pipefail
cd "$(dirname "$0")/.."
./tools/build.sh
exec ./build/bin/tallowmir "$@"
