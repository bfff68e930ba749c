#!/usr/bin/env bash
# The real program in a real window, driven like a player would: the launcher comes up;
# "Windowed", then "Start"; the game window opens on the title menu; Down four times and Return
# choose "Let me out here"; the program ends with exit code 0.
#   window.sh PATH-TO-ZENTROVA
set -euo pipefail
program=$(realpath "$1")
source "$(dirname "$0")/desktop.bash"

start_desktop_and_game
start_windowed_game
if [ -n "$game_window" ]; then
    focus "$game_window"
    for i in 1 2 3 4; do press Down; done
    press Return
fi
expect_exit 0 30
[ -f "$work/opened" ] && log "handed to the shell: $(cat "$work/opened")"
log "passed"
