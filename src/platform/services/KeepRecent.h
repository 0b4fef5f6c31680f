// Recorders (log capture, sounds, ad calls, analytics events) keep the most recent entries only, so a long
// run holds flat memory. Past twice the limit the oldest go in one batch, which keeps each push cheap.
#pragma once

#include <cstddef>
#include <iterator>

namespace sd {

template <class Seq>
void KeepRecent(Seq& entries, std::size_t limit, std::size_t& dropped) {
  if (entries.size() < 2 * limit) return;
  const std::size_t n = entries.size() - limit;
  auto first = entries.begin();
  entries.erase(first, std::next(first, static_cast<std::ptrdiff_t>(n)));
  dropped += n;
}

}  // namespace sd
