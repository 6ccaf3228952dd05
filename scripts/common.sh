# Shared by scripts/play, scripts/test and scripts/bench: packages present, then configure and build a preset.
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$ROOT"

ensure_packages() {
  if ! "$ROOT/scripts/setup" --check; then "$ROOT/scripts/setup"; fi
}

build_preset() {
  local preset="$1"; shift
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset" "$@"
}
