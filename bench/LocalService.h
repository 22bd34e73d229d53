#pragma once

#include <cstddef>
#include <memory>
#include <string>

namespace velmorta::standin {
class Service;
}

namespace bench {

// The stand-in service in this process, with its sample data and `generated` made-up stations,
// answering on a free port; a fresh data folder; and the settings in force pointing the app at
// both (no launch pause). Stops the service and removes the folder when it goes.
class LocalService {
 public:
  explicit LocalService(std::size_t generated);
  ~LocalService();
  LocalService(const LocalService&) = delete;
  LocalService& operator=(const LocalService&) = delete;

  std::size_t generated() const { return generated_; }
  const std::string& baseUrl() const { return baseUrl_; }

 private:
  std::size_t generated_;
  std::string dataDir_;
  std::string baseUrl_;
  std::unique_ptr<velmorta::standin::Service> service_;
};

}  // namespace bench
