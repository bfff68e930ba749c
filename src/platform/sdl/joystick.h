#pragma once
// The first joystick: two axes as -1000..1000 and two buttons, read once per poll.
#include <SDL.h>

#include <array>

namespace zv::sdl {

class Joystick {
public:
    Joystick() = default;
    ~Joystick();
    Joystick(const Joystick&) = delete;
    Joystick& operator=(const Joystick&) = delete;

    bool open();
    void poll();
    int axis(int index) const;       // 0 = x, 1 = y
    bool button(int number) const;   // 1 or 2

private:
    SDL_Joystick* device_ = nullptr;
    bool subsystem_started_ = false;
    std::array<int, 2> axes_{};
    std::array<bool, 2> buttons_{};
};

// SDL's -32768..32767 onto -1000..1000.
int scale_axis(int sdl_value);

}  // namespace zv::sdl
