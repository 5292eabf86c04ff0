#!/usr/bin/env bash
# The tour: the real mavo plays the sample through every subsystem against a web server and a
# game server on loopback, and this script checks what it did.
#
#   tools/tour.sh [release|asan|tsan] [MAVO ARGS...]
#
# It packs the sample as version 1 of a release, releases version 2 next to it, and runs mavo
# headless on the package: the start-up updates to version 2, then the scripts play the online
# stages (the update, a login and a line of chat) and every offline stage of
# sample/game/Lua/tour/stages.lua, saving a screenshot of each. The run fails when mavo exits
# with an error, a stage fails or is missed, a screenshot is missing, or mavo logs an error
# that is not one of the few the sample's content is known to cause. Everything it makes is
# under build/<preset>/tour/: the screenshots in shots/, mavo's output in tour.log and
# errors.log. `--set tourStages=a,b` plays only the named stages.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"

preset="${1:-release}"; shift || true
bin="build/$preset/bin"
work="build/$preset/tour"
# Wall-clock bound of one run; the tour itself takes a minute or two.
limit="${MAVO_TOUR_SECONDS:-600}"

# Error lines that the sample's content is known to produce and that end nothing: the word
# filter reports its memory on the error channel by design, and the console stage logs one
# error so that its window lists a line of each kind.
expected_errors=(
  "Debug gc StringFilterLogic"
  "the console lists this error"
)

say() { echo "tour.sh: $*"; }

ensure_built() {
  [[ -f "build/$preset/build.ninja" ]] || cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset" --target mavo mavo-pack -j "${MAVO_JOBS:-$(nproc)}" >/dev/null
}

pids=()
stop_servers() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  for pid in "${pids[@]}"; do wait "$pid" 2>/dev/null || true; done
}
trap stop_servers EXIT

# Starts a server that prints "PORT <n>" first; sets `port`.
start_server() {
  local out="$1"; shift
  "$@" >"$out" 2>&1 &
  pids+=($!)
  for _ in $(seq 100); do
    port="$(sed -n 's/^PORT \([0-9]*\)$/\1/p' "$out" | head -1)"
    [[ -n "$port" ]] && return 0
    sleep 0.1
  done
  say "the server did not start: $*"; cat "$out"; exit 1
}

ensure_built
python3 tools/make_sample_media.py sample/generated >/dev/null
rm -rf "$work"
mkdir -p "$work/shots" "$work/server" "$work/v2/Lua/tour"

start_server "$work/web.out" python3 tests/support/update_server.py --root "$work/server" --log "$work/requests.log"
web="http://127.0.0.1:$port/res"
# The Debian python3, whose websockets package tools/packages.txt installs.
start_server "$work/game.out" /usr/bin/python3 tools/tour_game_server.py
game="ws://127.0.0.1:$port/game"

sources=(sample/base sample/generated sample/game)
"$bin/mavo-pack" package "${sources[@]}" -o "$work/package" --version 1 --root "$web" >/dev/null
"$bin/mavo-pack" release "${sources[@]}" -o "$work/server/res" --version 1 --root "$web" >/dev/null
# Version 2 changes one script: the tour's update stage finds it running.
echo 'return { version = 2 }' >"$work/v2/Lua/tour/release.lua"
"$bin/mavo-pack" release "${sources[@]}" "$work/v2" -o "$work/server/res" --version 2 --root "$web" >/dev/null

# The graphics driver's own allocations outlive the process under the address sanitizer; the
# leak check is the soak's, so here the sanitizer reports faults of ours only.
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=0}"
# Under the thread sanitizer, the races of code outside the project that it cannot see
# synchronise are named in the same suppressions as the tests'.
export TSAN_OPTIONS="${TSAN_OPTIONS:-halt_on_error=0 second_deadlock_stack=1 suppressions=$root/tools/tsan.supp}"
say "playing the tour ($preset)"
status=0
timeout "$limit" "$bin/mavo" --package "$work/package" --data "$work/data" --headless --step 0.033 --frames 10000000 \
  --set "tour=$work/shots" --set "tourServer=$game" "$@" >"$work/tour.log" 2>"$work/errors.log" || status=$?
grep '^tour: ' "$work/tour.log" | grep -v '^tour: shot ' || true

failures=()
[[ $status -eq 0 ]] || failures+=("mavo exited with $status")
begun=$(grep -c '^tour: begin ' "$work/tour.log" || true)
passed=$(grep -c '^tour: pass ' "$work/tour.log" || true)
grep -q '^tour: end ' "$work/tour.log" || failures+=("the tour did not reach its end")
((begun > 0 && passed == begun)) || failures+=("$passed of $begun stages passed")
while read -r _ _ name file; do
  [[ -s "$file" ]] || failures+=("no screenshot of $name")
done < <(grep '^tour: shot ' "$work/tour.log" || true)
shots=$(grep -c '^tour: shot ' "$work/tour.log" || true)
((shots == begun)) || failures+=("$shots screenshots for $begun stages")
grep -q '/ver/2/' "$work/requests.log" 2>/dev/null || failures+=("version 2 was never fetched")
filter=$(printf '%s\n' "${expected_errors[@]}")
unexpected=$(grep -E '^\[(error|exception)\]' "$work/errors.log" | grep -vF "$filter" || true)
if [[ -n "$unexpected" ]]; then
  failures+=("mavo logged errors:")
  while read -r line; do failures+=("  $line"); done <<<"$unexpected"
fi
if grep -q 'ERROR: \(Address\|Leak\|Undefined\)Sanitizer\|WARNING: ThreadSanitizer\|runtime error:' "$work/errors.log"; then
  failures+=("the sanitizer reported a fault (see $work/errors.log)")
fi

if ((${#failures[@]})); then
  say "FAILED"
  printf '  %s\n' "${failures[@]}"
  exit 1
fi
say "all $passed stages passed; screenshots in $work/shots"
