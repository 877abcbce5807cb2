#!/bin/sh
# Starts the built program on a temporary program folder under the test's X
# display: once closed with Ctrl+Q, once with SIGTERM (as at a logout). Both
# times the program must come up with the previous page's caption and write
# config.ini at the close.
set -eu
program="$1"
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
export QTWEBENGINE_DISABLE_SANDBOX=1

cp "$program" "$dir/varelkon"
# The program's own files beside it, as in the built program folder.
for f in accords.txt help.html; do
  [ -f "$(dirname "$program")/$f" ] && cp "$(dirname "$program")/$f" "$dir/"
done
mkdir -p "$dir/songs/Папка"
printf 'T\r\n\t\tx\r\n' > "$dir/songs/Папка/Песня.txt"
# The page of the previous run and the settings, in the program's code page.
printf '<html>\r\n<head>\r\n<meta>\r\n<title>Прошлая песня</title>\r\n' |
  iconv -f UTF-8 -t WINDOWS-1251 > "$dir/out.html"
cp "$dir/out.html" "$dir/out.before"
printf '[song]\r\nselected=Папка\\Песня\r\n[view]\r\nstatus-bar=off\r\nfont-size=16\r\n' |
  iconv -f UTF-8 -t WINDOWS-1251 > "$dir/config.ini"

fail() { echo "FAIL: $*"; cat "$dir/log" 2>/dev/null | tail -20; exit 1; }

# Starts the program and prints its window id once its caption is restored.
start() {
  "$dir/varelkon" > "$dir/log" 2>&1 &
  pid=$!
  for _ in $(seq 1 300); do
    wid=$(xdotool search --name "^Варелкон: Прошлая песня$" 2>/dev/null | head -1) || true
    [ -n "$wid" ] && return 0
    kill -0 "$pid" 2>/dev/null || fail "the program ended at start-up"
    sleep 0.2
  done
  kill -9 "$pid"; fail "no window 'Варелкон: Прошлая песня'"
}

wait_end() {
  for _ in $(seq 1 200); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.2
  done
  if kill -0 "$pid" 2>/dev/null; then kill -9 "$pid"; fail "the program did not close ($1)"; fi
  status=0
  wait "$pid" || status=$?
  [ "$status" -eq 0 ] || fail "exit status $status ($1)"
}

check_config() {
  iconv -f WINDOWS-1251 -t UTF-8 "$dir/config.ini" > "$dir/config.utf8"
  for line in 'selected=Папка\Песня' 'status-bar=off' 'font-size=16' 'hot-track=on'; do
    grep -qF "$line" "$dir/config.utf8" || fail "config.ini lacks '$line' ($1)"
  done
  cmp -s "$dir/out.html" "$dir/out.before" || fail "out.html changed ($1)"
}

start
# The key goes to the active window: on a loaded machine the splash, which
# stays on top for its three seconds, may still hold the focus. Press again
# until the program has gone.
for _ in $(seq 1 15); do
  xdotool windowactivate --sync "$wid" key --clearmodifiers ctrl+q 2>/dev/null || true
  sleep 2
  kill -0 "$pid" 2>/dev/null || break
done
wait_end "Ctrl+Q"
check_config "Ctrl+Q"

start
kill -TERM "$pid"
wait_end "SIGTERM"
check_config "SIGTERM"
echo "smoke: started twice with the stored state, closed by Ctrl+Q and by SIGTERM, config.ini kept"
