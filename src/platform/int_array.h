#pragma once
// A zero-filled array with the indices 0 to its upper bound, as the game's arrays are
// declared. An index outside them is a fault in the game, caught in debug builds.
#include <cassert>
#include <vector>

namespace zv {

template <typename T>
class BoundedArray {
public:
    BoundedArray() = default;
    void array_alloc(int upper_bound) { items_.assign(static_cast<std::size_t>(upper_bound) + 1, T{}); }
    int upper_bound() const { return static_cast<int>(items_.size()) - 1; }
    bool allocated() const { return !items_.empty(); }

    T& operator[](int i)
    {
        assert(i >= 0 && i < static_cast<int>(items_.size()));
        return items_[static_cast<std::size_t>(i)];
    }
    const T& operator[](int i) const
    {
        assert(i >= 0 && i < static_cast<int>(items_.size()));
        return items_[static_cast<std::size_t>(i)];
    }

private:
    std::vector<T> items_;
};

using IntArray = BoundedArray<int>;

}  // namespace zv
