#!/bin/sh
# Laying out the program folder again keeps the user's songs, config.ini and
# out.html, and brings a library only where there is none.
set -eu
script="$1"
assets="$2"
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT

cmake -DSOURCE="$assets" -DDEST="$dir" -P "$script"
[ -d "$dir/songs" ] || { echo "FAIL: no starter library"; exit 1; }
count=$(find "$dir/songs" -name '*.txt' | wc -l)
[ "$count" -ge 10 ] || { echo "FAIL: starter library has $count songs"; exit 1; }

rm -rf "$dir/songs"/*
echo mine > "$dir/songs/Моя.txt"
echo settings > "$dir/config.ini"
echo page > "$dir/out.html"
cmake -DSOURCE="$assets" -DDEST="$dir" -P "$script"
[ "$(ls "$dir/songs")" = "Моя.txt" ] || { echo "FAIL: the user's library was changed"; ls "$dir/songs"; exit 1; }
[ "$(cat "$dir/config.ini")" = settings ] || { echo "FAIL: config.ini overwritten"; exit 1; }
[ "$(cat "$dir/out.html")" = page ] || { echo "FAIL: out.html overwritten"; exit 1; }
echo "layout: starter library laid once, user files kept"
