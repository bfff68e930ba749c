// Construction, the display calls that need more than a forward, the frame, and shutdown.
#include "platform/runtime.h"

namespace zv {

namespace {

// Window handles only need to be nonzero and to tell the numbered windows apart.
constexpr int window_handle_base = 0x1000;

}  // namespace

Runtime::Runtime(Backend& backend)
    : backend_(backend),
      back_buffer_(static_cast<std::size_t>(screen_width) * screen_height, 0),
      front_buffer_(back_buffer_.size(), 0),
      sound_(std::make_unique<Sound>(backend))
{
    start_file_service();
}

Runtime::~Runtime() = default;

int Runtime::open_fullscreen_display(int width, int height, int bits, const std::string& title)
{
    page_flip_ = backend_.open_fullscreen_display(width, height, bits, title);
    return page_flip_ ? 1 : 0;
}

// Centring is the window system's business here, so x, y and flags choose nothing.
int Runtime::open_numbered_window(int number, int, int, int client_width, int client_height, int,
                                  const std::string& title)
{
    if (!backend_.open_window(number, client_width, client_height, title))
        return 0;
    return window_handle_base + number;
}

int Runtime::open_windowed_display(int, int, int, int width, int height, int, int, int)
{
    page_flip_ = false;
    return backend_.open_windowed_display(width, height) ? 1 : 0;
}

void Runtime::present_frame()
{
    backend_.present(back_buffer_.data());
    if (page_flip_)
        back_buffer_.swap(front_buffer_);
}

void Runtime::end_program() { throw ProgramEnd{0}; }

void Runtime::shutdown()
{
    keys_.fill(0);
    released_seen_held_.fill(0);
    pause_held_ = false;
    backend_.net_shutdown();
    backend_.close_display();
    backend_.close_windows();
    // Ending the program releases the library without the game's own close call.
    sound().release();
}

int Runtime::net_send_text(int handle, const std::string& text)
{
    std::string_view rest = text;
    while (!rest.empty()) {
        const int sent = backend_.net_send(handle, rest);
        if (sent <= 0)
            return -1;
        rest.remove_prefix(static_cast<std::size_t>(sent));
    }
    return static_cast<int>(text.size());
}

}  // namespace zv
