/*
 * Implements the game's Backend on SDL by forwarding each call to one member. display_ handles
 * windows, pictures and UI events, text_ draws text, keyboard_ and joystick_ read input,
 * connections_ owns sockets and audio_ plays sound. Free functions handle the shell, message boxes
 * and the program folder. Keyboard reads depend on display_ having started video, and shutdown
 * runs in the destructor's body before any member is destroyed.
 */
#include "platform/sdl/sdl_backend.h"

#include <ctime>

#include "platform/sdl/connectivity.h"
#include "platform/sdl/system_services.h"

namespace zv {

SdlBackend::Library::Library()
{
    // SDL would otherwise turn Ctrl+C and kill into close requests, which full screen ignores.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    // Flag 0 starts SDL without starting any subsystem.
    SDL_Init(0);
}

SdlBackend::Library::~Library() { SDL_Quit(); }

SdlBackend::SdlBackend() = default;

SdlBackend::~SdlBackend()
{
    // These closes run before any member is destroyed, so each part shuts down while library_
    // still holds SDL up. Audio and sockets close before the display, and the display closes
    // before its windows.
    audio_.close();
    connections_.close_all();
    display_.close_display();
    display_.close_windows();
}

bool SdlBackend::init_display() { return display_.start_video(); }

// The display keeps the game at 60 frames per second whatever rate the monitor runs at.
void SdlBackend::request_refresh_rate(int) {}

bool SdlBackend::open_fullscreen_display(int width, int height, int, const std::string& title)
{
    // The third argument, bits, is dropped.
    return display_.open_fullscreen(width, height, title);
}

bool SdlBackend::open_window(int number, int client_width, int client_height, const std::string& title)
{
    return display_.open_window(number, client_width, client_height, title);
}

bool SdlBackend::open_windowed_display(int width, int height) { return display_.open_windowed(width, height); }

void SdlBackend::set_frame_cap(int fps) { display_.set_frame_cap(fps); }

void SdlBackend::present(const std::uint16_t* pixels) { display_.present(pixels); }

int SdlBackend::poll_window_event() { return display_.poll_window_event(); }

void SdlBackend::close_display() { display_.close_display(); }

void SdlBackend::close_windows() { display_.close_windows(); }

void SdlBackend::draw_text(std::uint16_t* pixels, int x, int y, std::uint32_t rgb, const std::string& text)
{
    text_.draw_game_text(pixels, x, y, rgb, text);
}

void SdlBackend::show_ui(const UiImage& image) { display_.show_ui(image); }

bool SdlBackend::wait_ui_event(UiEvent& event, int timeout_ms) { return display_.wait_ui_event(event, timeout_ms); }

int SdlBackend::draw_ui_text(UiImage& image, int x, int y, std::uint32_t argb, const std::string& text)
{
    return text_.draw_ui_text(image, x, y, argb, text);
}

int SdlBackend::ui_text_width(const std::string& text) { return text_.ui_text_width(text); }

bool SdlBackend::keyboard_init()
{
    // Without video, no keyboard is started and init reports failure.
    if (!display_.video_started())
        return false;
    keyboard_.start();
    return true;
}

void SdlBackend::read_keyboard(KeyStates& held, KeyStates& pressed)
{
    if (display_.video_started()) {
        keyboard_.read(held, pressed);
    } else {
        // Without video, both arrays are zeroed so the game sees no key held or pressed.
        held.fill(0);
        pressed.fill(0);
    }
}

bool SdlBackend::joystick_init() { return joystick_.open(); }

void SdlBackend::joystick_poll() { joystick_.poll(); }

int SdlBackend::joystick_axis(int axis) { return joystick_.axis(axis); }

bool SdlBackend::joystick_button(int button) { return joystick_.button(button); }

// Milliseconds since SDL was initialised, in 64 bits.
std::uint64_t SdlBackend::ticks_ms() { return SDL_GetTicks64(); }

std::int64_t SdlBackend::wall_clock_seconds() { return static_cast<std::int64_t>(std::time(nullptr)); }

void SdlBackend::sleep_ms(int ms)
{
    // Zero and negative waits return at once; a negative count cast to Uint32 would otherwise be a
    // very long delay.
    if (ms > 0)
        SDL_Delay(static_cast<Uint32>(ms));
}

std::string SdlBackend::program_dir() { return sdl::program_dir(); }

void SdlBackend::shell_open(const std::string& target) { sdl::shell_open(target); }

bool SdlBackend::internet_connected() { return sdl::internet_connected(); }

// Sockets need no start-up here.
bool SdlBackend::net_init() { return true; }

// Uses Connections' default budget of 5000 ms for the lookup and the connect together.
int SdlBackend::net_connect(const std::string& host, int port) { return connections_.connect(host, port); }

int SdlBackend::net_send(int handle, std::string_view bytes) { return connections_.send(handle, bytes); }

void SdlBackend::net_close(int handle) { connections_.close(handle); }

void SdlBackend::net_shutdown() { connections_.close_all(); }

void SdlBackend::message_box(const std::string& title, const std::string& text, int style)
{
    sdl::message_box(title, text, style);
}

bool SdlBackend::audio_open(SoundMixer& mixer) { return audio_.open(mixer); }

void SdlBackend::audio_close() { audio_.close(); }

void SdlBackend::audio_lock() { audio_.lock(); }

void SdlBackend::audio_unlock() { audio_.unlock(); }

}  // namespace zv
