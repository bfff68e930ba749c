/*
 * SdlBackend fills the Backend interface by handing each call to one of its members, each of which
 * owns one part of SDL or the system. The order of the members matters. library_ comes first, so
 * SDL starts before the rest, and SDL_Quit runs only after all the others are destroyed in reverse
 * declaration order.
 */
#pragma once
// The real machine: SDL2 display, input, text and audio, POSIX sockets, the desktop shell.
#include "platform/runtime.h"
#include "platform/sdl/audio.h"
#include "platform/sdl/display.h"
#include "platform/sdl/joystick.h"
#include "platform/sdl/keyboard.h"
#include "platform/sdl/net.h"
#include "platform/sdl/text.h"

namespace zv {

class SdlBackend final : public Backend {
public:
    SdlBackend();
    ~SdlBackend() override;
    // Not copyable: copies would share one SDL state and one set of sockets and shut them down
    // twice.
    SdlBackend(const SdlBackend&) = delete;
    SdlBackend& operator=(const SdlBackend&) = delete;

    bool init_display() override;
    void request_refresh_rate(int hz) override;
    bool open_fullscreen_display(int width, int height, int bits, const std::string& title) override;
    bool open_window(int number, int client_width, int client_height, const std::string& title) override;
    bool open_windowed_display(int width, int height) override;
    void set_frame_cap(int fps) override;
    void present(const std::uint16_t* pixels) override;
    int poll_window_event() override;
    void close_display() override;
    void close_windows() override;

    void draw_text(std::uint16_t* pixels, int x, int y, std::uint32_t rgb, const std::string& text) override;

    void show_ui(const UiImage& image) override;
    bool wait_ui_event(UiEvent& event, int timeout_ms) override;
    int draw_ui_text(UiImage& image, int x, int y, std::uint32_t argb, const std::string& text) override;
    int ui_text_width(const std::string& text) override;

    bool keyboard_init() override;
    void read_keyboard(KeyStates& held, KeyStates& pressed) override;
    bool joystick_init() override;
    void joystick_poll() override;
    int joystick_axis(int axis) override;
    bool joystick_button(int button) override;

    std::uint64_t ticks_ms() override;
    std::int64_t wall_clock_seconds() override;
    void sleep_ms(int ms) override;

    std::string program_dir() override;

    void shell_open(const std::string& target) override;
    bool internet_connected() override;
    bool net_init() override;
    int net_connect(const std::string& host, int port) override;
    int net_send(int handle, std::string_view bytes) override;
    void net_close(int handle) override;
    void net_shutdown() override;
    void message_box(const std::string& title, const std::string& text, int style) override;

    bool audio_open(SoundMixer& mixer) override;
    void audio_close() override;
    void audio_lock() override;
    void audio_unlock() override;

private:
    // SDL itself: started before and shut after every member below.
    struct Library {
        Library();
        ~Library();
        // Each copy's destructor would call SDL_Quit again.
        Library(const Library&) = delete;
        Library& operator=(const Library&) = delete;
    };

    // Must stay first among the members; moving it down would let a member be built before
    // SDL_Init or outlive SDL_Quit.
    Library library_;
    sdl::Keyboard keyboard_;  // its event filter outlives every window
    // Declared after keyboard_, so destroyed before it.
    sdl::Display display_;
    sdl::TextPainter text_;
    sdl::Joystick joystick_;
    sdl::AudioDevice audio_;
    // Declared last, so destroyed first; the destructor's close_all has already closed its sockets
    // by then.
    sdl::Connections connections_;
};

}  // namespace zv
