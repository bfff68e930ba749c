#!/usr/bin/env bash
# Pause taps as a PC keyboard sends them, press and release at once: ten times `xdotool key
# Pause` pauses a windowed game and ten more end each pause. A paused game shows one still
# picture (only the notice blinks, above the part compared here); a running one moves.
#   pause.sh PATH-TO-ZENTROVA
set -euo pipefail
program=$(realpath "$1")
source "$(dirname "$0")/desktop.bash"

# The lower half of the picture: the ground, stars and ships, below the pause notice.
grab() { timeout 10 import -silent -window "$game_window" -crop 640x220+0+260 +repage rgb:"$1" 2>/dev/null; }

# Sets state to "moving" or "still": this picture against the one of the previous look;
# empty when there is none to compare.
look=0
state=
take_look()
{
    state=
    look=$((look + 1))
    grab "$work/$look.rgb" || return 0
    [ -f "$work/$((look - 1)).rgb" ] || return 0
    if cmp -s "$work/$((look - 1)).rgb" "$work/$look.rgb"; then state=still; else state=moving; fi
    rm -f "$work/$((look - 1)).rgb"
}

# Waits until the picture moves, or until it is still at two looks one after the other (a
# running game that stalls for a moment under load is not taken for a paused one).
wait_until()
{
    local want=$1 deadline=$((SECONDS + 15)) seen=0 needed=1
    [ "$want" = still ] && needed=2
    while [ "$SECONDS" -lt "$deadline" ]; do
        game_running || return 1
        take_look
        if [ "$state" = "$want" ]; then
            seen=$((seen + 1))
            [ "$seen" -ge "$needed" ] && return 0
        else
            seen=0
        fi
    done
    return 1
}

start_desktop_and_game
start_windowed_game
[ -n "$game_window" ] || fail "no game window"
focus "$game_window"
press Return   # "Start the Game"
sleep 1
wait_until moving || fail "the game does not run"

for i in $(seq 10); do
    xdotool key Pause
    wait_until still || fail "Pause tap $i did not pause the game"
    xdotool key Pause
    wait_until moving || fail "Pause tap $i did not end the pause"
    log "pause $i began and ended"
done

close_request "$game_window"
expect_exit 0 30
log "passed"
