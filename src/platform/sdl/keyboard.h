#pragma once
// The real keyboard: the keys held at each read and, so that no tap falls between two reads,
// every key pressed since the previous one.
#include <SDL.h>

#include "platform/keys.h"

namespace zv::sdl {

class Keyboard {
public:
    Keyboard() = default;
    ~Keyboard();
    Keyboard(const Keyboard&) = delete;
    Keyboard& operator=(const Keyboard&) = delete;

    // From now on every key press is noted as SDL takes it in, and kept out of the event
    // queue: the game reads states, never key messages.
    void start();
    // By DirectInput code, 1 for yes: the keys held now, and the keys pressed since the
    // previous read, let go or not.
    void read(KeyStates& held, KeyStates& pressed);

    // A press as the event filter notes it.
    void note_press(int code);

private:
    static int SDLCALL take_key_press(void* self, SDL_Event* event);

    bool started_ = false;
    KeyStates pressed_{};  // since the last read
};

}  // namespace zv::sdl
