#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace foundation {

struct Notification {
  std::string name;
  const void* sender = nullptr;
};

// Synchronous notifications. Observers are held weakly: an observer that has been destroyed is
// skipped and dropped. Observers are called in the order they were added; a callback may add or
// remove observers (one added during a post first hears the next post; one removed during a post
// is not called any more).
class NotificationCenter {
 public:
  using Callback = std::function<void(const Notification&)>;

  static NotificationCenter& defaultCenter();

  // With a `sender`, only posts from that sender are delivered.
  void addObserver(const std::string& name, std::weak_ptr<void> observer, Callback callback,
                   const void* sender = nullptr);
  // Removes every registration of `observer` (the address of the observed object).
  void removeObserver(const void* observer);
  void post(const std::string& name, const void* sender = nullptr);

  // Live observers of `name`.
  std::size_t observerCount(const std::string& name) const;
  void reset();

 private:
  struct Entry {
    std::uint64_t id;
    std::string name;
    std::weak_ptr<void> observer;
    const void* observerKey;
    const void* sender;
    Callback callback;
  };
  mutable std::mutex mutex_;
  std::vector<Entry> entries_;
  std::uint64_t nextId_ = 1;
};

}  // namespace foundation
