#pragma once
// The game tests keys by their place on the keyboard, as DirectInput scan codes; SDL scancodes
// are also positions (USB usages), so the table below holds whatever the active layout is.
#include <SDL_scancode.h>

#include <array>
#include <cstdint>
#include <span>

#include "platform/keys.h"

namespace zv::sdl {

struct KeyMapping {
    SDL_Scancode scancode;
    int dinput_code;
};

// Every scancode the game can see, with its DirectInput code.
std::span<const KeyMapping> key_table();

// 0 for a scancode that has no DirectInput code.
int dinput_code(SDL_Scancode scancode);

// `sdl_state` as SDL_GetKeyboardState gives it (`count` entries) into the 256 DirectInput
// key states, 1 for held.
void map_keyboard_state(const std::uint8_t* sdl_state, int count, KeyStates& keys);

}  // namespace zv::sdl
