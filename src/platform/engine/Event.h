// Events are lists of subscribers, added and removed by the subscriber (keyed by an owner pointer).
#pragma once

#include <algorithm>
#include <functional>
#include <vector>

namespace sd {

template <class... Args>
class Event {
 public:
  using Fn = std::function<void(Args...)>;
  void Add(const void* owner, Fn fn) { subs_.push_back({owner, std::move(fn)}); }
  // Removes one subscription of `owner` (the latest), as removing a handler does.
  void Remove(const void* owner) {
    for (auto it = subs_.rbegin(); it != subs_.rend(); ++it)
      if (it->owner == owner) {
        subs_.erase(std::next(it).base());
        return;
      }
  }
  bool Has(const void* owner) const {
    return std::any_of(subs_.begin(), subs_.end(), [&](auto& s) { return s.owner == owner; });
  }
  size_t Count() const { return subs_.size(); }
  bool Empty() const { return subs_.empty(); }
  // Calls every subscriber in subscription order; a subscriber may remove itself while being called.
  void Invoke(Args... args) {
    auto copy = subs_;
    for (auto& s : copy) s.fn(args...);
  }

 private:
  struct Sub {
    const void* owner;
    Fn fn;
  };
  std::vector<Sub> subs_;
};

}  // namespace sd
