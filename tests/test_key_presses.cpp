// The real keyboard as the game reads it once a frame: a key pressed and let go between two
// reads is not lost, and Pause reads as down once per press.
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/keys.h"
#include "platform/sdl/keyboard.h"

namespace zv {
namespace {

using sdl::Keyboard;

// What happens before one read: the keys pressed since the previous read, the keys held at
// the read; and which keys the read must give as down.
struct Read {
    std::vector<int> pressed;
    std::vector<int> held;
    std::vector<int> reads_down;
};

struct Case {
    std::string name;
    std::vector<Read> reads;
};

std::vector<int> keys_down(const Keyboard::KeyStates& keys)
{
    std::vector<int> down;
    for (int code = 0; code < 256; ++code)
        if (keys[static_cast<std::size_t>(code)])
            down.push_back(code);
    return down;
}

TEST(KeyPresses, TapsBetweenReadsAndPauseOncePerPress)
{
    const int p = key::pause, space = key::space, f12 = key::f12;
    const std::vector<Case> cases = {
        {"a tap between two reads is down at the next read only", {{{space}, {}, {space}}, {{}, {}, {}}}},
        {"taps of several keys in one frame all count", {{{space, f12, p}, {}, {p, space, f12}}}},
        {"a held key is down at every read", {{{f12}, {f12}, {f12}}, {{}, {f12}, {f12}}, {{}, {}, {}}}},
        {"ten Pause taps, one before each read, are ten presses",
         {{{p}, {}, {p}}, {{p}, {}, {p}}, {{p}, {}, {p}}, {{p}, {}, {p}}, {{p}, {}, {p}},
          {{p}, {}, {p}}, {{p}, {}, {p}}, {{p}, {}, {p}}, {{p}, {}, {p}}, {{p}, {}, {p}}}},
        {"a held Pause is down at the read after its press only",
         {{{p}, {p}, {p}}, {{}, {p}, {}}, {{}, {p}, {}}, {{}, {}, {}}, {{p}, {p}, {p}}}},
        {"a tap after a held Pause was let go is a new press", {{{p}, {p}, {p}}, {{p}, {}, {p}}, {{}, {}, {}}}},
        {"a Pause held before the keyboard started counts once", {{{}, {p}, {p}}, {{}, {p}, {}}}},
        {"nothing pressed, nothing down", {{{}, {}, {}}}},
    };
    for (const Case& c : cases) {
        Keyboard keyboard;
        for (std::size_t i = 0; i < c.reads.size(); ++i) {
            const Read& r = c.reads[i];
            for (int code : r.pressed)
                keyboard.note_press(code);
            Keyboard::KeyStates keys{};
            for (int code : r.held)
                keys[static_cast<std::size_t>(code)] = 1;
            keyboard.add_presses(keys);
            std::vector<int> expected = r.reads_down;
            std::sort(expected.begin(), expected.end());
            EXPECT_EQ(keys_down(keys), expected) << c.name << ", read " << i + 1;
        }
    }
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
        Keyboard::KeyStates keys{};
        keyboard.read(keys);
        EXPECT_EQ(keys_down(keys), std::vector<int>{key::pause}) << "a repeat is no new press";
        EXPECT_EQ(SDL_PeepEvents(nullptr, 0, SDL_PEEKEVENT, SDL_KEYDOWN, SDL_KEYDOWN), 0);
        keyboard.read(keys);
        EXPECT_TRUE(keys_down(keys).empty());
    }
    SDL_Quit();
}

}  // namespace
}  // namespace zv
