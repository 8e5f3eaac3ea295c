#!/usr/bin/env bash
# Runs one fuzz target for a bounded time from the seeds of the repository.
# Usage: run_target.sh BINARY WORK_CORPUS SEED_DIR NAME SECONDS
set -euo pipefail
binary=$1 work=$2 seeds=$3 name=$4 seconds=$5
mkdir -p "$work" "$work.artifacts"
for seed in "$seeds/${name}"_*; do
  [ -e "$seed" ] && cp -n "$seed" "$work/" 2>/dev/null || true
done
# The targets that save files do it in a folder of their own.
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
cd "$scratch"
# A target's dictionary of keys, where it has one.
dict=()
[ -e "$seeds/${name}.dict" ] && dict=(-dict="$seeds/${name}.dict")
exec "$binary" "${dict[@]}" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
  -artifact_prefix="$work.artifacts/" "$work"
