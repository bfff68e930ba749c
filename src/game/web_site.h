#pragma once
#include <string_view>

namespace zv {

// The host of the game's web site and online score list. The name is reserved for examples,
// so it reaches no one.
constexpr std::string_view web_host = "zentrova.example";

}  // namespace zv
