#!/usr/bin/env bash
# The launcher's Help and "Online Highscore" through the desktop's real opener, xdg-open, on a
# machine with no desktop named: it hands both to the program in BROWSER. Help gives the
# ReadMe.txt beside the program although the game was started from another folder, the web
# page's address arrives whole, and the launcher stays open and usable ("Exit" ends it).
#   opener.sh PATH-TO-ZENTROVA
set -euo pipefail
program=$(realpath "$1")
source "$(dirname "$0")/desktop.bash"

xdg_open=$(command -v xdg-open) || fail "xdg-open is not installed"
[ "$(head -c 2 "$xdg_open")" = '#!' ] || fail "$xdg_open is not the desktop's opener script"

start_display
start_window_manager

# No desktop, no handlers, no session bus, no other viewer: only BROWSER is left to xdg-open.
mkdir -p "$work/bin" "$work/xdg"
unset XDG_CURRENT_DESKTOP XDG_SESSION_DESKTOP DESKTOP_SESSION KDE_FULL_SESSION KDE_SESSION_VERSION \
    GNOME_DESKTOP_SESSION_ID MATE_DESKTOP_SESSION_ID LXQT_SESSION_CONFIG DESKTOP
export XDG_DATA_HOME=$work/xdg XDG_DATA_DIRS=$work/xdg XDG_CONFIG_HOME=$work/xdg XDG_CONFIG_DIRS=$work/xdg
export DBUS_SESSION_BUS_ADDRESS=unix:path=$work/no-bus
for viewer in run-mailcap mimeopen; do
    printf '#!/bin/sh\nexit 1\n' >"$work/bin/$viewer"
    chmod +x "$work/bin/$viewer"
done
cat >"$work/bin/browser" <<'STUB'
#!/bin/sh
echo "$@" >>"$(dirname "$0")/../browsed"
STUB
chmod +x "$work/bin/browser"
export BROWSER=$work/bin/browser
export PATH="$work/bin:$PATH"

start_game
[ -f "$work/game/ReadMe.txt" ] || fail "the build put no ReadMe.txt beside the program"
cmp -s "$tests_dir/../ReadMe.txt" "$work/game/ReadMe.txt" || fail "the ReadMe.txt beside the program is out of date"
wait_for_launcher || fail "no launcher window"
click_at "$launcher" 42 90     # "Help"
click_at "$launcher" 208 116   # "Online Highscore"

expected=$(printf '%s\n' "$work/game/ReadMe.txt" "http://zentrova.example/zv" | sort)
deadline=$((SECONDS + 60))
while [ "$SECONDS" -lt "$deadline" ]; do
    [ "$(sort "$work/browsed" 2>/dev/null)" = "$expected" ] && break
    sleep 0.2
done
log "the browser was given: $(tr '\n' ' ' <"$work/browsed" 2>/dev/null)"
[ "$(sort "$work/browsed" 2>/dev/null)" = "$expected" ] || fail "expected the browser to get: $expected"

game_running || fail "the program ended after opening"
xdotool search --onlyvisible --name "$launcher_title" >/dev/null || fail "the launcher window is gone"
click_at "$launcher" 42 118    # "Exit"
expect_exit 0 30
log "passed"
