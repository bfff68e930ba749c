#pragma once
#include <string>
#include <string_view>

namespace zv {

// The host of the game's web site and online score list. The name is reserved for examples,
// so it reaches no one.
constexpr std::string_view web_host = "zentrova.example";

// The score list's web page: opened by the title's quit entry and the launcher.
inline std::string score_list_web_page()
{
    return "Http://" + std::string(web_host) + "/zv";
}

}  // namespace zv
