#!/bin/sh
# Runs the fight workload in both engines, one after the other, and prints how many times fewer
# microseconds per frame ours takes. Usage: compare.sh N K [RUNS]  (median of RUNS runs each, default 1)
set -eu
exec 3>&1  # report lines go to stdout even from inside $(...)
N=${1:-50}; K=${2:-3000}; RUNS=${3:-1}
here=$(cd "$(dirname "$0")" && pwd)
peer=$(git -C "$here" rev-parse --show-toplevel)/../shared/peer-godot

# Median us_per_frame of RUNS runs of a command; the last run's lines go to stdout, tagged.
measure() {
  tag=$1; shift
  figures=""
  i=0
  while [ "$i" -lt "$RUNS" ]; do
    out=$("$@" "$N" "$K")
    us=$(printf '%s\n' "$out" | sed -n 's/^RESULT.* us_per_frame=\([0-9.]*\).*/\1/p')
    if [ -z "$us" ]; then
      echo "compare.sh: no RESULT line from $tag" >&2
      return 1
    fi
    figures="$figures $us"
    i=$((i + 1))
  done
  printf '%s\n' "$out" | sed "s/^/$tag /" >&3
  printf '%s\n' $figures | sort -g | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}'
}

ours=$(measure "ours: " "$here/run.sh")
echo "ours:  median us_per_frame=$ours over $RUNS run(s)" >&3

if ! command -v godot3-server >/dev/null 2>&1; then
  echo "peer:  Godot 3 is not installed (Debian package godot3-server: apt-get install godot3-server);" \
       "no comparison made" >&3
  exit 3
fi
if [ ! -x "$peer/run.sh" ]; then
  echo "peer:  $peer/run.sh not found; no comparison made" >&3
  exit 3
fi
theirs=$(measure "godot:" "$peer/run.sh")
echo "godot: median us_per_frame=$theirs over $RUNS run(s)" >&3
awk -v o="$ours" -v t="$theirs" -v n="$N" -v k="$K" 'BEGIN {
  r = o > 0 ? t / o : 0
  printf "RATIO n=%d k=%d ours_us=%.1f godot_us=%.1f godot/ours=%.2f target>=5 %s\n", n, k, o, t, r, (r >= 5 ? "MET" : "MISSED")
}'
