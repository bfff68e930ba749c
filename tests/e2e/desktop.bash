# Shared by the end-to-end scripts: a virtual X display with a window manager, the game started
# from a copy in its own folder, and the xdotool steps that drive it. Sourced after `program`
# is set; not a test by itself.

tests_dir=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

# 1: every stage must happen. 0 passes over a stage whose window never shows, as long as the
# program then ends cleanly (for a build whose launcher or title menu is being reworked).
strict=${ZV_E2E_STRICT:-1}

launcher_title='Zentrova \]'   # ".:/[ Zentrova ]\:."
game_title='^Zentrova$'

work=$(mktemp -d)
pids=()
game_pid=

log() { echo "e2e $(date +%T.%N | cut -c1-12): $*"; }

fail()
{
    log "FAILED: $*"
    [ -f "$work/game.log" ] && sed 's/^/  game: /' "$work/game.log"
    exit 1
}

cleanup()
{
    local pid
    [ -n "$game_pid" ] && kill "$game_pid" 2>/dev/null || true
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    wait 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

# --- the desktop ---------------------------------------------------------------------------

start_display()
{
    # Xvfb picks a free display number itself and writes it to the descriptor given.
    Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
    pids+=($!)
    local i
    for i in $(seq 100); do
        [ -s "$work/display" ] && break
        sleep 0.1
    done
    [ -s "$work/display" ] || fail "Xvfb did not start: $(cat "$work/xvfb.log")"
    export DISPLAY=":$(head -n1 "$work/display")"
    log "display $DISPLAY"
}

# openbox answers every keyboard mapping notice by dropping all its key bindings and taking them
# back one by one, a round trip each. The first key xdotool sends on a fresh display raises such
# a notice (the server switches the keyboard's source device to XTEST): the F4 of Alt+F4, 12 ms
# after the Alt, could then reach the focused window as a plain key, and no close request is
# ever sent. The keymap itself never changes here, so openbox is told not to rebind at all.
write_window_manager_config()
{
    local system_config=/etc/xdg/openbox/rc.xml
    [ -f "$system_config" ] || fail "openbox's $system_config is missing"
    sed 's|<keyboard>|&\n  <rebindOnMappingNotify>no</rebindOnMappingNotify>|' "$system_config" >"$work/openbox-rc.xml"
    grep -q '<rebindOnMappingNotify>no' "$work/openbox-rc.xml" || fail "no <keyboard> section in $system_config"
}

start_window_manager()
{
    write_window_manager_config
    openbox --sm-disable --config-file "$work/openbox-rc.xml" >"$work/openbox.log" 2>&1 &
    pids+=($!)
    local i
    for i in $(seq 100); do
        xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && return 0
        sleep 0.1
    done
    fail "openbox did not start"
}

# The shell's "Open" must reach nothing outside: a stand-in xdg-open notes what it was given.
install_shell_stand_in()
{
    mkdir -p "$work/bin"
    cat >"$work/bin/xdg-open" <<'STUB'
#!/bin/sh
echo "$@" >>"$(dirname "$0")/../opened"
STUB
    chmod +x "$work/bin/xdg-open"
    export PATH="$work/bin:$PATH"
}

# --- the game ------------------------------------------------------------------------------

# SDL unloads X11 libraries at its end; a leak inside one of them would then be reported from
# an unknown module, which no suppression can name. Under the sanitizer the libraries stay
# loaded, so their leaks are named and suppressed like any other system library's.
keep_libraries_loaded()
{
    local asan
    asan=$(ldd "$program" | awk '/libasan/ { print $3 }')
    [ -n "$asan" ] || return 0
    echo 'int dlclose(void* handle) { (void)handle; return 0; }' >"$work/keep_loaded.c"
    cc -shared -fPIC -o "$work/keep_loaded.so" "$work/keep_loaded.c"
    export LD_PRELOAD="$asan:$work/keep_loaded.so"
}

# Set before start_game to hear the game: SDL's disk driver writes what it plays there
# (44100 Hz, 16-bit stereo), in real time.
sound_recording=

# A copy in its own folder, so score.dat and screenshots land there and not beside the build;
# the ReadMe.txt the build put beside the program goes with it.
start_game()
{
    mkdir -p "$work/game"
    cp "$program" "$work/game/zentrova"
    [ -f "$(dirname "$program")/ReadMe.txt" ] && cp "$(dirname "$program")/ReadMe.txt" "$work/game/"
    (
        cd /
        if [ -n "$sound_recording" ]; then
            export SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=$sound_recording
        else
            export SDL_AUDIODRIVER=dummy
        fi
        keep_libraries_loaded
        export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1}
        export LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$tests_dir/lsan.supp:print_suppressions=0}
        exec "$work/game/zentrova"
    ) >"$work/game.log" 2>&1 &
    game_pid=$!
}

game_running() { kill -0 "$game_pid" 2>/dev/null; }

# Prints the id of a visible window whose title matches; fails when none shows within the
# time, or when the program has ended meanwhile.
wait_for_window()
{
    local title=$1 deadline=$((SECONDS + $2)) id
    while [ "$SECONDS" -lt "$deadline" ]; do
        id=$(xdotool search --onlyvisible --name "$title" 2>/dev/null | head -n1 || true)
        if [ -n "$id" ]; then
            echo "$id"
            return 0
        fi
        game_running || return 1
        sleep 0.1
    done
    return 1
}

# The window shows black while the game still loads its pictures and sounds, and keys pressed
# then are never read: wait until something is drawn in it.
wait_for_picture()
{
    local id=$1 deadline=$((SECONDS + $2)) brightness
    while [ "$SECONDS" -lt "$deadline" ]; do
        brightness=$(timeout 10 import -silent -window "$id" png:- 2>/dev/null | convert png:- -format '%[fx:int(mean*1000)]' info: 2>/dev/null || echo 0)
        [ "${brightness:-0}" -gt 5 ] && return 0
        game_running || return 1
        sleep 0.5
    done
    return 1
}

expect_exit()
{
    local code=$1 seconds=$2 deadline=$((SECONDS + $2)) status
    while [ "$SECONDS" -lt "$deadline" ]; do
        game_running || break
        sleep 0.1
    done
    game_running && fail "the program did not end within ${seconds}s"
    status=0
    wait "$game_pid" || status=$?
    game_pid=
    [ "$status" -eq "$code" ] || fail "exit code $status, expected $code"
    log "the program ended with exit code $status"
}

client_size() { xdotool getwindowgeometry "$1" | awk '/Geometry:/ { print $2 }'; }

# Passes over a stage that did not come, unless strict.
missing_stage()
{
    [ "$strict" = 1 ] && fail "$1"
    log "not reached: $1"
}

# --- driving it ----------------------------------------------------------------------------

focus() { xdotool windowactivate --sync "$1" 2>/dev/null || xdotool windowfocus --sync "$1"; }

# Client pixels of the window, as the launcher's controls are laid out.
click_at()
{
    focus "$1"
    xdotool mousemove --window "$1" "$2" "$3" click 1
    sleep 0.3
}

# The game reads the keyboard once a frame: a key is held over several frames and then let go
# for as long, so that each press is seen exactly once.
press()
{
    xdotool keydown "$1"
    sleep 0.2
    xdotool keyup "$1"
    sleep 0.2
}

close_request()
{
    focus "$1"
    xdotool key alt+F4   # openbox turns it into the window's close request
}

# The launcher's road into the game in a window: "Windowed", then "Start"; sets game_window
# once the title menu shows in it (empty when a stage was passed over).
game_window=
start_windowed_game()
{
    if wait_for_launcher; then
        click_at "$launcher" 208 71   # "Windowed"
        click_at "$launcher" 42 62    # "Start"
    else
        missing_stage "the launcher window"
    fi
    wait_for_game_window
}

# Sets launcher to its window id once it has drawn itself: clicks before that may land while
# the window manager still places it.
launcher=
wait_for_launcher()
{
    launcher=$(wait_for_window "$launcher_title" 30) || { launcher=; return 1; }
    log "launcher window $launcher"
    wait_for_picture "$launcher" 30 || fail "the launcher stayed black"
    sleep 0.5
}

# Sets game_window once the title menu shows in a 640x480 window (empty when passed over).
wait_for_game_window()
{
    if game_window=$(wait_for_window "$game_title" 60); then
        log "game window $game_window"
        if ! wait_for_picture "$game_window" 60; then
            game_running || fail "the program ended before the title menu showed"
            fail "the game window stayed black"
        fi
        log "the title menu shows"
        client_size "$game_window" | grep -qx '640x480' ||
            fail "the game window is $(client_size "$game_window"), not a 640x480 window"
    else
        game_window=
        missing_stage "the game window"
    fi
}

start_desktop_and_game()
{
    start_display
    start_window_manager
    install_shell_stand_in
    start_game
}
