#!/usr/bin/env bash
# Two matches for two seconds through a fresh tallowmir-services: nothing lost, nobody dropped.
#   load-run-smoke.sh PATH/tallowmir-services PATH/online-load-run
set -u
services=$1
load_run=$2
data=$(mktemp -d)
"$services" --port 0 --data-dir "$data/services" > "$data/out" 2> "$data/log" &
server=$!
trap 'kill "$server" 2>/dev/null; wait "$server" 2>/dev/null; rm -rf "$data"' EXIT
url=
for _ in $(seq 100); do
    url=$(sed -n 's/^tallowmir-services listening on \(http:[^,]*\),.*/\1/p' "$data/out")
    [ -n "$url" ] && break
    kill -0 "$server" 2>/dev/null || break
    sleep 0.1
done
if [ -z "$url" ]; then
    echo "tallowmir-services did not start:" >&2
    cat "$data/log" >&2
    exit 1
fi
"$load_run" --services "$url" --matches 2 --seconds 2 --threads 2
