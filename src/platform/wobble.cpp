#include <cmath>

#include "platform/runtime.h"

namespace zv {

// std::nearbyint follows the current rounding mode, which this program never changes from
// round-to-nearest-even.
int sine_wobble(int phase, int factor, int amplitude)
{
    const double offset = std::sin(static_cast<double>(phase) * factor / 180.0) * amplitude;
    return static_cast<int>(std::nearbyint(offset));
}

}  // namespace zv
