#include "platform/foundation/NotificationCenter.h"

#include <algorithm>
#include <utility>

#include "platform/foundation/ProcessState.h"

namespace foundation {

NotificationCenter& NotificationCenter::defaultCenter() {
  static NotificationCenter* center = new NotificationCenter();
  return *center;
}

const ProcessState::Registrar registrar(ProcessState::Stage::Values,
                                        [] { NotificationCenter::defaultCenter().reset(); });

void NotificationCenter::addObserver(const std::string& name, std::weak_ptr<void> observer,
                                     Callback callback, const void* sender) {
  const void* key = observer.lock().get();
  if (!key || !callback) return;
  std::lock_guard lock(mutex_);
  entries_.push_back(Entry{nextId_++, name, std::move(observer), key, sender, std::move(callback)});
}

void NotificationCenter::removeObserver(const void* observer) {
  std::vector<Entry> removed;  // destroyed after the lock is released
  std::lock_guard lock(mutex_);
  auto end = std::stable_partition(entries_.begin(), entries_.end(), [observer](const Entry& e) {
    return e.observerKey != observer;
  });
  std::move(end, entries_.end(), std::back_inserter(removed));
  entries_.erase(end, entries_.end());
}

void NotificationCenter::post(const std::string& name, const void* sender) {
  struct Delivery {
    std::uint64_t id;
    std::weak_ptr<void> observer;
    Callback callback;
  };
  std::vector<Delivery> deliveries;
  std::vector<Entry> dead;  // destroyed after the lock is released
  {
    std::lock_guard lock(mutex_);
    auto end = std::stable_partition(entries_.begin(), entries_.end(),
                                     [](const Entry& e) { return !e.observer.expired(); });
    std::move(end, entries_.end(), std::back_inserter(dead));
    entries_.erase(end, entries_.end());
    for (const Entry& e : entries_) {
      if (e.name != name || (e.sender && e.sender != sender)) continue;
      deliveries.push_back(Delivery{e.id, e.observer, e.callback});
    }
  }
  const Notification notification{name, sender};
  for (Delivery& delivery : deliveries) {
    {
      // An earlier callback may have removed this registration.
      std::lock_guard lock(mutex_);
      if (std::none_of(entries_.begin(), entries_.end(),
                       [&](const Entry& e) { return e.id == delivery.id; })) {
        continue;
      }
    }
    // Held for the call, so the observer cannot vanish while it is being told.
    std::shared_ptr<void> alive = delivery.observer.lock();
    if (!alive) continue;
    delivery.callback(notification);
  }
}

std::size_t NotificationCenter::observerCount(const std::string& name) const {
  std::lock_guard lock(mutex_);
  return static_cast<std::size_t>(
      std::count_if(entries_.begin(), entries_.end(),
                    [&](const Entry& e) { return e.name == name && !e.observer.expired(); }));
}

void NotificationCenter::reset() {
  std::vector<Entry> removed;
  std::lock_guard lock(mutex_);
  removed.swap(entries_);
}

}  // namespace foundation
