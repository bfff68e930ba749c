#!/usr/bin/env bash
# "Start" in full screen: the game covers the whole screen and is the program's only window
# on the desktop. The launcher lives on unmapped (no stale picture, nothing in the window
# manager's list); the title's quit entry ends the program with exit code 0 and, when the
# machine is online, hands the score list's web page to the shell.
#   fullscreen.sh PATH-TO-ZENTROVA
set -euo pipefail
program=$(realpath "$1")
source "$(dirname "$0")/desktop.bash"

# What the program asks before it opens the web page on quitting: a default route through an
# interface that is up (IFF_UP 0x1, not IFF_LOOPBACK 0x8) and running (operating state up, or
# unknown for drivers that do not say).
online()
{
    local interface destination gateway route_flags rest mask flags
    while read -r interface destination gateway route_flags rest; do
        mask=$(awk '{ print $4 }' <<<"$rest")
        [ "$destination" = 00000000 ] && [ "$mask" = 00000000 ] && [ $((0x$route_flags & 0x1)) -ne 0 ] || continue
        flags=$(cat "/sys/class/net/$interface/flags" 2>/dev/null) || continue
        [ $((flags & 0x9)) -eq 1 ] || continue
        case $(cat "/sys/class/net/$interface/operstate" 2>/dev/null) in up | unknown) return 0 ;; esac
    done < <(tail -n +2 /proc/net/route)
    return 1
}

# Until its first frame a full-screen window shows what the screen held before, which a look
# for brightness takes for a picture. The title menu is up once the picture moves (stars, waving
# lines); keys pressed before that are never read.
wait_for_moving_picture()
{
    local id=$1 deadline=$((SECONDS + $2)) before= now
    while [ "$SECONDS" -lt "$deadline" ]; do
        game_running || return 1
        now=$(timeout 10 import -silent -window "$id" rgb:- 2>/dev/null | md5sum)
        [ -n "$before" ] && [ "$now" != "$before" ] && return 0
        before=$now
        sleep 0.3
    done
    return 1
}

start_desktop_and_game
wait_for_launcher || fail "no launcher window"
click_at "$launcher" 42 62    # "Start", full screen being the default
game_window=$(wait_for_window "$game_title" 60) || fail "no game window"
wait_for_moving_picture "$game_window" 60 || fail "the game window shows no moving title menu"
log "game window $game_window shows the title menu"
screen=$(xdotool getdisplaygeometry | tr ' ' x)
[ "$(client_size "$game_window")" = "$screen" ] ||
    fail "the game window is $(client_size "$game_window"), not the whole $screen screen"

visible=$(xdotool search --onlyvisible --pid "$game_pid" 2>/dev/null | sort -u | tr '\n' ' ')
log "the program's visible windows: $visible"
[ "$visible" = "$game_window " ] || fail "visible beside the game: $visible"
listed=$(xprop -root _NET_CLIENT_LIST | sed 's/.*# //')
log "the window manager lists: $listed"
[ "$listed" = "$(printf '0x%x' "$game_window")" ] || fail "the window manager lists more than the game: $listed"
xdotool getwindowname "$launcher" >/dev/null 2>&1 || fail "the launcher window was destroyed"

focus "$game_window"
for i in 1 2 3 4; do press Down; done
press Return   # "Let me out here"
expect_exit 0 30
if online; then
    for i in $(seq 50); do [ -s "$work/opened" ] && break; sleep 0.1; done   # the opener may finish last
    [ "$(cat "$work/opened" 2>/dev/null)" = "http://zentrova.example/zv" ] ||
        fail "online, but the shell was given: $(cat "$work/opened" 2>/dev/null)"
    log "the shell was given the web page"
else
    [ ! -s "$work/opened" ] || fail "offline, but the shell was given: $(cat "$work/opened")"
    log "offline: the shell was given nothing"
fi
log "passed"
