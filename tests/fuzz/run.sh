#!/usr/bin/env bash
# Runs one fuzz target under ctest: its seeds and regression inputs first, then, when SECONDS is
# more than 0, fuzzing for that long. New inputs go to a scratch folder, never into the corpus;
# an input that fails is kept in ARTIFACTS.
# usage: run.sh TARGET CORPUS SECONDS ARTIFACTS
set -euo pipefail
target=$1 corpus=$2 seconds=$3 artifacts=$4
mkdir -p "$artifacts"
shopt -s nullglob
seeds=("$corpus"/*)
if [ ${#seeds[@]} -eq 0 ]; then
  echo "no seeds in $corpus" >&2
  exit 1
fi
# Each seed once (given as files, libFuzzer runs them and stops).
"$target" -timeout=10 -artifact_prefix="$artifacts/" "${seeds[@]}"
if [ "$seconds" -gt 0 ]; then
  work=$(mktemp -d)
  trap 'rm -rf "$work"' EXIT
  "$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=8192 -print_final_stats=1 \
    -artifact_prefix="$artifacts/" "$work" "$corpus"
fi
