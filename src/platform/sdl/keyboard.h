#pragma once
// The keyboard as the game reads it: all key states once a frame, with no tap lost between
// two reads.
#include <SDL.h>

#include <array>
#include <cstdint>

namespace zv::sdl {

class Keyboard {
public:
    using KeyStates = std::array<std::uint8_t, 256>;

    Keyboard() = default;
    ~Keyboard();
    Keyboard(const Keyboard&) = delete;
    Keyboard& operator=(const Keyboard&) = delete;

    // From now on every key press is noted as SDL takes it in, and kept out of the event
    // queue: the game reads states, never key messages.
    void start();
    // The 256 DirectInput key states for this frame.
    void read(KeyStates& keys);

    // What `read` does once SDL's states are mapped: `keys` holds the keys held now.
    void note_press(int code);
    void add_presses(KeyStates& keys);

private:
    static int SDLCALL take_key_press(void* self, SDL_Event* event);

    bool started_ = false;
    KeyStates pressed_{};  // since the last read
    bool pause_held_ = false;
};

}  // namespace zv::sdl
