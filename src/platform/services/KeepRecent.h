// Recorders (log capture, sounds, ad calls, analytics events) keep the most recent entries only, so a long
// run holds flat memory. Past the limit and an eighth the oldest eighth goes in one batch: each push stays
// cheap (about eight moves) and a full recorder holds little more than its limit.
#pragma once

#include <cstddef>
#include <iterator>

namespace sd {

template <class Seq>
void KeepRecent(Seq& entries, std::size_t limit, std::size_t& dropped) {
  if (entries.size() < limit + limit / 8 + 1) return;
  const std::size_t n = entries.size() - limit;
  auto first = entries.begin();
  entries.erase(first, std::next(first, static_cast<std::ptrdiff_t>(n)));
  dropped += n;
}

}  // namespace sd
