#!/usr/bin/env bash
# Builds the fuzz targets (clang, libFuzzer, ASan + UBSan) in build/fuzz and runs them.
#   scripts/fuzz.sh [SECONDS] [TARGET]   run every target (or TARGET) for SECONDS (60)
#   scripts/fuzz.sh --replay             only replay the seed corpora (ctest -R fuzz)
# Each target works on a writable corpus in build/fuzz/corpus/<name> seeded from
# tests/fuzz/corpus/<name>; a crash input is left in build/fuzz/crashes/<name>/.
# PELKO_FUZZ_JOBS sets the build's parallel jobs (2); PELKO_FUZZ_BUILD the build folder.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
build=${PELKO_FUZZ_BUILD:-$root/build/fuzz}

replay=0
if [ "${1:-}" = "--replay" ]; then
  replay=1
  shift
fi
seconds=${1:-60}
only=${2:-}
case $seconds in (*[!0-9]*|'') echo "fuzz.sh: SECONDS must be a number, not '$seconds'" >&2; exit 2;; esac

CC=clang-14 CXX=clang++-14 cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -g1" -DPELKO_SANITIZE=address,undefined -DPELKO_FUZZ=ON \
  -DPELKO_BUILD_GUI=OFF -DPELKO_BUILD_TESTS=OFF -DPELKO_BUILD_TOOLS=OFF >/dev/null

targets=()
for src in "$root"/tests/fuzz/fuzz_*.cpp; do
  name=$(basename "$src" .cpp)
  name=${name#fuzz_}
  if [ -z "$only" ] || [ "$only" = "$name" ]; then targets+=("$name"); fi
done
if [ ${#targets[@]} -eq 0 ]; then
  echo "fuzz.sh: no target named '$only'" >&2
  exit 2
fi
nice -n 19 cmake --build "$build" --parallel "${PELKO_FUZZ_JOBS:-2}" \
  --target "${targets[@]/#/pelko_fuzz_}"

if [ $replay -eq 1 ]; then
  exec ctest --test-dir "$build" -R fuzz --output-on-failure
fi

export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1}
failed=0
summary=()
for name in "${targets[@]}"; do
  corpus=$build/corpus/$name
  crashes=$build/crashes/$name
  mkdir -p "$corpus" "$crashes"
  cp -n "$root/tests/fuzz/corpus/$name/"* "$corpus/" 2>/dev/null || true
  dict=()
  [ -f "$root/tests/fuzz/dict/$name.dict" ] && dict=(-dict="$root/tests/fuzz/dict/$name.dict")
  log=$build/fuzz-$name.log
  echo "fuzz.sh: $name for ${seconds}s"
  status=0
  nice -n 19 "$build/tests/fuzz/pelko_fuzz_$name" "$corpus" "${dict[@]}" \
    -max_total_time="$seconds" -rss_limit_mb=512 -malloc_limit_mb=256 -timeout=10 \
    -print_final_stats=1 -artifact_prefix="$crashes/" >"$log" 2>&1 || status=$?
  # The last status line libFuzzer printed ("#N DONE cov: C ft: F corp: ... exec/s: E ...").
  last=$(grep -a -E '^#[0-9]+' "$log" | tail -n 1 || true)
  cov=$(sed -n 's/.* cov: \([0-9]*\).*/\1/p' <<<"$last")
  execs=$(grep -a 'stat::number_of_executed_units' "$log" | awk '{print $2}' || true)
  rate=$(sed -n 's/.* exec\/s: \([0-9]*\).*/\1/p' <<<"$last")
  if [ $status -ne 0 ]; then
    failed=1
    summary+=("$(printf '%-20s FAILED (status %d): see %s and %s' "$name" "$status" "$log" "$crashes")")
    grep -a -E 'fuzz property broken|ERROR:|SUMMARY' "$log" | head -n 5 >&2 || true
  else
    summary+=("$(printf '%-20s exec/s %-8s cov %-6s runs %s' "$name" "${rate:-?}" "${cov:-?}" "${execs:-?}")")
  fi
done
printf '%s\n' "${summary[@]}"
exit $failed
