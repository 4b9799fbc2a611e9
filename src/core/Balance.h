#pragma once
// Coin and energy balances are stored as 32-bit integers. A sum beyond their range (a long-kept coin
// hoard collecting once more, an advert network reporting a huge reward) stops at the range's end
// instead of wrapping to a negative balance, which the next home start would reset to 0.

#include <algorithm>
#include <cstdint>
#include <limits>

namespace trevalon {

inline int addToBalance(int balance, int64_t amount) {
  constexpr int64_t kLowest = std::numeric_limits<int>::min();
  constexpr int64_t kHighest = std::numeric_limits<int>::max();
  return static_cast<int>(std::clamp(static_cast<int64_t>(balance) + amount, kLowest, kHighest));
}

}  // namespace trevalon
