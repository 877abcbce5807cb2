#!/bin/sh
# Starts the built program on a temporary program folder under the test's X
# display, waits for its window and closes it as a logout would (SIGTERM).
set -eu
program="$1"
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT

cp "$program" "$dir/varelkon"
mkdir -p "$dir/songs/Папка"
printf 'T\r\n\t\tx\r\n' > "$dir/songs/Папка/Песня.txt"
# The page of the previous run, in the program's code page.
printf '<html>\r\n<head>\r\n<meta>\r\n<title>Прошлая песня</title>\r\n' |
  iconv -f UTF-8 -t WINDOWS-1251 > "$dir/out.html"
cp "$dir/out.html" "$dir/out.before"

export QTWEBENGINE_DISABLE_SANDBOX=1
"$dir/varelkon" > "$dir/log" 2>&1 &
pid=$!

found=""
for _ in $(seq 1 100); do
  if xdotool search --name "^Варелкон: Прошлая песня$" >/dev/null 2>&1; then found=yes; break; fi
  if ! kill -0 "$pid" 2>/dev/null; then break; fi
  sleep 0.2
done
if [ -z "$found" ]; then
  echo "FAIL: no window 'Варелкон: Прошлая песня'"; cat "$dir/log"; kill -9 "$pid" 2>/dev/null || true; exit 1
fi

kill -TERM "$pid"
status=0
for _ in $(seq 1 100); do
  kill -0 "$pid" 2>/dev/null || break
  sleep 0.2
done
if kill -0 "$pid" 2>/dev/null; then
  echo "FAIL: the program did not close"; kill -9 "$pid"; exit 1
fi
wait "$pid" || status=$?
if [ "$status" -ne 0 ]; then echo "FAIL: exit status $status"; cat "$dir/log"; exit 1; fi
cmp -s "$dir/out.html" "$dir/out.before" || { echo "FAIL: out.html changed"; exit 1; }
grep -q "^selected=?" "$dir/config.ini" || { echo "FAIL: config.ini not written at the close"; exit 1; }
echo "smoke: started, showed 'Варелкон: Прошлая песня', closed cleanly, wrote config.ini"
