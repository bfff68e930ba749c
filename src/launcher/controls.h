#pragma once
// A small set of desktop controls drawn into the launcher window's picture: push buttons,
// option buttons (added one after another they form one group), check boxes, static texts
// and pictures. Mouse: a control acts when a press that began on it is released on it.
// Keyboard: Tab and Shift+Tab move the focus through the controls that take it, in the order
// they were added; Space uses the focused control, Return a focused push button.
#include <string>
#include <vector>

#include "platform/runtime.h"

namespace zv {

struct UiRect {
    int x = 0, y = 0, width = 0, height = 0;
    bool contains(int px, int py) const { return px >= x && px < x + width && py >= y && py < y + height; }
};

enum class ControlKind { push_button, option_button, check_box, static_text, picture };

struct Control {
    int number = 0;
    ControlKind kind = ControlKind::static_text;
    UiRect rect;
    std::string text;  // lines split at a carriage return
    UiImage picture;
    int group = 0;  // option buttons of one group share it
    bool marked = false;

    bool takes_focus() const { return kind != ControlKind::static_text && kind != ControlKind::picture; }
};

class ControlPanel {
public:
    void add_button(int number, UiRect rect, std::string text);
    void add_option_button(int number, UiRect rect, std::string text);
    void add_check_box(int number, UiRect rect, std::string text);
    void add_text(int number, UiRect rect, std::string text);
    void add_picture(int number, UiRect rect, UiImage picture);

    // Takes one mouse or key event; the number of the control it used, 0 when none was.
    int handle(const UiEvent& event);

    // The number of the control at that client pixel, 0 when there is none.
    int control_at(int x, int y) const;
    int focused() const { return focused_; }
    // The control held down by the mouse, 0 when none is.
    int pressed() const { return captured_; }
    // True when that check box or option button is marked.
    bool marked(int number) const;

    const std::vector<Control>& controls() const { return controls_; }

private:
    Control& add(int number, ControlKind kind, UiRect rect, std::string text);
    Control* find(int number);
    int use(Control& control);
    void move_focus(bool backward);
    int mouse_down(int x, int y);
    int mouse_up(int x, int y);
    int key_down(const UiEvent& event);

    std::vector<Control> controls_;
    int next_group_ = 1;
    int focused_ = 0;
    int captured_ = 0;
};

// Draws the panel over a grey face into `image`, sized by the caller to the window's client
// area; texts go through the back end's control font.
void draw_controls(const ControlPanel& panel, UiImage& image, Backend& text_painter);

}  // namespace zv
