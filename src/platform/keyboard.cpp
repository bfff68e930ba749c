// Keyboard state as of the last poll, release edges, and joystick directions.
#include "platform/runtime.h"

namespace zv {

namespace {

// A stick must be pushed past a quarter of its travel to count as a direction.
constexpr int joystick_dead_zone = 250;

int direction_of(int axis_value)
{
    if (axis_value > joystick_dead_zone)
        return 1;
    if (axis_value < -joystick_dead_zone)
        return -1;
    return 0;
}

bool valid_code(int scan_code) { return scan_code >= 0 && scan_code <= 255; }

}  // namespace

// A key pressed and let go between two polls (the Pause key of a PC keyboard sends both at
// once, and a quick tap of any key can fall between two frames) still reads as down once.
// Pause reads as down at the first poll after each press only: the pause page ends on a new
// press, and a Pause held from the press that began the pause must not end it nor begin the
// next one. A Pause found held with no press reported (held since before the keyboard
// started) counts as pressed once.
void Runtime::keyboard_poll()
{
    KeyStates held{};
    KeyStates pressed{};
    backend_.read_keyboard(held, pressed);
    for (std::size_t code = 0; code < keys_.size(); ++code)
        keys_[code] = held[code] || pressed[code] ? 1 : 0;
    const bool pause_held = held[key::pause] != 0;
    keys_[key::pause] = pressed[key::pause] || (pause_held && !pause_held_) ? 1 : 0;
    pause_held_ = pause_held;
}

int Runtime::key_down(int scan_code) const
{
    if (scan_code == -1) {
        for (int code = 0; code <= 254; ++code) {
            if (keys_[code])
                return 1;
        }
        return 0;
    }
    return valid_code(scan_code) && keys_[scan_code] ? 1 : 0;
}

int Runtime::key_released(int scan_code)
{
    if (!valid_code(scan_code))
        return 0;
    if (keys_[scan_code]) {
        released_seen_held_[scan_code] = 1;
        return 0;
    }
    if (!released_seen_held_[scan_code])
        return 0;
    released_seen_held_[scan_code] = 0;
    return 1;
}

int Runtime::joystick_x_direction() { return direction_of(backend_.joystick_axis(0)); }

int Runtime::joystick_y_direction() { return direction_of(backend_.joystick_axis(1)); }

}  // namespace zv
