#!/usr/bin/env bash
# A portable copy of this build finds the next build on a local pelko-service at start-up,
# installs it with no one at the screen, restarts as the next build and finishes the job it
# was started for (fullrefresh: the prefetch files). Everything stays on 127.0.0.1.
#
#   self_update_e2e.sh SOURCE_DIR BUILD_DIR NEXT_PROGRAM NEXT_VERSION SERVICE
set -euo pipefail
src="$1" build="$2" next="$3" next_version="$4" service="$5"
work="$(mktemp -d)"
service_pid=""
cleanup() {
  [ -n "$service_pid" ] && kill "$service_pid" 2>/dev/null && wait "$service_pid" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "self-update: $*" >&2; exit 1; }

old="$(bash "$src/scripts/make-portable.sh" --build "$build" --out "$work/old" --folder-only | tail -n 1)"
new="$(bash "$src/scripts/make-portable.sh" --build "$build" --out "$work/new" --folder-only | tail -n 1)"
install -m 0755 "$next" "$new/Pelko_6x45"
old_version="$("$old/Pelko_6x45" --version | awk '{print $2}')"
[ "$("$new/Pelko_6x45" --version | awk '{print $2}')" = "$next_version" ] || fail "next build's version"
[ "$old_version" != "$next_version" ] || fail "both builds are $old_version"

mkdir -p "$work/files"
"$service" --address 127.0.0.1 --port 0 --database "$work/service.db" --files "$work/files" \
  >"$work/service.log" 2>&1 &
service_pid=$!
port=""
for _ in $(seq 1 100); do
  port="$(grep -o 'listening on http://127.0.0.1:[0-9]*' "$work/service.log" | grep -o '[0-9]*$' || true)"
  [ -n "$port" ] && break
  sleep 0.1
done
[ -n "$port" ] || fail "the service did not start: $(cat "$work/service.log")"

base="http://127.0.0.1:$port/files/autoupdates"
bash "$src/scripts/make-update.sh" --out "$work/files" --folder "$new" --url "$base" >/dev/null
printf '[ONLINE]\nUpdateSource=%s/Vemar_AU.cfg\n' "$base" > "$old/Pelko_6x45.ini"
# Some data the update must leave alone.
cp "$src/share/sample_draws.csv" "$old/my_draws.csv"

started=$(date +%s)
QT_QPA_PLATFORM=offscreen PELKO_UNATTENDED=1 timeout 600 "$old/Pelko_6x45" fullrefresh \
  >"$work/first.log" 2>&1 || fail "the first run failed: $(cat "$work/first.log")"

# The restarted program runs detached; wait until no program of the folder runs any more.
program_running() {
  local exe
  for proc in /proc/[0-9]*; do
    exe="$(readlink "$proc/exe" 2>/dev/null || true)"
    case "$exe" in "$old/Pelko_6x45"|"$old/Pelko_6x45 (deleted)") return 0 ;; esac
  done
  return 1
}
for _ in $(seq 1 3000); do program_running || break; sleep 0.2; done
program_running && fail "the restarted program is still running"

[ "$("$old/Pelko_6x45" --version | awk '{print $2}')" = "$next_version" ] ||
  fail "the folder's program is not the next build"
grep -q "UpdateSource=$base/Vemar_AU.cfg" "$old/Pelko_6x45.ini" || fail "the data ini was replaced"
cmp -s "$src/share/sample_draws.csv" "$old/my_draws.csv" || fail "a data file was touched"
for leftover in SelfUpdate SelfUpdates.inf .update-staging .update-backup; do
  [ ! -e "$old/$leftover" ] || fail "$leftover left in the program folder"
done
# Only the restarted program rebuilds the prefetch files: the first one restarted before.
prefetchs="$(find "$old/Prefetchs" -type f -newermt "@$started" 2>/dev/null | wc -l)"
[ "$prefetchs" -gt 0 ] || fail "the restarted program did not finish its run: $(cat "$work/first.log")"
echo "self-update: $old_version -> $next_version, the restarted program wrote $prefetchs prefetch files"
