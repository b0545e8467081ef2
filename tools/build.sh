#!/usr/bin/env bash
# Installs what is missing and builds everything into build/.
set -euo pipefail
cd "$(dirname "$0")/.."
./tools/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null

# The network code's template-heavy units take up to 2 GiB each to compile: keep the job count within memory.
available_kib=$(awk '/MemAvailable/ {print $2}' /proc/meminfo)
jobs=$(( available_kib / (2 * 1024 * 1024) ))
[ "$jobs" -gt "$(nproc)" ] && jobs=$(nproc)
[ "$jobs" -lt 1 ] && jobs=1
cmake --build build --parallel "$jobs"
