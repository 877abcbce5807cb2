#!/bin/sh
# Listens to the program's sound files as a user would hear them: renders each
# with fluidsynth and two General MIDI soundfonts, takes the length and loudness
# from sox, and lets midi_tool measure the sounding time and the pitch.
#   midi_sounds.sh MIDI_TOOL [PROGRAM_FOLDER]
# Without a program folder it listens to freshly generated files.
set -eu
tool="$1"
dir="${2:-}"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

if [ -z "$dir" ]; then
  dir="$work/generated"
  "$tool" generate "$dir"
fi
"$tool" check "$dir"

# Two soundfonts, because each hides a fault the other shows: FluidR3 lets a
# low note ring on long after its note off, so a note cut short passes there
# but not under TimGM6mb.
for sf2 in /usr/share/sounds/sf2/FluidR3_GM.sf2 /usr/share/sounds/sf2/TimGM6mb.sf2; do
  [ -r "$sf2" ] || { echo "FAIL: $sf2 missing; run scripts/install-deps"; exit 1; }
done
command -v fluidsynth >/dev/null && command -v sox >/dev/null ||
  { echo "FAIL: fluidsynth or sox missing; run scripts/install-deps"; exit 1; }

failed=0
for sf2 in /usr/share/sounds/sf2/FluidR3_GM.sf2 /usr/share/sounds/sf2/TimGM6mb.sf2; do
  echo "soundfont: $sf2"
  for name in metronome.mid tuning_e.mid tuning_h.mid tuning_g.mid tuning_d.mid tuning_a.mid tuning.mid; do
    wav="$work/${name%.mid}.wav"
    fluidsynth -ni -q -F "$wav" -r 44100 "$sf2" "$dir/$name" >"$work/fluidsynth.log" 2>&1 ||
      { cat "$work/fluidsynth.log"; echo "FAIL: fluidsynth could not render $name"; failed=1; continue; }
    stat=$(sox "$wav" -n stat 2>&1)
    length=$(echo "$stat" | awk -F: '/^Length/ {print $2+0}')
    peak=$(echo "$stat" | awk -F: '/^Maximum amplitude/ {print $2+0}')
    echo "$name: sox length ${length} s, maximum amplitude ${peak}"
    # fluidsynth renders until the last voice has faded out, which for a low
    # guitar note is many seconds after its note off; the sounding time that a
    # listener hears is measured by midi_tool below.
    case "$name" in
      metronome.mid) min=0.1 max=3.0 ;;
      *) min=3.9 max=30.0 ;;
    esac
    if ! awk -v l="$length" -v p="$peak" -v lo="$min" -v hi="$max" \
           'BEGIN { exit !(l >= lo && l <= hi && p >= 0.01) }'; then
      echo "FAIL: $name renders to ${length} s (want $min..$max) with maximum amplitude $peak"
      failed=1
    fi
    sox "$wav" -c 1 -b 16 -e signed-integer "$work/mono.wav"
    "$tool" listen "$work/mono.wav" "$name" || failed=1
  done
done
[ "$failed" -eq 0 ] || exit 1
echo "midi sounds: all seven audible, of the right length and pitch"
