#pragma once

#include <type_traits>

#include <array>
#include <cstddef>
#include <string>

#include "data/Errors.h"

namespace ardo::state {

// A fixed array with indexes 0 to Upper. Every access checks the index and throws
// IndexError naming the array, so no index from data or arithmetic can reach outside it.
template <typename T, int Upper>
class BoundedArray {
    static_assert(Upper >= 0);

  public:
    using value_type = T;
    static constexpr int kUpper = Upper;
    static constexpr int kSize = Upper + 1;

    explicit BoundedArray(const char* name) : name_(name) {}

    T& operator[](long long i) {
        Check(i);
        return items_[static_cast<size_t>(i)];
    }
    const T& operator[](long long i) const {
        Check(i);
        return items_[static_cast<size_t>(i)];
    }

    void Clear() { items_.fill(T{}); }
    void ClearRange(int from, int to) {
        for (int i = from; i <= to; ++i)
            (*this)[i] = T{};
    }

    const char* Name() const { return name_; }
    auto begin() const { return items_.begin(); }
    auto end() const { return items_.end(); }

  private:
    void Check(long long i) const {
        if (i < 0 || i > Upper) {
            throw IndexError(std::string(name_) + "(" + std::to_string(i) + ")");
        }
    }

    const char* name_;
    std::array<T, kSize> items_{};
};

// Whether T is a BoundedArray: the code that walks every shared variable treats arrays
// entry by entry.
template <typename T>
struct IsBoundedArray : std::false_type {};
template <typename T, int Upper>
struct IsBoundedArray<BoundedArray<T, Upper>> : std::true_type {};

}  // namespace ardo::state
