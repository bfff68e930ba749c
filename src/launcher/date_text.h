#pragma once
#include <cstdint>
#include <string>

namespace zv {

// Puts the calendar fields of `seconds` (since 1970, taken as UTC: no time-zone shift) into
// `mask` at %yyyy, %yy, %mm, %dd, %hh, %ii and %ss; every field but the four-digit year is two
// digits with a leading zero. Anything else in the mask stays as it is.
std::string date_to_text(const std::string& mask, std::int64_t seconds);

}  // namespace zv
