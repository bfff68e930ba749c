#pragma once
// The 2D game runtime: the one header the game includes. Everything the game does to the
// machine goes through `Runtime`; what differs between the real program and the tests sits
// behind `Backend` (SDL in platform/sdl, in-memory in platform/headless).
#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/keys.h"
#include "platform/record_list.h"
#include "platform/int_array.h"
#include "platform/sound.h"

namespace zv {

constexpr int screen_width = 640;
constexpr int screen_height = 480;

// What `poll_window_event` gives for a request to close the game's window.
constexpr int window_close_message = 16;

// Thrown by `Runtime::end_program`; `main` catches it, shuts the services down in their
// order and exits with `exit_code`.
struct ProgramEnd {
    int exit_code = 0;
};

// A picture in the screen's pixel format (RGB565) with its clip rectangle.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<std::uint16_t> pixels;  // row-major, top row first
    int clip_x = 0, clip_y = 0, clip_w = 0, clip_h = 0;
};

// Events of the launcher's window (the one with standard controls).
struct UiEvent {
    enum class Type { none, mouse_down, mouse_up, key_down, close } type = Type::none;
    int x = 0, y = 0;       // client pixels, for mouse events
    int key = 0;            // DirectInput scan code, for key events
    bool shift = false;
};

// A 32-bit ARGB image of the launcher window's client area.
struct UiImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;
};

// What differs between the real machine and the tests. Every call is made from the game's
// one thread.
class Backend {
public:
    virtual ~Backend() = default;

    // Display.
    virtual bool init_display() = 0;
    virtual void request_refresh_rate(int hz) = 0;
    virtual bool open_fullscreen_display(int width, int height, int bits, const std::string& title) = 0;
    // Window 0 is the launcher's and, in windowed mode, the game's: opening it again replaces it.
    virtual bool open_window(int number, int client_width, int client_height, const std::string& title) = 0;
    virtual bool open_windowed_display(int width, int height) = 0;
    virtual void set_frame_cap(int fps) = 0;
    // Shows the 640x480 RGB565 back buffer and paces the frame.
    virtual void present(const std::uint16_t* pixels) = 0;
    // One waiting window message: `window_close_message` for a close request, 0 when none waits.
    virtual int poll_window_event() = 0;
    virtual void close_display() = 0;
    virtual void close_windows() = 0;

    // Small text in the system's default sans-serif font, about 12 px high, transparent
    // background, drawn into the RGB565 back buffer; `rgb` is 0xRRGGBB.
    virtual void draw_text(std::uint16_t* pixels, int x, int y, std::uint32_t rgb, const std::string& text) = 0;

    // The launcher window: shows a client-area image and hands out its mouse and key events.
    virtual void show_ui(const UiImage& image) = 0;
    virtual bool wait_ui_event(UiEvent& event, int timeout_ms) = 0;
    // Text for the launcher's controls: an 8-point Arial-like sans-serif, drawn into an
    // ARGB image; returns the drawn width.
    virtual int draw_ui_text(UiImage& image, int x, int y, std::uint32_t argb, const std::string& text) = 0;
    virtual int ui_text_width(const std::string& text) = 0;

    // Input.
    virtual bool keyboard_init() = 0;
    // By DirectInput scan code, nonzero for yes: which keys are held at this moment, and
    // which were pressed since the previous read, held still or already let go (a key's
    // repeats are no new presses). What the game reads of them is `Runtime::keyboard_poll`'s.
    virtual void read_keyboard(KeyStates& held, KeyStates& pressed) = 0;
    virtual bool joystick_init() = 0;
    virtual void joystick_poll() = 0;
    virtual int joystick_axis(int axis) = 0;  // 0 = x, 1 = y; -1000..1000
    virtual bool joystick_button(int button) = 0;  // 1 or 2

    // Time.
    virtual std::uint64_t ticks_ms() = 0;
    virtual std::int64_t wall_clock_seconds() = 0;  // seconds since the epoch
    virtual void sleep_ms(int ms) = 0;

    // Files of the program's folder.
    virtual std::string program_dir() = 0;  // ends with '/'

    // Shell, network, messages.
    virtual void shell_open(const std::string& target) = 0;
    virtual bool internet_connected() = 0;
    virtual bool net_init() = 0;
    virtual int net_connect(const std::string& host, int port) = 0;  // handle or 0
    virtual int net_send(int handle, std::string_view bytes) = 0;     // bytes sent or -1
    virtual void net_close(int handle) = 0;
    virtual void net_shutdown() = 0;
    virtual void message_box(const std::string& title, const std::string& text, int style) = 0;

    // Sound output: the device that pulls the mixer's samples. False when none can be opened.
    virtual bool audio_open(SoundMixer& mixer) = 0;
    virtual void audio_close() = 0;
    virtual void audio_lock() = 0;
    virtual void audio_unlock() = 0;
};

class Runtime {
public:
    explicit Runtime(Backend& backend);
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    Backend& backend() { return backend_; }

    // --- Start-up and shutdown -----------------------------------------------------------
    void random_init_from_clock();
    void random_seed(std::uint32_t seed);
    bool init_display() { return backend_.init_display(); }
    int os_version_code() const { return 100; }  // "any other version": asks for 60 Hz
    void request_refresh_rate(int hz) { backend_.request_refresh_rate(hz); }
    int open_fullscreen_display(int width, int height, int bits, const std::string& title);
    // Opens numbered window `number` (replacing one open under it), centred; its handle or 0.
    int open_numbered_window(int number, int x, int y, int client_width, int client_height,
                             int flags, const std::string& title);
    int open_windowed_display(int window_handle, int x, int y, int width, int height,
                              int stretch, int right_offset, int bottom_offset);
    void set_frame_cap(int fps) { backend_.set_frame_cap(fps); }
    int keyboard_init() { return backend_.keyboard_init() ? 1 : 0; }
    int joystick_init() { return backend_.joystick_init() ? 1 : 0; }
    int net_init() { return backend_.net_init() ? 1 : 0; }
    void message_box(const std::string& title, const std::string& text, int style)
    {
        backend_.message_box(title, text, style);
    }
    [[noreturn]] void end_program();
    // The services shut down in their fixed order; called by `main` after `ProgramEnd`.
    void shutdown();

    // --- Back buffer and sprites ---------------------------------------------------------
    std::uint16_t* back_buffer() { return back_buffer_.data(); }
    const std::uint16_t* back_buffer() const { return back_buffer_.data(); }
    void fill_back_buffer(int r, int g, int b);
    void present_frame();
    int poll_window_event() { return backend_.poll_window_event(); }

    // `size` is the number of bytes that may be read at `data`; nothing past it is read.
    int load_sprite_bmp_memory(int sprite, const std::uint8_t* data, std::size_t size);
    int load_sprite_jpeg_memory(int sprite, const std::uint8_t* data, std::int32_t length);
    void release_sprite(int sprite);
    void set_sprite_clip(int sprite, int x, int y, int width, int height);
    void draw_sprite_opaque(int sprite, int x, int y);
    void draw_sprite_keyed(int sprite, int x, int y);
    int sprites_overlap(int a, int xa, int ya, int b, int xb, int yb) const;
    int sprites_overlap_pixels(int a, int xa, int ya, int b, int xb, int yb) const;
    // Makes `sprite` a copy of the whole back buffer.
    void copy_back_buffer_to_sprite(int sprite);
    const Picture* sprite(int sprite) const;  // nullptr when the number is empty
    int sprite_width(int sprite) const;
    int sprite_height(int sprite) const;

    // --- Pixel and text drawing on the back buffer ----------------------------------------
    static constexpr int back_buffer_target = 1;
    int screen_draw_target() const { return back_buffer_target; }
    void drawing_begin(int target);
    void drawing_put_pixel(int x, int y, int colour);
    static int rgb_pack(int r, int g, int b) { return r + 256 * g + 65536 * b; }
    void drawing_end();
    void drawing_set_flags(int flags);
    void drawing_set_color(int r, int g, int b);
    void drawing_move_to(int x, int y);
    void drawing_text_out(const std::string& text);

    // --- Keyboard and joystick ------------------------------------------------------------
    // Reads all keys once: a key is down when held, or when pressed since the last poll and
    // let go already; Pause is down at the first poll after each press only.
    void keyboard_poll();
    int key_down(int scan_code) const;  // -1: any of the codes 0..254
    int key_released(int scan_code);
    void joystick_poll() { backend_.joystick_poll(); }
    int joystick_x_direction();
    int joystick_y_direction();
    int joystick_button_down(int button) { return backend_.joystick_button(button) ? 1 : 0; }

    // --- Random numbers, time ------------------------------------------------------------
    int random_upto(int n);
    std::uint64_t ticks_ms() { return backend_.ticks_ms(); }
    std::int64_t wall_clock_seconds() { return backend_.wall_clock_seconds(); }
    void sleep_ms(int ms) { backend_.sleep_ms(ms); }

    // --- Files of the program's folder -----------------------------------------------------
    std::string program_dir() { return backend_.program_dir(); }
    // The first `max_bytes` of a regular file; empty when there is none or it cannot be read
    // (a folder, a FIFO, a device, no permission, a read error, a link that may not be
    // followed). Never waits on a FIFO.
    std::optional<std::vector<std::uint8_t>> read_program_file(const std::string& name,
                                                               std::size_t max_bytes = SIZE_MAX);
    // Whether anything at all stands at the name: a file, a folder, a FIFO, even a dangling link.
    bool program_name_taken(const std::string& name);
    // How a save of a file ended. `unsure`: the new contents reached the name, so others may
    // have read them, but could not be made to last (a sync failed: after a power cut the old
    // contents may be back; or another copy put its own file in the place of the one rewritten
    // in place). `failed`: the new contents never reached the name.
    enum class FileSave { saved, unsure, failed };
    // Gives the file's first `max_bytes` (empty when none can be read) and writes what `update`
    // makes of them, with the file locked from the read to the write against other copies of
    // the game. A new file never replaces one that another copy put at the name, or rewrote,
    // after this one read it: `update` is then called again with that file, as long as the
    // save's time allows. The new file is written beside the old one under a name of its own
    // and renamed over it, so a failed write never leaves a truncated file behind; where the
    // folder lets the player write the file but not replace it, it is rewritten in place. A
    // symbolic link stays and the file it names is written (a link met anywhere on the way, in
    // a folder others may write, is followed only when it is the player's or root's); an
    // existing file that is not a regular file or that may not be written is left as it was,
    // and a replaced file keeps its permission bits and its group.
    using FileUpdate = std::function<std::vector<std::uint8_t>(const std::optional<std::vector<std::uint8_t>>&)>;
    FileSave update_program_file(const std::string& name, std::size_t max_bytes, const FileUpdate& update);
    // `update_program_file` with the new contents given; whether they were saved.
    bool write_program_file(const std::string& name, const std::vector<std::uint8_t>& bytes);
    // A new file where nothing stands yet, never replacing or writing through anything; not
    // synced to the disk, for files that are not worth a frame's wait.
    bool create_program_file(const std::string& name, const std::vector<std::uint8_t>& bytes);

    // --- Shell, network ---------------------------------------------------------------------
    void shell_open(const std::string& target) { backend_.shell_open(target); }
    int internet_connected() { return backend_.internet_connected() ? 1 : 0; }
    int net_connect(const std::string& host, int port) { return backend_.net_connect(host, port); }
    int net_send_text(int handle, const std::string& text);
    void net_close(int handle) { backend_.net_close(handle); }

    // --- Sound ---------------------------------------------------------------------------
    Sound& sound() { return *sound_; }

private:
    static void start_file_service();
    void store_picture(int sprite, Picture picture);

    Backend& backend_;
    std::vector<std::uint16_t> back_buffer_;
    // Full screen flips two buffers, as a flip chain does: after a flip the game draws into
    // the frame before last (the pause page's blink shows the last two frames in turn).
    // Windowed keeps one buffer.
    std::vector<std::uint16_t> front_buffer_;
    bool page_flip_ = false;
    std::unordered_map<int, Picture> sprites_;
    KeyStates keys_{};  // as the game reads them, from the last poll
    KeyStates released_seen_held_{};
    bool pause_held_ = false;  // at the last poll
    bool drawing_open_ = false;
    std::uint32_t text_colour_ = 0;
    int text_x_ = 0, text_y_ = 0;
    std::uint64_t random_state_ = 1;
    std::unique_ptr<Sound> sound_;
};

// The sine wobble of enemies and power-ups: sin(phase * factor / 180) * amplitude, the sine
// in radians, rounded to the nearest whole number with halves to even.
int sine_wobble(int phase, int factor, int amplitude);

}  // namespace zv
