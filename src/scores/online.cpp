/*
 * Runs the after-game offer to send a score online: a wavy-text question page with Yes and Nope
 * between closing brackets, then, on Yes, the address entry page, a one-frame sending notice and
 * one GET request to the score server. The choice, the bracket strings and the blink counter live
 * in the game's OnlineState, so a later question starts on the last answer and brackets. The
 * request is built by score_request_line from the table's submit name and score and the online
 * submit_url, each text field passed through encode_request_field.
 */
#include "scores/online.h"

#include "game/pages.h"
#include "game/text.h"
#include "program/game.h"
#include "scores/entry.h"

namespace zv {

namespace {

constexpr int choice_yes = 0;
constexpr int choice_nope = 1;
constexpr int bracket_period = 31;
constexpr int question_y = 250;
constexpr int yes_y = 300;
constexpr int nope_y = 350;
constexpr int connect_note_y = 420;
constexpr int notice_y = 330;
constexpr int wait_after_send_ms = 1000;

// Eight blanks, the width of every bracket string, so the unchosen word keeps the same place as
// the chosen one.
const std::string unchosen(8, ' ');

// Puts the given brackets around whichever word submit_choice picks and blanks around the other.
void brackets_step(OnlineState& o, const char* left, const char* right)
{
    const bool yes = o.submit_choice == choice_yes;
    o.yes_left = yes ? left : unchosen;
    o.yes_right = yes ? right : unchosen;
    o.nope_left = yes ? unchosen : left;
    o.nope_right = yes ? unchosen : right;
}

// The brackets close in around the chosen word in three steps; a new choice shows only at
// the next step.
void advance_brackets(OnlineState& o)
{
    // The counter wraps after 30; poses change at 0, 11 and 21, so they last 11, 10 and 10 draws.
    // ask_question resets it to 0, so the first draw makes it 1 and the first change comes at 11;
    // until then the strings of the last question show, empty on the first.
    if (++o.blink_counter == bracket_period)
        o.blink_counter = 0;
    if (o.blink_counter == 0)
        brackets_step(o, "    (   ", "   )    ");
    else if (o.blink_counter == 11)
        brackets_step(o, "     (  ", "  )     ");
    else if (o.blink_counter == 21)
        brackets_step(o, "      ( ", " )      ");
}

void draw_question(Game& g)
{
    OnlineState& o = g.online;
    const PageState& p = g.page;
    const auto draw = [&](int x, int y, const std::string& line) {
        draw_wavy_text(g, x, y, line, p.text_phase, p.text_amp, p.text_step);
    };
    draw(0, question_y, "Send your Score to online scorelist ?");
    advance_brackets(o);
    const std::string yes = o.yes_left + "Yes" + o.yes_right;
    const std::string nope = o.nope_left + "Nope" + o.nope_right;
    draw(line_x(static_cast<int>(yes.size()) + 4), yes_y, yes);
    draw(line_x(static_cast<int>(nope.size()) + 4), nope_y, nope);
    draw(0, connect_note_y, " You need connected to the Internet !");
}

// Up and Down choose only once every key was up; Up wins when both are down.
void question_keys(Game& g)
{
    const bool free = g.page.any_key_lock == 0;
    if (free && g.rt.key_down(key::down))
        g.online.submit_choice = choice_nope;
    if (free && g.rt.key_down(key::up))
        g.online.submit_choice = choice_yes;
    if (page_keys_released(g) && g.rt.key_down(key::enter))
        g.page.screen_done = 1;
}

// No key but Enter, through question_keys, sets screen_done; the page plays no end sample and
// takes no screenshots.
void ask_question(Game& g)
{
    g.online.blink_counter = 0;
    PageSettings settings;
    settings.start_speed = 5;
    settings.start_step = 30;
    settings.any_key_ends = false;
    settings.end_sample = false;
    settings.screenshots = false;
    run_page(g, settings, PageHooks{{}, draw_question, question_keys});
}

// Drawn once outside run_page: black fill, stars, sprite 0 at 117,130 and the centred notice,
// presented before the blocking send.
void show_sending_notice(Game& g)
{
    const std::string notice = "Wait a Moment, just sending Score";
    g.rt.fill_back_buffer(0, 0, 0);
    draw_starfield(g);
    g.rt.draw_sprite_keyed(117, 130, 0);
    draw_wavy_text(g, centred_x(static_cast<int>(notice.size())), notice_y, notice, 0, 0, 0);
    g.rt.present_frame();
}

// No reply is read: the outcome is neither shown nor stored.
void send_score(Game& g)
{
    OnlineState& o = g.online;
    o.score_connection = g.rt.net_connect(o.score_host, score_server_port);
    // A zero handle from net_connect counts as no connection and nothing is sent; the one-second
    // wait runs either way.
    if (o.score_connection != 0) {
        const HighScoreTable& t = g.highscores;
        g.rt.net_send_text(o.score_connection,
                           score_request_line(o.score_host, t.submit_name, t.submit_score, o.submit_url));
        // The request line already ends in CR LF; this second one sends the blank line that closes
        // the request's header part.
        g.rt.net_send_text(o.score_connection, "\r\n");
        g.rt.net_close(o.score_connection);
    }
    g.rt.sleep_ms(wait_after_send_ms);
}

// ASCII letters, digits and . / - : only; '+', '%', '&' and '=' are among what
// encode_request_field escapes.
bool passes_unchanged(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')
        || c == '.' || c == '/' || c == '-' || c == ':';
}

}  // namespace

// For example "a b&" becomes "a+b%26", and a byte 0xE9 becomes "%E9".
std::string encode_request_field(const std::string& text)
{
    static const char hex[] = "0123456789ABCDEF";
    std::string out;
    for (const char c : text) {
        if (c == ' ') {
            out += '+';
        } else if (passes_unchanged(c)) {
            out += c;
        } else {
            // The unsigned cast keeps bytes above 127 from going negative, so both indexes into
            // hex stay within 0..15.
            const auto byte = static_cast<unsigned char>(c);
            out += '%';
            out += hex[byte >> 4];
            out += hex[byte & 0x0F];
        }
    }
    return out;
}

std::string score_request_line(const std::string& host, const std::string& name, int score,
                               const std::string& url)
{
    return "GET http://" + host + "/zv/oscore.php3?name=" + encode_request_field(name)
         + "&score=" + std::to_string(score) + "&url=" + encode_request_field(url) + "\r\n";
}

// Nope returns at once; the send reads the name and score already held in the table's submit
// fields.
void online_submit(Game& g)
{
    ask_question(g);
    if (g.online.submit_choice == choice_nope)
        return;
    url_entry(g);
    show_sending_notice(g);
    send_score(g);
}

}  // namespace zv
