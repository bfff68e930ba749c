/*
 * Maps SDL scancodes to DirectInput key codes through one table, from which a byte array indexed
 * by scancode is built at compile time. dinput_code uses that array for single key events.
 * map_keyboard_state walks the table to turn SDL's whole keyboard state into the game's KeyStates.
 * Several scancodes may map to the same code.
 */
#include "platform/sdl/keymap.h"

#include "platform/keys.h"

namespace zv::sdl {

namespace {

// Each entry pairs a scancode with the code the game expects. Every code must fit in a byte,
// because the lookup array stores them as std::uint8_t. A key that is not listed has no code.
constexpr KeyMapping table[] = {
    {SDL_SCANCODE_ESCAPE, key::escape},
    {SDL_SCANCODE_1, key::d1}, {SDL_SCANCODE_2, key::d2}, {SDL_SCANCODE_3, key::d3},
    {SDL_SCANCODE_4, key::d4}, {SDL_SCANCODE_5, key::d5}, {SDL_SCANCODE_6, key::d6},
    {SDL_SCANCODE_7, key::d7}, {SDL_SCANCODE_8, key::d8}, {SDL_SCANCODE_9, key::d9},
    {SDL_SCANCODE_0, key::d0},
    {SDL_SCANCODE_MINUS, key::minus}, {SDL_SCANCODE_EQUALS, key::equals},
    {SDL_SCANCODE_BACKSPACE, key::backspace}, {SDL_SCANCODE_TAB, key::tab},
    {SDL_SCANCODE_Q, key::q}, {SDL_SCANCODE_W, key::w}, {SDL_SCANCODE_E, key::e},
    {SDL_SCANCODE_R, key::r}, {SDL_SCANCODE_T, key::t}, {SDL_SCANCODE_Y, key::y},
    {SDL_SCANCODE_U, key::u}, {SDL_SCANCODE_I, key::i}, {SDL_SCANCODE_O, key::o},
    {SDL_SCANCODE_P, key::p},
    {SDL_SCANCODE_LEFTBRACKET, key::left_bracket}, {SDL_SCANCODE_RIGHTBRACKET, key::right_bracket},
    {SDL_SCANCODE_RETURN, key::enter}, {SDL_SCANCODE_LCTRL, key::left_control},
    {SDL_SCANCODE_A, key::a}, {SDL_SCANCODE_S, key::s}, {SDL_SCANCODE_D, key::d},
    {SDL_SCANCODE_F, key::f}, {SDL_SCANCODE_G, key::g}, {SDL_SCANCODE_H, key::h},
    {SDL_SCANCODE_J, key::j}, {SDL_SCANCODE_K, key::k}, {SDL_SCANCODE_L, key::l},
    {SDL_SCANCODE_SEMICOLON, key::semicolon}, {SDL_SCANCODE_APOSTROPHE, key::apostrophe},
    {SDL_SCANCODE_GRAVE, key::grave}, {SDL_SCANCODE_LSHIFT, key::left_shift},
    {SDL_SCANCODE_BACKSLASH, key::backslash},
    // The ISO key left of Return sits where the US backslash is.
    {SDL_SCANCODE_NONUSHASH, key::backslash},
    {SDL_SCANCODE_Z, key::z}, {SDL_SCANCODE_X, key::x}, {SDL_SCANCODE_C, key::c},
    {SDL_SCANCODE_V, key::v}, {SDL_SCANCODE_B, key::b}, {SDL_SCANCODE_N, key::n},
    {SDL_SCANCODE_M, key::m},
    {SDL_SCANCODE_COMMA, key::comma}, {SDL_SCANCODE_PERIOD, key::period},
    {SDL_SCANCODE_SLASH, key::slash}, {SDL_SCANCODE_RSHIFT, key::right_shift},
    {SDL_SCANCODE_KP_MULTIPLY, key::numpad_multiply}, {SDL_SCANCODE_LALT, key::left_alt},
    {SDL_SCANCODE_SPACE, key::space}, {SDL_SCANCODE_CAPSLOCK, key::capslock},
    {SDL_SCANCODE_F1, key::f1}, {SDL_SCANCODE_F2, key::f2}, {SDL_SCANCODE_F3, key::f3},
    {SDL_SCANCODE_F4, key::f4}, {SDL_SCANCODE_F5, key::f5}, {SDL_SCANCODE_F6, key::f6},
    {SDL_SCANCODE_F7, key::f7}, {SDL_SCANCODE_F8, key::f8}, {SDL_SCANCODE_F9, key::f9},
    {SDL_SCANCODE_F10, key::f10}, {SDL_SCANCODE_F11, key::f11}, {SDL_SCANCODE_F12, key::f12},
    {SDL_SCANCODE_F13, 0x64}, {SDL_SCANCODE_F14, 0x65}, {SDL_SCANCODE_F15, 0x66},
    {SDL_SCANCODE_NUMLOCKCLEAR, key::numlock}, {SDL_SCANCODE_SCROLLLOCK, key::scroll_lock},
    {SDL_SCANCODE_KP_7, key::numpad7}, {SDL_SCANCODE_KP_8, key::numpad8},
    {SDL_SCANCODE_KP_9, key::numpad9}, {SDL_SCANCODE_KP_MINUS, key::numpad_minus},
    {SDL_SCANCODE_KP_4, key::numpad4}, {SDL_SCANCODE_KP_5, key::numpad5},
    {SDL_SCANCODE_KP_6, key::numpad6}, {SDL_SCANCODE_KP_PLUS, key::numpad_plus},
    {SDL_SCANCODE_KP_1, key::numpad1}, {SDL_SCANCODE_KP_2, key::numpad2},
    {SDL_SCANCODE_KP_3, key::numpad3}, {SDL_SCANCODE_KP_0, key::numpad0},
    {SDL_SCANCODE_KP_PERIOD, key::numpad_period},
    {SDL_SCANCODE_NONUSBACKSLASH, key::oem_102},
    {SDL_SCANCODE_KP_EQUALS, 0x8D}, {SDL_SCANCODE_KP_COMMA, 0xB3},
    {SDL_SCANCODE_KP_ENTER, key::numpad_enter}, {SDL_SCANCODE_RCTRL, key::right_control},
    {SDL_SCANCODE_KP_DIVIDE, key::numpad_divide}, {SDL_SCANCODE_PRINTSCREEN, key::sysrq},
    {SDL_SCANCODE_RALT, key::right_alt}, {SDL_SCANCODE_PAUSE, key::pause},
    {SDL_SCANCODE_HOME, key::home}, {SDL_SCANCODE_UP, key::up},
    {SDL_SCANCODE_PAGEUP, key::page_up}, {SDL_SCANCODE_LEFT, key::left},
    {SDL_SCANCODE_RIGHT, key::right}, {SDL_SCANCODE_END, key::end},
    {SDL_SCANCODE_DOWN, key::down}, {SDL_SCANCODE_PAGEDOWN, key::page_down},
    {SDL_SCANCODE_INSERT, key::insert}, {SDL_SCANCODE_DELETE, key::del},
    {SDL_SCANCODE_LGUI, key::left_windows}, {SDL_SCANCODE_RGUI, key::right_windows},
    {SDL_SCANCODE_APPLICATION, key::apps},
    // Japanese and Brazilian keys.
    {SDL_SCANCODE_INTERNATIONAL2, 0x70}, {SDL_SCANCODE_INTERNATIONAL1, 0x73},
    {SDL_SCANCODE_INTERNATIONAL4, 0x79}, {SDL_SCANCODE_INTERNATIONAL5, 0x7B},
    {SDL_SCANCODE_INTERNATIONAL3, 0x7D},
    // System, media and browser keys.
    {SDL_SCANCODE_POWER, 0xDE}, {SDL_SCANCODE_SLEEP, 0xDF},
    {SDL_SCANCODE_AUDIOPREV, 0x90}, {SDL_SCANCODE_AUDIONEXT, 0x99},
    {SDL_SCANCODE_MUTE, 0xA0}, {SDL_SCANCODE_AUDIOMUTE, 0xA0}, {SDL_SCANCODE_CALCULATOR, 0xA1},
    {SDL_SCANCODE_AUDIOPLAY, 0xA2}, {SDL_SCANCODE_AUDIOSTOP, 0xA4},
    {SDL_SCANCODE_VOLUMEDOWN, 0xAE}, {SDL_SCANCODE_VOLUMEUP, 0xB0},
    {SDL_SCANCODE_AC_HOME, 0xB2}, {SDL_SCANCODE_AC_SEARCH, 0xE5},
    {SDL_SCANCODE_AC_BOOKMARKS, 0xE6}, {SDL_SCANCODE_AC_REFRESH, 0xE7},
    {SDL_SCANCODE_AC_STOP, 0xE8}, {SDL_SCANCODE_AC_FORWARD, 0xE9},
    {SDL_SCANCODE_AC_BACK, 0xEA}, {SDL_SCANCODE_COMPUTER, 0xEB},
    {SDL_SCANCODE_MAIL, 0xEC}, {SDL_SCANCODE_MEDIASELECT, 0xED},
};

constexpr auto build_lookup()
{
    // Zero-initialised, so every scancode missing from the table maps to 0, which
    // Keyboard::note_press ignores.
    std::array<std::uint8_t, SDL_NUM_SCANCODES> lookup{};
    for (const KeyMapping& m : table)
        lookup[m.scancode] = static_cast<std::uint8_t>(m.dinput_code);
    return lookup;
}

// Built at compile time, so dinput_code is a single array read with no search.
constexpr auto lookup = build_lookup();

}  // namespace

// A view of the same table the lookup is built from, so callers see exactly the mappings in use.
std::span<const KeyMapping> key_table() { return table; }

int dinput_code(SDL_Scancode scancode)
{
    // Guards the array index: a scancode outside SDL's range maps to 0, the same as a key that is
    // not listed.
    if (scancode < 0 || scancode >= SDL_NUM_SCANCODES)
        return 0;
    return lookup[scancode];
}

void map_keyboard_state(const std::uint8_t* sdl_state, int count, KeyStates& keys)
{
    // Cleared first because the loop below only ever writes ones, so keys not held now must
    // already read 0.
    keys.fill(0);
    // Walks the table rather than SDL's array, so only mapped keys are read. The count check skips
    // scancodes beyond the array SDL returned. When two scancodes share a code, either one held
    // sets it; for example, backslash and the ISO key beside Return both set key::backslash.
    for (const KeyMapping& m : table)
        if (m.scancode < count && sdl_state[m.scancode])
            keys[m.dinput_code] = 1;
}

}  // namespace zv::sdl
