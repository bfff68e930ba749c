/*
 * Names the DirectInput scan codes of the keys the game tests, and KeyStates, which holds one byte
 * per code. The codes follow each key's place on the keyboard, not its letter, so the letters run
 * along the rows. Every constant lies below 256 and so indexes KeyStates directly.
 */
#pragma once
// DirectInput scan codes: the game tests keys by their position on the keyboard.
#include <array>
#include <cstdint>

namespace zv {
// One state per DirectInput scan code.
using KeyStates = std::array<std::uint8_t, 256>;
}  // namespace zv

namespace zv::key {

constexpr int escape = 0x01;
constexpr int d1 = 0x02, d2 = 0x03, d3 = 0x04, d4 = 0x05, d5 = 0x06;
constexpr int d6 = 0x07, d7 = 0x08, d8 = 0x09, d9 = 0x0A, d0 = 0x0B;
constexpr int minus = 0x0C, equals = 0x0D, backspace = 0x0E, tab = 0x0F;
// Keyboard order, not alphabetical: q at 0x10 through p at 0x19 is the top letter row, and a and z
// start the next two rows.
constexpr int q = 0x10, w = 0x11, e = 0x12, r = 0x13, t = 0x14, y = 0x15, u = 0x16;
constexpr int i = 0x17, o = 0x18, p = 0x19, left_bracket = 0x1A, right_bracket = 0x1B;
constexpr int enter = 0x1C, left_control = 0x1D;
constexpr int a = 0x1E, s = 0x1F, d = 0x20, f = 0x21, g = 0x22, h = 0x23, j = 0x24;
constexpr int k = 0x25, l = 0x26, semicolon = 0x27, apostrophe = 0x28, grave = 0x29;
constexpr int left_shift = 0x2A, backslash = 0x2B;
constexpr int z = 0x2C, x = 0x2D, c = 0x2E, v = 0x2F, b = 0x30, n = 0x31, m = 0x32;
constexpr int comma = 0x33, period = 0x34, slash = 0x35, right_shift = 0x36;
constexpr int numpad_multiply = 0x37, left_alt = 0x38, space = 0x39, capslock = 0x3A;
constexpr int f1 = 0x3B, f2 = 0x3C, f3 = 0x3D, f4 = 0x3E, f5 = 0x3F, f6 = 0x40;
constexpr int f7 = 0x41, f8 = 0x42, f9 = 0x43, f10 = 0x44;
constexpr int numlock = 0x45, scroll_lock = 0x46;
constexpr int numpad7 = 0x47, numpad8 = 0x48, numpad9 = 0x49, numpad_minus = 0x4A;
constexpr int numpad4 = 0x4B, numpad5 = 0x4C, numpad6 = 0x4D, numpad_plus = 0x4E;
constexpr int numpad1 = 0x4F, numpad2 = 0x50, numpad3 = 0x51, numpad0 = 0x52;
constexpr int numpad_period = 0x53, oem_102 = 0x56, f11 = 0x57, f12 = 0x58;
// A second copy of a key takes the first copy's code plus 0x80. For example, numpad_enter is
// enter's 0x1C plus 0x80, giving 0x9C, and right_alt is left_alt's 0x38 plus 0x80, giving 0xB8.
constexpr int numpad_enter = 0x9C, right_control = 0x9D, numpad_divide = 0xB5;
constexpr int sysrq = 0xB7, right_alt = 0xB8, pause = 0xC5, home = 0xC7;
constexpr int up = 0xC8, page_up = 0xC9, left = 0xCB, right = 0xCD, end = 0xCF;
constexpr int down = 0xD0, page_down = 0xD1, insert = 0xD2, del = 0xD3;
constexpr int left_windows = 0xDB, right_windows = 0xDC, apps = 0xDD;

}  // namespace zv::key
