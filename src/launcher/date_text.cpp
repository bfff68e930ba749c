/*
 * Turns seconds since 1970 into calendar fields with no time-zone shift and writes them into a
 * text mask. calendar_fields splits the seconds into whole days and seconds of the day, and maps
 * the days onto years that begin in March. date_to_text formats all seven fields once through
 * digits, then walks the mask, replacing each field name it meets.
 */
#include "launcher/date_text.h"

#include <array>
#include <cstdio>
#include <string_view>

namespace zv {

namespace {

struct CalendarFields {
    std::int64_t year;
    int month, day, hour, minute, second;
};

// Rounds towards minus infinity, unlike /: floor_div(-1, 86400) is 0 - 1 = -1, so the second
// before 1970 is day -1 at 86399 seconds, 23:59:59.
std::int64_t floor_div(std::int64_t a, std::int64_t b) { return a / b - (a % b != 0 && (a < 0) != (b < 0)); }

// Days since 1970-01-01 to a proleptic Gregorian date, by whole 400-year eras.
CalendarFields calendar_fields(std::int64_t seconds)
{
    const std::int64_t days = floor_div(seconds, 86400);
    const std::int64_t in_day = seconds - days * 86400;
    // Day 0 becomes 0000-03-01, which puts the leap day last in a shifted year; seconds 0 give z
    // 719468, era 4, day_of_era 135080, year_of_era 369, day_of_year 306, month 1, day 1, year
    // 1970.
    const std::int64_t z = days + 719468;
    const std::int64_t era = floor_div(z, 146097);
    const std::int64_t day_of_era = z - era * 146097;
    const std::int64_t year_of_era = (day_of_era - day_of_era / 1460 + day_of_era / 36524 - day_of_era / 146096) / 365;
    const std::int64_t day_of_year = day_of_era - (365 * year_of_era + year_of_era / 4 - year_of_era / 100);
    const std::int64_t shifted_month = (5 * day_of_year + 2) / 153;  // March is 0
    const int day = static_cast<int>(day_of_year - (153 * shifted_month + 2) / 5 + 1);
    const int month = static_cast<int>(shifted_month < 10 ? shifted_month + 3 : shifted_month - 9);
    const std::int64_t year = year_of_era + era * 400 + (month <= 2 ? 1 : 0);
    return {year, month, day, static_cast<int>(in_day / 3600), static_cast<int>(in_day / 60 % 60),
            static_cast<int>(in_day % 60)};
}

std::string digits(std::int64_t value, int width)
{
    std::array<char, 32> buffer{};
    std::snprintf(buffer.data(), buffer.size(), "%0*lld", width, static_cast<long long>(value));
    return buffer.data();
}

}  // namespace

std::string date_to_text(const std::string& mask, std::int64_t seconds)
{
    const CalendarFields f = calendar_fields(seconds);
    // Longer names first, so %yyyy is never read as %yy followed by "yy".
    const std::array<std::pair<std::string_view, std::string>, 7> fields{{
        {"%yyyy", digits(f.year, 4)},
        {"%yy", digits(((f.year % 100) + 100) % 100, 2)},
        {"%mm", digits(f.month, 2)},
        {"%dd", digits(f.day, 2)},
        {"%hh", digits(f.hour, 2)},
        {"%ii", digits(f.minute, 2)},
        {"%ss", digits(f.second, 2)},
    }};
    std::string out;
    std::string_view rest = mask;
    while (!rest.empty()) {
        bool replaced = false;
        for (const auto& [name, value] : fields) {
            // Text that matches no field name, a lone % included, is copied one character at a
            // time.
            if (rest.starts_with(name)) {
                out += value;
                rest.remove_prefix(name.size());
                replaced = true;
                break;
            }
        }
        if (!replaced) {
            out += rest.front();
            rest.remove_prefix(1);
        }
    }
    return out;
}

}  // namespace zv
