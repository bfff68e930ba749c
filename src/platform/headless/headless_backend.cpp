/*
 * Implements the test back end on memory and a virtual clock. Each `present` copies the frame,
 * numbers its back buffer, advances time and can end the run by throwing HeadlessStop, and
 * scripted keys and close requests are judged against the count of presented frames. Time is kept
 * in sixtieths of a millisecond so that each present adds exactly 1000/60 ms. Outward calls are
 * recorded, and network calls either get made-up handles or go to loopback sockets. The
 * constructor makes a temporary folder, and the destructor deletes it.
 */
#include "platform/headless/headless_backend.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>

#include "platform/headless/loopback_socket.h"

namespace zv {

HeadlessBackend::HeadlessBackend()
{
    std::string pattern = (std::filesystem::temp_directory_path() / "zv_headless_XXXXXX").string();
    // mkdtemp rewrites the trailing XXXXXX in place, so `pattern` must be writable and end in
    // those six characters; on success it holds the new folder's path.
    if (!::mkdtemp(pattern.data()))
        throw std::runtime_error("cannot make a temporary program folder");
    temp_dir_ = pattern;
    // The trailing slash lets callers append file names directly, the same form set_program_dir
    // expects.
    program_dir_ = temp_dir_ + "/";
}

HeadlessBackend::~HeadlessBackend()
{
    std::error_code ignored;
    // Errors are swallowed so that destruction never throws; temp_dir_ is still removed even if
    // set_program_dir pointed program_dir_ elsewhere.
    std::filesystem::remove_all(temp_dir_, ignored);
}

std::uint16_t HeadlessBackend::last_frame_pixel(int x, int y) const
{
    // The index is y rows of screen_width pixels plus x; at() throws std::out_of_range past the
    // end, including before any present, when the vector is empty.
    return last_frame_.at(static_cast<std::size_t>(y) * screen_width + static_cast<std::size_t>(x));
}

// --- Display -------------------------------------------------------------------------------

bool HeadlessBackend::init_display() { return display_available_; }

bool HeadlessBackend::open_fullscreen_display(int, int, int, const std::string&)
{
    fullscreen_open_ = display_available_;
    return fullscreen_open_;
}

bool HeadlessBackend::open_window(int number, int, int, const std::string& title)
{
    if (!display_available_)
        return false;
    windows_[number] = title;
    return true;
}

bool HeadlessBackend::open_windowed_display(int, int)
{
    windowed_open_ = display_available_;
    return windowed_open_;
}

void HeadlessBackend::present(const std::uint16_t* pixels)
{
    // The caller's buffer must hold at least screen_width * screen_height pixels.
    last_frame_.assign(pixels, pixels + static_cast<std::size_t>(screen_width) * screen_height);
    auto seen = std::find(buffers_seen_.begin(), buffers_seen_.end(), pixels);
    // Buffers are numbered by first appearance, so presenting A, B, A records 0, 1, 0.
    if (seen == buffers_seen_.end())
        seen = buffers_seen_.insert(seen, pixels);
    shown_buffers_.push_back(static_cast<int>(seen - buffers_seen_.begin()));
    ++frames_presented_;
    // 1000 sixtieths is 1000/60 ms, so after three presents ticks_ms reads 50.
    ticks_sixtieths_ += 1000;
    // The hook runs before the limit check and the frame is already stored, so a test sees the
    // final frame before HeadlessStop.
    if (frame_hook_)
        frame_hook_(*this, frames_presented_);
    if (frame_limit_ > 0 && frames_presented_ >= frame_limit_)
        throw HeadlessStop{frames_presented_};
}

int HeadlessBackend::poll_window_event()
{
    // Any request whose frame has been reached is due, but each poll removes only one, so two due
    // requests take two polls.
    auto due = std::find_if(close_requests_.begin(), close_requests_.end(),
                            [this](int frame) { return frame <= frames_presented_; });
    if (due == close_requests_.end())
        return 0;
    close_requests_.erase(due);
    return window_close_message;
}

void HeadlessBackend::close_display()
{
    call_log_.push_back("close_display");
    fullscreen_open_ = false;
    windowed_open_ = false;
}

void HeadlessBackend::close_windows()
{
    call_log_.push_back("close_windows");
    windows_.clear();
}

// --- Text and the launcher's window ----------------------------------------------------------

void HeadlessBackend::draw_text(std::uint16_t*, int x, int y, std::uint32_t rgb, const std::string& text)
{
    texts_.push_back({text, x, y, rgb, frames_presented_});
}

void HeadlessBackend::show_ui(const UiImage& image)
{
    last_ui_image_ = image;
    ++ui_shows_;
}

bool HeadlessBackend::wait_ui_event(UiEvent& event, int timeout_ms)
{
    if (ui_events_.empty()) {
        // Sleeping advances virtual time so that timeouts pass, and a negative timeout counts as
        // 0.
        sleep_ms(std::max(timeout_ms, 0));
        if (++ui_idle_waits_ >= ui_idle_limit_)
            throw HeadlessStop{frames_presented_};
        return false;
    }
    // Only consecutive empty waits count toward ui_idle_limit_.
    ui_idle_waits_ = 0;
    event = ui_events_.front();
    ui_events_.erase(ui_events_.begin());
    return true;
}

int HeadlessBackend::draw_ui_text(UiImage&, int x, int y, std::uint32_t argb, const std::string& text)
{
    ui_texts_.push_back({text, x, y, argb, frames_presented_});
    return ui_text_width(text);
}

int HeadlessBackend::ui_text_width(const std::string& text) { return 6 * static_cast<int>(text.size()); }

// --- Input -------------------------------------------------------------------------------

void HeadlessBackend::script_keys(int first, int last, std::initializer_list<int> codes)
{
    key_scripts_.push_back({first, last, std::vector<int>(codes)});
}

void HeadlessBackend::read_keyboard(KeyStates& held, KeyStates& pressed)
{
    held = held_;
    for (const KeyScript& script : key_scripts_) {
        if (frames_presented_ < script.first || frames_presented_ > script.last)
            continue;
        for (int code : script.codes)
            held[static_cast<std::size_t>(code & 0xFF)] = 0x80;
    }
    for (std::size_t code = 0; code < held.size(); ++code)
        pressed[code] = held[code] && !held_at_last_read_[code] ? 1 : 0;
    held_at_last_read_ = held;
    // This runs after held_at_last_read_ is saved, so a quick tap sets pressed without ever
    // showing as held, and the tap is dropped once told.
    std::erase_if(quick_taps_, [&](const QuickTap& tap) {
        if (tap.frame > frames_presented_)
            return false;
        pressed[static_cast<std::size_t>(tap.code & 0xFF)] = 1;
        return true;
    });
}

void HeadlessBackend::set_joystick_button(int button, bool down)
{
    // Buttons are numbered 1 and 2, so slot 0 is never used.
    if (button >= 1 && button <= 2)
        buttons_[static_cast<std::size_t>(button)] = down;
}

int HeadlessBackend::joystick_axis(int axis)
{
    if (!joystick_present_ || axis < 0 || axis > 1)
        return 0;
    return axes_[static_cast<std::size_t>(axis)];
}

bool HeadlessBackend::joystick_button(int button)
{
    return joystick_present_ && button >= 1 && button <= 2 && buttons_[static_cast<std::size_t>(button)];
}

// --- Time, messages, sound ------------------------------------------------------------------

void HeadlessBackend::sleep_ms(int ms)
{
    if (ms <= 0)
        return;
    ticks_sixtieths_ += static_cast<std::uint64_t>(ms) * 60;
    slept_ms_ += static_cast<std::uint64_t>(ms);
}

void HeadlessBackend::message_box(const std::string& title, const std::string& text, int style)
{
    message_boxes_.push_back({title, text, style});
}

bool HeadlessBackend::audio_open(SoundMixer& mixer)
{
    call_log_.push_back("audio_open");
    if (!audio_available_)
        return false;
    audio_mixer_ = &mixer;
    return true;
}

void HeadlessBackend::audio_close()
{
    call_log_.push_back("audio_close");
    audio_mixer_ = nullptr;
}

// --- Network -------------------------------------------------------------------------------

int HeadlessBackend::net_connect(const std::string& host, int port)
{
    int handle = 0;
    if (real_network_)
        handle = loopback::connect_to(host, port);
    else if (net_connect_succeeds_)
        handle = next_fake_handle_++;
    // Failed connects are recorded too, with their handle.
    net_connects_.push_back({host, port, handle});
    return handle;
}

int HeadlessBackend::net_send(int handle, std::string_view bytes)
{
    const int sent = real_network_ ? loopback::send_some(handle, bytes) : static_cast<int>(bytes.size());
    // Only the bytes actually sent are kept, so a partial send records its prefix and a failed
    // send records nothing.
    if (sent > 0)
        net_sent_[handle].append(bytes.substr(0, static_cast<std::size_t>(sent)));
    return sent;
}

void HeadlessBackend::net_close(int handle)
{
    if (real_network_)
        loopback::close_socket(handle);
    net_closes_.push_back(handle);
}

std::string HeadlessBackend::net_sent(int handle) const
{
    auto it = net_sent_.find(handle);
    return it == net_sent_.end() ? std::string() : it->second;
}

}  // namespace zv
