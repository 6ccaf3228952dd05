#!/bin/sh
# Runs the fight workload in both engines and prints how many times fewer microseconds per frame ours
# takes. Usage: compare.sh N K [RUNS]   (RUNS pairs, default 1; the two engines take turns, so a busy
# machine slows both alike, and the medians are compared). BV_PEER_DIR names the peer's folder (default:
# ../shared/peer-godot beside the checkout, or beside the main checkout when this is a worktree).
set -eu
N=${1:-50}; K=${2:-3000}; RUNS=${3:-1}
here=$(cd "$(dirname "$0")" && pwd)
if [ -n "${BV_PEER_DIR:-}" ]; then
  peer=$BV_PEER_DIR
else
  # A worktree's common directory is the main checkout's .git; the peer sits beside that checkout.
  common=$(git -C "$here" rev-parse --path-format=absolute --git-common-dir)
  peer=$(dirname "$common")/../shared/peer-godot
fi

# One run: its RESULT and CHECK lines go to stdout tagged; its us_per_frame is appended to the file $3.
run_one() {
  tag=$1; script=$2; figures=$3
  out=$("$script" "$N" "$K")
  us=$(printf '%s\n' "$out" | sed -n 's/^RESULT.* us_per_frame=\([0-9.]*\).*/\1/p')
  if [ -z "$us" ]; then
    echo "compare.sh: no RESULT line from $tag" >&2
    exit 1
  fi
  printf '%s\n' "$out" | sed "s/^/$tag /"
  echo "$us" >>"$figures"
}

median() { sort -g "$1" | awk '{a[NR] = $1} END {print a[int((NR + 1) / 2)]}'; }

have_peer=yes
if ! command -v godot3-server >/dev/null 2>&1; then
  echo "peer:  Godot 3 is not installed (Debian package godot3-server: apt-get install godot3-server);" \
       "no comparison made"
  have_peer=no
elif [ ! -x "$peer/run.sh" ]; then
  echo "peer:  $peer/run.sh not found (set BV_PEER_DIR to the peer's folder); no comparison made"
  have_peer=no
fi

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
i=0
while [ "$i" -lt "$RUNS" ]; do
  run_one "ours: " "$here/run.sh" "$tmp/ours"
  [ "$have_peer" = yes ] && run_one "godot:" "$peer/run.sh" "$tmp/godot"
  i=$((i + 1))
done

ours=$(median "$tmp/ours")
echo "ours:  median us_per_frame=$ours over $RUNS run(s)"
[ "$have_peer" = yes ] || exit 3
theirs=$(median "$tmp/godot")
echo "godot: median us_per_frame=$theirs over $RUNS run(s)"
awk -v o="$ours" -v t="$theirs" -v n="$N" -v k="$K" 'BEGIN {
  r = o > 0 ? t / o : 0
  printf "RATIO n=%d k=%d ours_us=%.1f godot_us=%.1f godot/ours=%.2f target>=10 %s\n", n, k, o, t, r, (r >= 10 ? "MET" : "MISSED")
}'
