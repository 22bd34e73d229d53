#pragma once

#include <functional>
#include <string>

#include "ServiceClock.h"
#include "Store.h"

namespace velmorta::standin {

using Log = std::function<void(const std::string&)>;

// What every group of routes shares. The service holds its one lock while a route runs, so the
// routes use the store without locking of their own.
struct ServiceState {
  Store& store;
  Clock clock;
  Log log;
};

}  // namespace velmorta::standin
