#pragma once

#include <atomic>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "AccountApi.h"
#include "ChargingApi.h"
#include "PaymentApi.h"
#include "ServiceState.h"
#include "StationApi.h"
#include "Store.h"
#include "platform/foundation/Settings.h"

namespace httplib {
class Server;
struct Request;
struct Response;
}  // namespace httplib

namespace velmorta::standin {

// The stand-in for the charging service's server: form-encoded POSTs to "/bapp/<path>" on
// 127.0.0.1, JSON answers in the app's envelope, state in memory seeded from a sample folder.
class Service {
 public:
  struct Options {
    std::filesystem::path dataFolder;
    CodeMode codeMode = CodeMode::Demo;
    Clock clock = systemClock();
    // Service log lines (requests, voice codes), called from the worker threads; none when
    // empty.
    Log log;
    // Made-up stations served besides the sample ones (a country's worth for the map).
    std::size_t generatedStations = 0;
    // The key the payment providers sign their confirmations with; by default the one the app's
    // stand-in payment apps sign with (its setting paymentProviderKey).
    std::string providerKey = foundation::Settings().paymentProviderKey;
  };

  // Nothing when the sample folder cannot be read; `error` says why.
  static std::unique_ptr<Service> create(Options options, std::string& error);
  ~Service();

  Service(const Service&) = delete;
  Service& operator=(const Service&) = delete;

  // Starts answering on 127.0.0.1:`port` (0: a free port) on a thread of its own and returns the
  // port, or -1 when it cannot bind.
  int start(int port);
  void stop();

  // Carries out the next request to `path` ("/stopChargingAPP.ajax") and then breaks the
  // connection instead of answering, as a network that loses the answer would (road tests).
  void loseNextAnswer(const std::string& path);

 private:
  Service(Options options, Store store);

  void handle(const httplib::Request& request, httplib::Response& response);
  void writeLog(const std::string& line) const;

  Options options_;
  Store store_;
  ServiceState state_;
  AccountApi accounts_;
  ChargingApi charging_;
  PaymentApi payments_;
  StationApi stations_;
  std::map<std::string, Route> routes_;
  std::mutex mutex_;
  std::string loseAnswerTo_;  // guarded by mutex_
  std::unique_ptr<httplib::Server> server_;
  std::thread thread_;
  std::atomic<bool> loopEnded_ = false;
  int listenSocket_ = -1;
};

}  // namespace velmorta::standin
