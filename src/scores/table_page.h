#pragma once
#include <string>

namespace zv {

// One row of the table page: place (4 columns), name with its dot leader (20), a gap (2),
// score with trailing blanks (13; a score of one or two digits leaves it 11 or 12 wide).
std::string highscore_row(int place, const std::string& name, int score);

}  // namespace zv
