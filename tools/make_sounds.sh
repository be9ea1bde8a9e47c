#!/usr/bin/env bash
# Synthesises the game's sound effects and music into assets/sounds with sox.
# The generated files are kept in the repository, so building never needs sox.
# Short UI sounds are WAV (decoded instantly); the rest is Ogg Vorbis, mono 22.05 kHz.
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
out="${1:-$here/../assets/sounds}"
mkdir -p "$out"
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT

rate=22050
# Bell-like tone: sine plus a soft octave, quick attack, exponential-ish decay.
bell() { # file seconds frequency gain
    sox -n -r $rate -c 1 "$1" synth "$2" sine "$3" sine "$(echo "$3 * 2" | bc -l)" remix 1v0.8,2v0.2 \
        fade q 0.005 "$2" "$(echo "$2 * 0.85" | bc -l)" gain "$4"
}
# Several bells one after another, `step` seconds apart, mixed into one clip.
arpeggio() { # file step tail gain frequencies...
    local file=$1 step=$2 tail=$3 gain=$4
    shift 4
    local parts=() i=0
    for f in "$@"; do
        bell "$tmp/note$i.wav" "$tail" "$f" 0
        sox "$tmp/note$i.wav" "$tmp/pad$i.wav" pad "$(echo "$i * $step" | bc -l)"
        parts+=("$tmp/pad$i.wav")
        i=$((i + 1))
    done
    if [ ${#parts[@]} -eq 1 ]; then
        sox "${parts[0]}" "$file" gain -n "$gain"
    else
        sox -m "${parts[@]}" "$file" gain -n "$gain"
    fi
}
chord() { # file seconds gain frequencies...
    local file=$1 len=$2 gain=$3
    shift 3
    local tones=()
    for f in "$@"; do tones+=(sine "$f"); done
    sox -n -r $rate -c 1 "$file" synth "$len" "${tones[@]}" fade q 0.01 "$len" "$(echo "$len * 0.7" | bc -l)" gain -n "$gain"
}

# Notes (Hz), C major around the fifth octave.
C5=523.25 D5=587.33 E5=659.25 F5=698.46 G5=783.99 A5=880.00 B5=987.77
C6=1046.50 D6=1174.66 E6=1318.51 G6=1567.98 A4=440.00 G4=392.00 E4=329.63 C4=261.63

# Presses and shape handling: very short, dry.
sox -n -r $rate -c 1 "$out/button_click.wav" synth 0.035 sine 1900 fade q 0.001 0.035 0.03 gain -n -6
sox -n -r $rate -c 1 "$out/block_pick.wav" synth 0.07 sine 620:940 fade q 0.003 0.07 0.05 gain -n -5
sox -n -r $rate -c 1 "$out/block_place.wav" synth 0.09 sine 260:180 sine 520:360 remix 1v0.7,2v0.3 fade q 0.002 0.09 0.07 gain -n -3
sox -n -r $rate -c 1 "$out/block_reset.wav" synth 0.11 sine 760:420 fade q 0.003 0.11 0.08 gain -n -6

# Line clears: one more note per line cleared.
arpeggio "$out/line_clear_1.ogg" 0.06 0.22 -4 $E5 $G5
arpeggio "$out/line_clear_2.ogg" 0.06 0.22 -4 $E5 $G5 $C6
arpeggio "$out/line_clear_3.ogg" 0.06 0.22 -4 $E5 $G5 $C6 $E6
arpeggio "$out/line_clear_4.ogg" 0.06 0.22 -4 $E5 $G5 $C6 $E6 $G6

# Feedback for successive clears: the same chime a step higher each time.
i=1
for f in $C5 $D5 $E5 $G5 $A5; do
    arpeggio "$out/line_feedback_$i.ogg" 0.05 0.25 -5 "$f" "$(echo "$f * 1.5" | bc -l)"
    i=$((i + 1))
done

# Events of a run.
arpeggio "$out/level_up.ogg" 0.09 0.3 -3 $C5 $E5 $G5 $C6
arpeggio "$out/gem_earn.ogg" 0.05 0.2 -5 $B5 $E6
arpeggio "$out/game_over.ogg" 0.2 0.4 -4 $G4 $E4 $C4
arpeggio "$out/win.ogg" 0.1 0.4 -3 $C5 $E5 $G5 $C6 $E6
arpeggio "$out/new_high_score.ogg" 0.06 0.3 -3 $G5 $A5 $B5 $D6 $G6
arpeggio "$out/add_gems.ogg" 0.07 0.18 -5 $E6 $G6
chord "$out/score_chord.ogg" 0.45 -6 $C5 $E5 $G5
chord "$out/gems_chord.ogg" 0.45 -6 $G5 $B5 $D6

# Background music: eight soft pad chords of 3 s (C Am F G, twice) with a slow
# arpeggio over them; each chord fades in and out, so the 24 s loop joins cleanly.
pad() { # file frequencies...
    local file=$1
    shift
    local tones=()
    for f in "$@"; do tones+=(sine "$f"); done
    sox -n -r $rate -c 1 "$file" synth 3 "${tones[@]}" fade t 0.6 3 0.6 gain -n -14
}
pad "$tmp/c.wav" $C4 $E4 $G4
pad "$tmp/am.wav" $A4 261.63 329.63
pad "$tmp/f.wav" 349.23 $A4 261.63
pad "$tmp/g.wav" $G4 493.88 293.66
sox "$tmp/c.wav" "$tmp/am.wav" "$tmp/f.wav" "$tmp/g.wav" "$tmp/c.wav" "$tmp/am.wav" "$tmp/f.wav" "$tmp/g.wav" "$tmp/pads.wav"
melody=($E5 $G5 $C6 $G5 $E5 $A5 $C6 $A5 $F5 $A5 $C6 $A5 $G5 $B5 $D6 $B5)
parts=()
for i in $(seq 0 31); do
    f=${melody[$((i % 16))]}
    bell "$tmp/m$i.wav" 0.7 "$f" 0
    sox "$tmp/m$i.wav" "$tmp/mp$i.wav" pad "$(echo "$i * 0.75" | bc -l)"
    parts+=("$tmp/mp$i.wav")
done
sox -m "${parts[@]}" "$tmp/melody.wav" gain -n -20 pad 0 0.1 trim 0 24
sox -m "$tmp/pads.wav" "$tmp/melody.wav" "$tmp/music.wav" trim 0 24 gain -n -6
sox "$tmp/music.wav" -C 0 "$out/music_main.ogg"

du -ch "$out" | tail -1
