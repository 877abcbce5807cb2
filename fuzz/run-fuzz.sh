#!/bin/sh
# run-fuzz.sh TARGET SEEDS WORK SECONDS [libFuzzer options...]
# Fuzzes TARGET for SECONDS, starting from a fresh copy of the seed folder
# SEEDS in WORK/corpus, which is where the new inputs go: the seeds in the
# source tree are never written. A failing input is kept in WORK/crashes.
set -eu
target="$1"
seeds="$2"
work="$3"
seconds="$4"
shift 4
rm -rf "$work/corpus"
mkdir -p "$work/corpus" "$work/crashes"
cp "$seeds"/* "$work/corpus/"
exec "$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
  -artifact_prefix="$work/crashes/" -print_final_stats=1 "$@" "$work/corpus"
