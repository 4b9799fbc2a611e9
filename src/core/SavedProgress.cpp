/*
 * Looks up stored keys in the key table, writes their first-start values to a store, and packs a
 * local date-time into one 64-bit integer and back. Encoding subtracts the offset from universal
 * time and decoding adds it, so the same local time returns only with the same offset.
 */
#include "core/SavedProgress.h"

#include <algorithm>
#include <charconv>

#include "engine/Store.h"

namespace trevalon {

static_assert(sizeof(int) == 4, "stored ints are 32-bit");

const SavedKey* findSavedKey(std::string_view name) {
  auto it =
      std::find_if(kSavedKeys.begin(), kSavedKeys.end(), [&](const SavedKey& k) { return k.name == name; });
  return it == kSavedKeys.end() ? nullptr : &*it;
}

std::optional<KeyType> keyType(std::string_view name) {
  const SavedKey* key = findSavedKey(name);
  return key ? std::optional(key->type) : std::nullopt;
}

void writeFirstStartValues(KeyValueStore& store, std::string_view nowTicksText) {
  // Keys marked None are skipped and keep what they hold; the others are set whatever the store
  // held.
  for (const SavedKey& key : kSavedKeys) {
    switch (key.firstStart) {
      case FirstStart::None:
        break;
      case FirstStart::Now:
        store.setString(key.name, nowTicksText);
        break;
      case FirstStart::Value:
        if (key.type == KeyType::Int)
          store.setInt(key.name, key.firstInt);
        else
          store.setString(key.name, key.firstText);
        break;
    }
  }
}

namespace {

constexpr uint64_t kKindShift = 62;
constexpr uint64_t kKindLocal = 2;
constexpr int64_t kTickBits = (int64_t{1} << kKindShift) - 1;
constexpr int64_t kTicksCeiling = int64_t{1} << kKindShift;
// Real offsets stay within ±14 h; the clamp only keeps the arithmetic in range.
constexpr int64_t kMaxOffsetSeconds = 86'400;

int64_t offsetTicks(int64_t utcOffsetSeconds) {
  return std::clamp(utcOffsetSeconds, -kMaxOffsetSeconds, kMaxOffsetSeconds) * kTicksPerSecond;
}

}  // namespace

int64_t encodeLocalDateTime(const LocalDateTime& dateTime, int64_t utcOffsetSeconds) {
  int64_t ticks = toTicks(dateTime) - offsetTicks(utcOffsetSeconds);
  // A universal time before year 1 (only possible on 0001-01-01 east of Greenwich) wraps into the
  // top of the tick field; decoding unwraps it.
  if (ticks < 0) ticks += kTicksCeiling;
  return static_cast<int64_t>(static_cast<uint64_t>(ticks) | (kKindLocal << kKindShift));
}

LocalDateTime decodeLocalDateTime(int64_t stored, int64_t utcOffsetSeconds) {
  // Shifted as unsigned: a local value has its top bit set and is negative, so a signed shift
  // would spread the sign into the kind.
  const uint64_t kind = static_cast<uint64_t>(stored) >> kKindShift;
  int64_t ticks = stored & kTickBits;
  if (kind >= kKindLocal) {
    // Undoes the wrap: 0001-01-01 00:00 at +3600 was stored as 2^62 - 36,000,000,000 ticks.
    // Calendar ticks end near 3.16e18, well below 2^62 (about 4.61e18), so later dates are not
    // caught.
    if (ticks > kTicksCeiling - kTicksPerDay) ticks -= kTicksCeiling;
    ticks += offsetTicks(utcOffsetSeconds);
  }
  return fromTicks(ticks);
}

std::optional<int64_t> parseStoredDateTime(std::string_view text) {
  int64_t value = 0;
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, value);
  // The end check refuses trailing characters, as in "12x"; empty or overflowing text already
  // gives an error code.
  if (ec != std::errc() || ptr != end) return std::nullopt;
  return value;
}

}  // namespace trevalon
