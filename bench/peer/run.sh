#!/bin/sh
# Runs the peer fight workload on our engine: N capsule units for K physics frames.
# Usage: run.sh N K   (BV_BUILD names the build directory; default build/release, relative paths from the
# repo root). Prints the RESULT line (elapsed_s, fps, us_per_frame) and the CHECK line.
set -eu
N=${1:-50}; K=${2:-3000}
root=$(cd "$(dirname "$0")/../.." && pwd)
build=${BV_BUILD:-build/release}
case $build in /*) ;; *) build=$root/$build ;; esac
bin=$build/bench/peer/peer_fight
if [ ! -x "$bin" ]; then
  echo "run.sh: $bin not found; build it with: cmake --build $build --target peer_fight" >&2
  exit 1
fi
"$bin" n="$N" k="$K" | grep -E '^(RESULT|CHECK)'
