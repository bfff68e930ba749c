#pragma once
// The offer to send a new high score to the online score list.
#include <string>

#include "game/web_site.h"
#include "platform/runtime.h"

namespace zv {

struct Game;

struct OnlineState {
    // The score server. Tests point it at a listener of their own.
    std::string score_host{web_host};
    int submit_choice = 0;  // 0 Yes, 1 Nope; the next question starts on the last answer
    int blink_counter = 0;  // the bracket counter, 0..30
    std::string yes_left, yes_right, nope_left, nope_right;  // kept between questions
    std::string submit_url;
    int score_connection = 0;
};

constexpr int score_server_port = 80;

// The question page and, when the player agrees, the address page and the score sent.
void online_submit(Game& g);

// The request line with its line end. Only the characters the entry pages can type pass
// through unchanged (a blank becomes "+"); anything else is percent-encoded, so no text can
// end the line early or add a header.
std::string score_request_line(const std::string& host, const std::string& name, int score,
                               const std::string& url);
std::string encode_request_field(const std::string& text);

}  // namespace zv
