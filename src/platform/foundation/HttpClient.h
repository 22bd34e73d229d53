#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/foundation/Json.h"
#include "platform/foundation/Url.h"

namespace foundation {

struct HttpResponse {
  // Transport failure (connect, time-out, lost connection, body over the cap, TLS, a URL the
  // transport rule refuses): non-empty, status 0.
  std::string error;
  long status = 0;
  std::string contentType;  // MIME type only, lower case ("application/json")
  std::string body;
  // The body parsed as JSON off the main thread, when it is non-blank and parses.
  std::optional<Json> json;
  std::string jsonError;  // why a non-blank body did not parse
  bool timedOut = false;
};

// Form-encoded POST over libcurl. Requests run on worker threads; the completion is posted to the
// main run loop. Connect and idle time-outs, the overall deadline, the body caps and the hosts that
// may be reached over cleartext http come from Settings (see TransportPolicy). Each request goes
// out at most once, on a connection of its own: a connection lost before the answer is a failure,
// never a silent second send.
class HttpClient {
 public:
  using Completion = std::function<void(HttpResponse)>;
  // Runs on the worker thread once a body has arrived, in place of the JSON parse: it may set
  // `json` or `jsonError`, and hand anything else it makes to its owner on its own.
  using BodyDecoder = std::function<void(HttpResponse& response)>;
  // The most a body may hold before the transfer is cut off (from its Content-Length, or as it
  // streams in) and the request fails: Settings::httpAnswerCap for an ordinary answer,
  // Settings::httpBodyCap for a large one (every station at once).
  enum class BodyCap { Ordinary, Large };

  static HttpClient& shared();

  void post(const std::string& url, const FormFields& fields, Completion completion,
            BodyDecoder decoder = {}, BodyCap cap = BodyCap::Ordinary);

  // Waits for running requests to end. Their completions are dropped, released on the calling
  // thread. Called at exit.
  void shutdown();
  std::size_t inFlight() const;

  ~HttpClient();

 private:
  HttpClient();
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace foundation
