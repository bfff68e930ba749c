#include "platform/sdl/joystick.h"

#include <algorithm>

namespace zv::sdl {

int scale_axis(int sdl_value)
{
    return std::clamp(sdl_value * 1000 / 32767, -1000, 1000);
}

Joystick::~Joystick()
{
    if (device_)
        SDL_JoystickClose(device_);
    if (subsystem_started_)
        SDL_QuitSubSystem(SDL_INIT_JOYSTICK);
}

bool Joystick::open()
{
    if (device_)
        return true;
    if (!subsystem_started_) {
        if (SDL_InitSubSystem(SDL_INIT_JOYSTICK) != 0)
            return false;
        subsystem_started_ = true;
        // The game asks for the state once a frame; nothing waits on joystick messages.
        SDL_JoystickEventState(SDL_IGNORE);
    }
    if (SDL_NumJoysticks() < 1)
        return false;
    device_ = SDL_JoystickOpen(0);
    return device_ != nullptr;
}

// A joystick that was pulled out reads as centred with no button held.
void Joystick::poll()
{
    axes_ = {};
    buttons_ = {};
    if (!device_)
        return;
    SDL_JoystickUpdate();
    if (!SDL_JoystickGetAttached(device_))
        return;
    for (int i = 0; i < 2 && i < SDL_JoystickNumAxes(device_); ++i)
        axes_[i] = scale_axis(SDL_JoystickGetAxis(device_, i));
    for (int i = 0; i < 2 && i < SDL_JoystickNumButtons(device_); ++i)
        buttons_[i] = SDL_JoystickGetButton(device_, i) != 0;
}

int Joystick::axis(int index) const
{
    return index == 0 || index == 1 ? axes_[index] : 0;
}

bool Joystick::button(int number) const
{
    return number == 1 || number == 2 ? buttons_[number - 1] : false;
}

}  // namespace zv::sdl
