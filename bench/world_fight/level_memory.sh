#!/usr/bin/env bash
# Peak resident memory of a headless Level1 run played by the bot, with the run's SUMMARY line.
# Usage: bench/world_fight/level_memory.sh [path/to/brawlvane]   (default: build/release/brawlvane)
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
BIN="${1:-$ROOT/build/release/brawlvane}"
if [ ! -x "$BIN" ]; then
  echo "level_memory: no game binary at $BIN (build the release preset first)" >&2
  exit 2
fi
out="$(mktemp)"
err="$(mktemp)"
trap 'rm -f "$out" "$err"' EXIT
status=0
/usr/bin/time -v "$BIN" --headless --autoplay --scene Level1 --seed 1 --frames 0 --prefs :memory: \
  >"$out" 2>"$err" || status=$?
kb="$(sed -n 's/^[[:space:]]*Maximum resident set size (kbytes): *//p' "$err")"
if [ -z "$kb" ]; then
  echo "level_memory: no memory figure from /usr/bin/time (exit $status)" >&2
  tail -5 "$err" >&2
  exit 2
fi
awk -v kb="$kb" 'BEGIN { printf "Level1 peak resident memory: %.1f MB (target < 150 MB)\n", kb / 1024 }'
grep -h '^SUMMARY' "$out" "$err" || echo "level_memory: the run printed no SUMMARY line (exit $status)" >&2
exit "$status"
