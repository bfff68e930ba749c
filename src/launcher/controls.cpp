/*
 * Keeps the launcher's controls in a vector in the order they were added, and turns mouse and key
 * events into the number of the control they used. Lookups go by number and return the first
 * match. Focus and mouse capture are stored as control numbers, with 0 meaning none. Mouse
 * release, Space and Return all go through use, which toggles a check box, marks an option button
 * within its group, and reports the control's number.
 */
#include "launcher/controls.h"

#include <algorithm>

#include "platform/keys.h"

namespace zv {

Control& ControlPanel::add(int number, ControlKind kind, UiRect rect, std::string text)
{
    Control control;
    control.number = number;
    control.kind = kind;
    control.rect = rect;
    control.text = std::move(text);
    controls_.push_back(std::move(control));
    // The returned reference points into the vector and is valid only until the next add.
    return controls_.back();
}

void ControlPanel::add_button(int number, UiRect rect, std::string text)
{
    add(number, ControlKind::push_button, rect, std::move(text));
}

void ControlPanel::add_option_button(int number, UiRect rect, std::string text)
{
    // An option button joins the group of the control just before it when that is also an option
    // button; otherwise it opens a new group, numbered from 1. Example: two options, a check box,
    // then two options give groups 1, 1, 2, 2.
    const bool follows_option = !controls_.empty() && controls_.back().kind == ControlKind::option_button;
    const int group = follows_option ? controls_.back().group : next_group_++;
    add(number, ControlKind::option_button, rect, std::move(text)).group = group;
}

void ControlPanel::add_check_box(int number, UiRect rect, std::string text)
{
    add(number, ControlKind::check_box, rect, std::move(text));
}

void ControlPanel::add_text(int number, UiRect rect, std::string text)
{
    add(number, ControlKind::static_text, rect, std::move(text));
}

void ControlPanel::add_picture(int number, UiRect rect, UiImage picture)
{
    add(number, ControlKind::picture, rect, {}).picture = std::move(picture);
}

Control* ControlPanel::find(int number)
{
    auto it = std::find_if(controls_.begin(), controls_.end(), [number](const Control& c) { return c.number == number; });
    return it == controls_.end() ? nullptr : &*it;
}

int ControlPanel::control_at(int x, int y) const
{
    // Where rectangles overlap, the control added first wins.
    for (const Control& control : controls_)
        if (control.rect.contains(x, y))
            return control.number;
    return 0;
}

bool ControlPanel::marked(int number) const
{
    for (const Control& control : controls_)
        if (control.number == number)
            return control.marked;
    return false;
}

int ControlPanel::use(Control& control)
{
    if (control.kind == ControlKind::check_box) {
        control.marked = !control.marked;
    } else if (control.kind == ControlKind::option_button) {
        // Every button of the group is cleared, this one included, and then this one is marked.
        // Using an already marked button leaves it marked.
        for (Control& other : controls_)
            if (other.kind == ControlKind::option_button && other.group == control.group)
                other.marked = false;
        control.marked = true;
    }
    return control.number;
}

void ControlPanel::move_focus(bool backward)
{
    std::vector<int> order;
    for (const Control& control : controls_)
        if (control.takes_focus())
            order.push_back(control.number);
    if (order.empty())
        return;
    if (backward)
        std::reverse(order.begin(), order.end());
    auto at = std::find(order.begin(), order.end(), focused_);
    // With no focus, a focus not in the list, or focus on the last entry, focus wraps to the
    // first. Reversing first makes Shift+Tab walk the same way backwards: with A, B, C and focus
    // on A it moves to C.
    focused_ = (at == order.end() || at + 1 == order.end()) ? order.front() : *(at + 1);
}

int ControlPanel::mouse_down(int x, int y)
{
    Control* control = find(control_at(x, y));
    // Capture is cleared first, so a press on empty space or on a text or picture holds nothing. A
    // press never uses a control; it only focuses and captures.
    captured_ = 0;
    if (control == nullptr || !control->takes_focus())
        return 0;
    captured_ = control->number;
    focused_ = control->number;
    return 0;
}

// A press that slid off its control before the release does nothing.
int ControlPanel::mouse_up(int x, int y)
{
    const int held = captured_;
    // Capture ends on every release, whether or not a control is used.
    captured_ = 0;
    Control* control = find(held);
    if (control == nullptr || !control->rect.contains(x, y))
        return 0;
    return use(*control);
}

int ControlPanel::key_down(const UiEvent& event)
{
    if (event.key == key::tab) {
        move_focus(event.shift);
        return 0;
    }
    Control* control = find(focused_);
    if (control == nullptr)
        return 0;
    // Space uses any focused control; Return only uses a push button.
    if (event.key == key::space)
        return use(*control);
    const bool is_return = event.key == key::enter || event.key == key::numpad_enter;
    if (is_return && control->kind == ControlKind::push_button)
        return use(*control);
    return 0;
}

int ControlPanel::handle(const UiEvent& event)
{
    switch (event.type) {
    case UiEvent::Type::mouse_down:
        return mouse_down(event.x, event.y);
    case UiEvent::Type::mouse_up:
        return mouse_up(event.x, event.y);
    case UiEvent::Type::key_down:
        return key_down(event);
    // Any other event type uses nothing.
    default:
        return 0;
    }
}

}  // namespace zv
