#pragma once
// The test back end: no display, no devices, nothing outside a temporary folder unless a test
// asks for it. Frames go into memory, keys and other input are scripted by frame, time is
// virtual, and every outward call (shell, message boxes, network, text) is recorded.
//
// Frame numbers: "frame n" means "after n frames were presented". Input read by the game
// (keyboard_poll, joystick_poll, poll_window_event) is decided by that count, so a script
// written as frame numbers replays identically however the game spreads its polls.
//
// Text: draw_text records the call and draws nothing, so back buffer comparisons don't depend
// on fonts. draw_ui_text records too and reports 6 pixels per character.
#include <array>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <map>
#include <string>
#include <vector>

#include "platform/runtime.h"

namespace zv {

// Thrown by `present` once the frame limit is reached (after that frame is kept), and by
// `wait_ui_event` when its queue stays empty too long, so a test can run a blocking loop and
// then look at the state.
struct HeadlessStop {
    int frames_presented = 0;
};

class HeadlessBackend : public Backend {
public:
    struct TextCall {
        std::string text;
        int x = 0, y = 0;
        std::uint32_t rgb = 0;  // 0xRRGGBB
        int frame = 0;
    };
    struct MessageBoxCall {
        std::string title, text;
        int style = 0;
    };
    struct NetConnect {
        std::string host;
        int port = 0;
        int handle = 0;
    };

    HeadlessBackend();
    ~HeadlessBackend() override;
    HeadlessBackend(const HeadlessBackend&) = delete;
    HeadlessBackend& operator=(const HeadlessBackend&) = delete;

    // --- Frames ---------------------------------------------------------------------------
    // `present` throws HeadlessStop when it has presented this many frames in all; 0 = never.
    void set_frame_limit(int total_frames) { frame_limit_ = total_frames; }
    // Stops after `frames` more frames from now.
    void stop_after(int frames) { frame_limit_ = frames_presented_ + frames; }
    int frames_presented() const { return frames_presented_; }
    const std::vector<std::uint16_t>& last_frame() const { return last_frame_; }
    // Which back buffer each present showed, by frame: the buffers are numbered 0, 1, ... in
    // the order they were first shown.
    const std::vector<int>& shown_buffers() const { return shown_buffers_; }
    std::uint16_t last_frame_pixel(int x, int y) const;
    // Called after every present with the new frame count: for scripting anything by frame.
    void on_frame(std::function<void(HeadlessBackend&, int frame)> hook) { frame_hook_ = std::move(hook); }

    // --- Keyboard -------------------------------------------------------------------------
    // A key is reported pressed at the first poll that finds it held after a poll that did not.
    // The keys are held at every poll from frame `first` to frame `last`, both included.
    void script_keys(int first, int last, std::initializer_list<int> codes);
    void tap_key(int frame, int code) { script_keys(frame, frame, {code}); }
    // Pressed and let go before the first poll from frame `frame` on, as a PC keyboard's Pause
    // always is: that poll is told of the press and no poll finds the key held.
    void quick_tap(int frame, int code) { quick_taps_.push_back({frame, code}); }
    // Held at every poll until released, on top of the script.
    void hold_key(int code) { held_[static_cast<std::size_t>(code & 0xFF)] = 1; }
    void release_key(int code) { held_[static_cast<std::size_t>(code & 0xFF)] = 0; }
    void release_all_keys() { held_.fill(0); }
    void set_keyboard_available(bool available) { keyboard_available_ = available; }

    // --- Joystick -------------------------------------------------------------------------
    void set_joystick_present(bool present) { joystick_present_ = present; }
    void set_joystick_axes(int x, int y) { axes_ = {x, y}; }
    void set_joystick_button(int button, bool down);
    int joystick_polls() const { return joystick_polls_; }

    // --- Window events, display -----------------------------------------------------------
    // poll_window_event reports one close request (16) at the first poll from frame `frame` on.
    void request_close_at(int frame) { close_requests_.push_back(frame); }
    void set_display_available(bool available) { display_available_ = available; }
    bool fullscreen_open() const { return fullscreen_open_; }
    bool windowed_open() const { return windowed_open_; }
    const std::map<int, std::string>& windows() const { return windows_; }
    int refresh_rate_requested() const { return refresh_rate_; }
    int frame_cap() const { return frame_cap_; }

    // --- Text, launcher UI ----------------------------------------------------------------
    const std::vector<TextCall>& texts() const { return texts_; }
    const std::vector<TextCall>& ui_texts() const { return ui_texts_; }
    void push_ui_event(const UiEvent& event) { ui_events_.push_back(event); }
    // wait_ui_event throws HeadlessStop after this many waits in a row find the queue empty.
    void set_ui_idle_limit(int waits) { ui_idle_limit_ = waits; }
    const UiImage& last_ui_image() const { return last_ui_image_; }
    int ui_shows() const { return ui_shows_; }

    // --- Time -----------------------------------------------------------------------------
    // The tick count moves 1000/60 ms per present and by every sleep.
    void set_ticks_ms(std::uint64_t ms) { ticks_sixtieths_ = ms * 60; }
    void set_wall_clock(std::int64_t seconds) { wall_clock_ = seconds; }
    std::uint64_t slept_ms() const { return slept_ms_; }

    // --- Shell, network, messages, sound ----------------------------------------------------
    const std::vector<std::string>& shell_opens() const { return shell_opens_; }
    const std::vector<MessageBoxCall>& message_boxes() const { return message_boxes_; }
    void set_internet_connected(bool connected) { internet_ = connected; }
    // Recorded only (default): connects succeed with a made-up handle unless refused here.
    void set_net_connect_succeeds(bool succeeds) { net_connect_succeeds_ = succeeds; }
    // Real sockets for connect, send and close (still recorded): for loopback listeners.
    void set_real_network(bool real) { real_network_ = real; }
    const std::vector<NetConnect>& net_connects() const { return net_connects_; }
    // Everything sent through one handle, in order.
    std::string net_sent(int handle) const;
    const std::vector<int>& net_closes() const { return net_closes_; }
    void set_audio_available(bool available) { audio_available_ = available; }
    SoundMixer* audio_mixer() const { return audio_mixer_; }
    // Service calls in order (net_shutdown, close_display, close_windows, audio_open,
    // audio_close, ...), for tests of start-up and shutdown order.
    const std::vector<std::string>& call_log() const { return call_log_; }
    void set_program_dir(const std::string& dir_with_slash) { program_dir_ = dir_with_slash; }

    // --- Backend --------------------------------------------------------------------------
    bool init_display() override;
    void request_refresh_rate(int hz) override { refresh_rate_ = hz; }
    bool open_fullscreen_display(int width, int height, int bits, const std::string& title) override;
    bool open_window(int number, int client_width, int client_height, const std::string& title) override;
    bool open_windowed_display(int width, int height) override;
    void set_frame_cap(int fps) override { frame_cap_ = fps; }
    void present(const std::uint16_t* pixels) override;
    int poll_window_event() override;
    void close_display() override;
    void close_windows() override;
    void draw_text(std::uint16_t* pixels, int x, int y, std::uint32_t rgb, const std::string& text) override;
    void show_ui(const UiImage& image) override;
    bool wait_ui_event(UiEvent& event, int timeout_ms) override;
    int draw_ui_text(UiImage& image, int x, int y, std::uint32_t argb, const std::string& text) override;
    int ui_text_width(const std::string& text) override;
    bool keyboard_init() override { return keyboard_available_; }
    void read_keyboard(KeyStates& held, KeyStates& pressed) override;
    bool joystick_init() override { return joystick_present_; }
    void joystick_poll() override { ++joystick_polls_; }
    int joystick_axis(int axis) override;
    bool joystick_button(int button) override;
    std::uint64_t ticks_ms() override { return ticks_sixtieths_ / 60; }
    std::int64_t wall_clock_seconds() override { return wall_clock_; }
    void sleep_ms(int ms) override;
    std::string program_dir() override { return program_dir_; }
    void shell_open(const std::string& target) override { shell_opens_.push_back(target); }
    bool internet_connected() override { return internet_; }
    bool net_init() override { return true; }
    int net_connect(const std::string& host, int port) override;
    int net_send(int handle, std::string_view bytes) override;
    void net_close(int handle) override;
    void net_shutdown() override { call_log_.push_back("net_shutdown"); }
    void message_box(const std::string& title, const std::string& text, int style) override;
    bool audio_open(SoundMixer& mixer) override;
    void audio_close() override;
    void audio_lock() override {}
    void audio_unlock() override {}

private:
    struct KeyScript {
        int first, last;
        std::vector<int> codes;
    };

    int frames_presented_ = 0;
    int frame_limit_ = 0;
    std::vector<std::uint16_t> last_frame_;
    std::vector<const std::uint16_t*> buffers_seen_;
    std::vector<int> shown_buffers_;
    std::function<void(HeadlessBackend&, int)> frame_hook_;

    struct QuickTap {
        int frame, code;
    };

    std::vector<KeyScript> key_scripts_;
    std::vector<QuickTap> quick_taps_;  // not yet told
    KeyStates held_{};
    KeyStates held_at_last_read_{};
    bool keyboard_available_ = true;

    bool joystick_present_ = false;
    std::array<int, 2> axes_{};
    std::array<bool, 3> buttons_{};
    int joystick_polls_ = 0;

    std::vector<int> close_requests_;
    bool display_available_ = true;
    bool fullscreen_open_ = false;
    bool windowed_open_ = false;
    std::map<int, std::string> windows_;
    int refresh_rate_ = 0;
    int frame_cap_ = 0;

    std::vector<TextCall> texts_;
    std::vector<TextCall> ui_texts_;
    std::vector<UiEvent> ui_events_;
    int ui_idle_limit_ = 100;
    int ui_idle_waits_ = 0;
    UiImage last_ui_image_;
    int ui_shows_ = 0;

    std::uint64_t ticks_sixtieths_ = 0;
    std::int64_t wall_clock_ = 1'100'000'000;  // a fixed date, so dated output is reproducible
    std::uint64_t slept_ms_ = 0;

    std::string temp_dir_;
    std::string program_dir_;
    std::vector<std::string> shell_opens_;
    std::vector<MessageBoxCall> message_boxes_;
    bool internet_ = false;
    bool net_connect_succeeds_ = true;
    bool real_network_ = false;
    int next_fake_handle_ = 100;
    std::vector<NetConnect> net_connects_;
    std::map<int, std::string> net_sent_;
    std::vector<int> net_closes_;
    bool audio_available_ = true;
    SoundMixer* audio_mixer_ = nullptr;
    std::vector<std::string> call_log_;
};

}  // namespace zv
