// What the real keyboard reports at each read: the keys held, and every key pressed since the
// previous read, taken from SDL's key messages so that a tap between two reads is not lost.
#include <gtest/gtest.h>

#include <SDL.h>

#include <vector>

#include "platform/keys.h"
#include "platform/sdl/keyboard.h"

namespace zv {
namespace {

using sdl::Keyboard;

std::vector<int> codes_set(const KeyStates& keys)
{
    std::vector<int> set;
    for (int code = 0; code < 256; ++code)
        if (keys[static_cast<std::size_t>(code)])
            set.push_back(code);
    return set;
}

TEST(KeyPresses, EachPressIsReportedAtTheNextReadOnly)
{
    Keyboard keyboard;
    KeyStates held{}, pressed{};
    for (int code : {key::pause, key::space, key::pause, 0, 256, -1})
        keyboard.note_press(code);
    keyboard.read(held, pressed);
    EXPECT_EQ(codes_set(pressed), (std::vector<int>{key::space, key::pause})) << "codes with no key are no presses";
    keyboard.read(held, pressed);
    EXPECT_TRUE(codes_set(pressed).empty());
}

SDL_Event key_event(Uint32 type, SDL_Scancode scancode, bool repeat = false)
{
    SDL_Event e{};
    e.type = type;
    e.key.type = type;
    e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.key.repeat = repeat ? 1 : 0;
    e.key.keysym.scancode = scancode;
    return e;
}

// Through SDL's own event queue, as the X server's key messages arrive.
TEST(KeyPresses, PressesAreTakenFromSdlsEventsAndKeptOutOfItsQueue)
{
    ASSERT_EQ(SDL_Init(SDL_INIT_EVENTS), 0) << SDL_GetError();
    {
        Keyboard keyboard;
        keyboard.start();
        for (SDL_Event e : {key_event(SDL_KEYDOWN, SDL_SCANCODE_PAUSE), key_event(SDL_KEYUP, SDL_SCANCODE_PAUSE),
                            key_event(SDL_KEYDOWN, SDL_SCANCODE_F12, true), key_event(SDL_KEYUP, SDL_SCANCODE_F12)})
            SDL_PushEvent(&e);
        KeyStates held{}, pressed{};
        keyboard.read(held, pressed);
        EXPECT_EQ(codes_set(pressed), std::vector<int>{key::pause}) << "a repeat is no new press";
        EXPECT_TRUE(codes_set(held).empty()) << "let go before the read";
        EXPECT_EQ(SDL_PeepEvents(nullptr, 0, SDL_PEEKEVENT, SDL_KEYDOWN, SDL_KEYDOWN), 0);
        keyboard.read(held, pressed);
        EXPECT_TRUE(codes_set(pressed).empty());
    }
    SDL_Quit();
}

}  // namespace
}  // namespace zv
