// Picture indexes that come from the save file (PlayerIndex, OpponentIndex) may have been edited by hand:
// every screen reads its picture tables through this, so an index outside the table shows the first picture.
#pragma once

#include <cstddef>
#include <cstdint>

namespace sd {

// `index` when 0 <= index < count, else 0 (also 0 when the table is empty: check count before reading).
constexpr size_t SafePictureIndex(int64_t index, size_t count) {
  return (index >= 0 && static_cast<uint64_t>(index) < count) ? static_cast<size_t>(index) : 0;
}

// The element at a save-file index, or nullptr when the table is empty.
template <class Table>
auto SafePicture(const Table& table, int64_t index) -> decltype(&table[0]) {
  if (table.empty()) return nullptr;
  return &table[SafePictureIndex(index, table.size())];
}

}  // namespace sd
