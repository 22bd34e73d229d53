#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace foundation {

struct Notification {
  std::string name;
  const void* sender = nullptr;
};

// Synchronous notifications. Observers are held weakly: an observer that has been destroyed is
// skipped and dropped.
class NotificationCenter {
 public:
  using Callback = std::function<void(const Notification&)>;

  static NotificationCenter& defaultCenter();

  void addObserver(const std::string& name, std::weak_ptr<void> observer, Callback callback,
                   const void* sender = nullptr);
  void removeObserver(const void* observer);
  void post(const std::string& name, const void* sender = nullptr);

  std::size_t observerCount(const std::string& name) const;
  void reset();

 private:
  struct Entry {
    std::string name;
    std::weak_ptr<void> observer;
    const void* observerKey;
    const void* sender;
    Callback callback;
  };
  std::vector<Entry> entries_;
};

}  // namespace foundation
