#include "game/capture.h"

#include <cstdint>
#include <vector>

#include "game/enemies.h"
#include "program/game.h"

namespace zv {

namespace {

constexpr int scratch_sprite = 1000;
constexpr std::uint32_t bmp_header_bytes = 54;
constexpr std::uint32_t bmp_info_bytes = 40;

void put_u16(std::vector<std::uint8_t>& out, std::uint32_t value)
{
    out.push_back(static_cast<std::uint8_t>(value & 0xFF));
    out.push_back(static_cast<std::uint8_t>((value >> 8) & 0xFF));
}

void put_u32(std::vector<std::uint8_t>& out, std::uint32_t value)
{
    put_u16(out, value & 0xFFFF);
    put_u16(out, value >> 16);
}

void put_bmp_header(std::vector<std::uint8_t>& out, std::uint32_t pixel_bytes, int width, int height)
{
    out.push_back('B');
    out.push_back('M');
    put_u32(out, bmp_header_bytes + pixel_bytes);
    put_u16(out, 0);
    put_u16(out, 0);
    put_u32(out, bmp_header_bytes);
    put_u32(out, bmp_info_bytes);
    put_u32(out, static_cast<std::uint32_t>(width));
    put_u32(out, static_cast<std::uint32_t>(height));
    put_u16(out, 1);
    put_u16(out, 24);
    put_u32(out, 0);
    put_u32(out, pixel_bytes);
    for (int unused = 0; unused < 4; ++unused)
        put_u32(out, 0);
}

void add_screenshot_notice(Game& g)
{
    Enemy& notice = g.list_enemies.list_insert_after_current();
    notice.sprite = screenshot_notice_sprite;
    notice.x = 250;
    notice.y = 460;
    notice.speed = 1;
    notice.cell_w = 228;
    notice.cell_h = 20;
    notice.energy = 5000;
}

std::string screenshot_file_name(int number)
{
    return "Screenshot " + std::to_string(number) + ".bmp";
}

int wall_clock_second(Game& g)
{
    return static_cast<int>(g.rt.wall_clock_seconds() % 60);
}

// Bottom row first, blue-green-red, each 565 channel widened by shifting alone: white is
// stored as 248, 252, 248.
std::vector<std::uint8_t> encode_screenshot_bmp(const Picture& screen)
{
    // 640 pixels of 3 bytes make rows of a multiple of 4: no padding is needed.
    const auto row_bytes = static_cast<std::uint32_t>(screen.width) * 3;
    const std::uint32_t pixel_bytes = row_bytes * static_cast<std::uint32_t>(screen.height);
    std::vector<std::uint8_t> out;
    out.reserve(bmp_header_bytes + pixel_bytes);
    put_bmp_header(out, pixel_bytes, screen.width, screen.height);
    for (int y = screen.height - 1; y >= 0; --y) {
        const std::uint16_t* row = screen.pixels.data() + static_cast<std::size_t>(y) * screen.width;
        for (int x = 0; x < screen.width; ++x) {
            const std::uint16_t p = row[x];
            out.push_back(static_cast<std::uint8_t>((p & 0x1F) << 3));
            out.push_back(static_cast<std::uint8_t>(((p >> 5) & 0x3F) << 2));
            out.push_back(static_cast<std::uint8_t>(((p >> 11) & 0x1F) << 3));
        }
    }
    return out;
}

}  // namespace

void save_screenshot(Game& g)
{
    CaptureState& c = g.capture;
    // A number is taken by anything at all at its name (a folder, a link), since a screenshot
    // never replaces or writes through anything.
    while (g.rt.program_name_taken(screenshot_file_name(c.shot_counter)))
        ++c.shot_counter;
    c.screenshot_name = screenshot_file_name(c.shot_counter);
    ++c.shot_counter;
    g.rt.copy_back_buffer_to_sprite(scratch_sprite);
    if (const Picture* screen = g.rt.sprite(scratch_sprite))
        g.rt.create_program_file(c.screenshot_name, encode_screenshot_bmp(*screen));
    add_screenshot_notice(g);
    g.rt.release_sprite(scratch_sprite);
}

void pause_screen(Game& g)
{
    CaptureState& c = g.capture;
    c.pause_released = 0;
    c.pause_done = 0;
    do {
        g.rt.keyboard_poll();
        const bool held = g.rt.key_down(key::pause) != 0;
        if (!held)
            c.pause_released = 1;
        if (held && c.pause_released == 1)
            c.pause_done = 1;
        g.rt.drawing_begin(g.rt.screen_draw_target());
        g.rt.drawing_set_flags(1);
        g.rt.drawing_set_color(c.pause_grey, c.pause_grey, c.pause_grey);
        c.pause_grey += 255;
        if (c.pause_grey > 500)
            c.pause_grey = 0;
        g.rt.drawing_move_to(280, 210);
        g.rt.drawing_text_out("Game Paused");
        g.rt.drawing_end();
        g.rt.present_frame();
    } while (c.pause_done == 0);
}

void draw_fps(Game& g)
{
    CaptureState& c = g.capture;
    const int second = wall_clock_second(g);
    if (second == c.fps_last_second) {
        ++c.fps_frame_count;
    } else {
        // The first reading of a run starts the count but has no finished second to show.
        if (c.fps_last_second != -1)
            c.fps_text = std::to_string(c.fps_frame_count);
        c.fps_frame_count = 0;
    }
    // Read anew rather than reusing `second`: which count a frame at the turn of a second
    // joins depends on it.
    c.fps_last_second = wall_clock_second(g);
    g.rt.drawing_begin(g.rt.screen_draw_target());
    g.rt.drawing_set_flags(1);
    g.rt.drawing_set_color(255, 255, 255);
    g.rt.drawing_move_to(310, 1);
    g.rt.drawing_text_out(" > " + c.fps_text);
    g.rt.drawing_end();
}

}  // namespace zv
