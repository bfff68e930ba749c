#!/usr/bin/env bash
# Closing the game window (Alt+F4 through the window manager) in windowed mode ends the
# program at once, with exit code 0.
#   close.sh PATH-TO-ZENTROVA
set -euo pipefail
program=$(realpath "$1")
source "$(dirname "$0")/desktop.bash"

start_desktop_and_game
start_windowed_game
[ -n "$game_window" ] && close_request "$game_window"
expect_exit 0 30
log "passed"
