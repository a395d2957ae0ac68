#!/usr/bin/env bash
# Builds the benchmark programs in Release and runs each one; every program measures its
# baseline in the same run and prints its budgets as ratios ("... OK" / "... FAIL"). Then
# the window's back-test report (event-loop gap, the stop's delay).
# Exit status: 1 when any program reported a budget it missed.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake -S . -B build/bench -G Ninja -DCMAKE_BUILD_TYPE=Release \
      -DPELKO_BUILD_BENCH=ON -DPELKO_BUILD_TESTS=OFF -DPELKO_BUILD_GUI=OFF >/dev/null
cmake --build build/bench --parallel 2 --target pelko_benchmarks

status=0
for program in build/bench/bench/pelko_bench_*; do
  [ -x "$program" ] || continue
  echo "=== $(basename "$program")"
  if ! "$program" "$@"; then
    status=1
  fi
done
# The window's longest event-loop gap during a back-test of the benchmark scenario,
# offscreen: the window needs a build of its own (Release, the report's target only).
cmake -S . -B build/bench-window -G Ninja -DCMAKE_BUILD_TYPE=Release -DPELKO_BUILD_BENCH=OFF \
      -DPELKO_BUILD_TESTS=ON -DPELKO_FAULT_INJECTION=OFF -DPELKO_BUILD_GUI=ON >/dev/null
cmake --build build/bench-window --parallel 2 --target pelko_ui_scenario_timing_report
echo "=== pelko_ui_scenario_timing_report"
# 30 cycles: long enough that the stop a second into a back-test is measured too.
if ! QT_QPA_PLATFORM=offscreen build/bench-window/tests/ui/pelko_ui_scenario_timing_report 30; then
  status=1
fi
exit $status
