#include "platform/sdl/keyboard.h"

#include "platform/sdl/keymap.h"

namespace zv::sdl {

Keyboard::~Keyboard()
{
    if (started_)
        SDL_SetEventFilter(nullptr, nullptr);
}

void Keyboard::start()
{
    if (started_)
        return;
    started_ = true;
    // SDL drops the events still waiting when a filter is set; the game starts its keyboard
    // between the launcher and its own display, when none of them concerns it.
    SDL_SetEventFilter(&Keyboard::take_key_press, this);
}

// Events are pumped on the game's thread only, so the filter runs there too.
int SDLCALL Keyboard::take_key_press(void* self, SDL_Event* event)
{
    if (event->type != SDL_KEYDOWN)
        return 1;
    // A held key's repeats are no new presses.
    if (!event->key.repeat)
        static_cast<Keyboard*>(self)->note_press(dinput_code(event->key.keysym.scancode));
    return 0;
}

void Keyboard::note_press(int code)
{
    if (code > 0 && code < static_cast<int>(pressed_.size()))
        pressed_[static_cast<std::size_t>(code)] = 1;
}

void Keyboard::read(KeyStates& held, KeyStates& pressed)
{
    SDL_PumpEvents();
    int count = 0;
    const Uint8* state = SDL_GetKeyboardState(&count);
    map_keyboard_state(state, count, held);
    pressed = pressed_;
    pressed_.fill(0);
}

}  // namespace zv::sdl
