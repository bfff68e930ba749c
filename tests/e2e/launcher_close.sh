#!/usr/bin/env bash
# Closing the launcher goes on like "Start", with sound on: "Windowed" and "NO Sound" ticked,
# then a close request to the launcher; the title menu comes up in a 640x480 window with its
# music playing, and the game window's own close request still ends the program.
#   launcher_close.sh PATH-TO-ZENTROVA
set -euo pipefail
program=$(realpath "$1")
source "$(dirname "$0")/desktop.bash"

sound_recording=$work/sound.raw
start_desktop_and_game
wait_for_launcher || fail "no launcher window"
click_at "$launcher" 208 71   # "Windowed"
click_at "$launcher" 150 91   # "NO Sound"
close_request "$launcher"
log "asked the launcher to close"
wait_for_game_window
[ -n "$game_window" ] || fail "no game window after the launcher was closed"
game_running || fail "the program ended"

# One second of 44100 Hz 16-bit stereo, taken once the music has had time to start.
second=$((44100 * 4))
sleep 2
[ "$(stat -c %s "$sound_recording" 2>/dev/null || echo 0)" -ge "$second" ] || fail "no sound is played"
heard=$(tail -c "$second" "$sound_recording" | tr -d '\0' | wc -c)
log "$heard of the last second's $second sound bytes are not zero"
[ "$heard" -gt $((second / 4)) ] || fail "the title music is silent"

close_request "$game_window"
expect_exit 0 30
log "passed"
