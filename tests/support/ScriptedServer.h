#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include "platform/foundation/Json.h"
#include "platform/foundation/Url.h"

namespace httplib {
class Server;
struct Response;
}  // namespace httplib

namespace testsupport {

using Headers = std::vector<std::pair<std::string, std::string>>;

// What the server sends back for one request.
struct Answer {
  int status = 200;
  std::string body;
  std::string contentType = "application/json";
  Headers headers;  // extra response headers
  // How the body goes out: at once by default; `bytesPerSecond` > 0 trickles it; `stallAfter`
  // sends that many bytes of it and then nothing more until the server stops.
  double bytesPerSecond = 0;
  std::optional<std::size_t> stallAfter;
  // The connection is dropped after the request was read, before any byte of an answer.
  bool dropConnection = false;
};

// One request as the server received it.
struct Request {
  std::string method;
  std::string path;      // as requested: "/bapp/userLoginAPP.ajax"
  std::string endpoint;  // below the base path: "/userLoginAPP.ajax"
  std::string body;      // raw, still encoded
  // Query and form-encoded body fields, decoded, in the order they were sent.
  foundation::FormFields fields;
  Headers headers;
  int remotePort = 0;  // the client's side of the connection it came on

  // The first value of a field; "" when it was not sent.
  std::string field(std::string_view name) const;
  bool hasField(std::string_view name) const;
  // Case-insensitive; "" when absent.
  std::string header(std::string_view name) const;
};

// A real HTTP server on 127.0.0.1 and a free port, scripted per endpoint. Endpoints are named by
// their path below the base path ("/userLoginAPP.ajax"); the full path ("/bapp/userLoginAPP.ajax")
// names the same endpoint. For each request the server uses, in order: a queued one-shot answer,
// the answer function, the sticky answer; an unscripted endpoint answers 404.
class ScriptedServer {
 public:
  static constexpr std::string_view kBasePath = "/bapp";
  using Responder = std::function<Answer(const Request&)>;

  ScriptedServer();
  ~ScriptedServer();  // stops
  ScriptedServer(const ScriptedServer&) = delete;
  ScriptedServer& operator=(const ScriptedServer&) = delete;

  // Returns once the server accepts connections. Stop releases every held request with 503 and
  // joins the server threads.
  void start();
  void stop();
  bool isRunning() const { return running_; }

  int port() const { return port_; }
  std::string baseUrl() const;                       // "http://127.0.0.1:PORT/bapp"
  std::string url(std::string_view endpoint) const;  // baseUrl() + endpoint

  // Sticky answers, used whenever nothing more specific is scripted.
  void answer(std::string_view endpoint, std::string body, int status = 200,
              std::string contentType = "application/json");
  void answer(std::string_view endpoint, Answer answer);
  void answerJson(std::string_view endpoint, const foundation::Json& body, int status = 200);
  // One-shot answers, used in the order given, before the sticky answer.
  void enqueue(std::string_view endpoint, Answer answer);
  void enqueue(std::string_view endpoint, std::string body, int status = 200,
               std::string contentType = "application/json");
  // Computes each answer (on a server thread).
  void answerWith(std::string_view endpoint, Responder responder);

  // Requests to a held endpoint wait (logged already) until release(), which lets every waiting
  // one go and stops holding; the answer is chosen when a request goes.
  void hold(std::string_view endpoint);
  void release(std::string_view endpoint);
  // Requests wait until the server stops.
  void neverAnswer(std::string_view endpoint);
  std::size_t waitingCount(std::string_view endpoint = "") const;

  // The request log, oldest first; all endpoints when `endpoint` is empty.
  std::vector<Request> requests(std::string_view endpoint = "") const;
  std::size_t requestCount(std::string_view endpoint = "") const;
  std::optional<Request> lastRequest(std::string_view endpoint = "") const;

  // Forgets every script and the log. Waiting requests then go with whatever is scripted (404).
  void clear();

 private:
  struct Script {
    std::optional<Answer> sticky;
    std::deque<Answer> queue;
    Responder responder;
    bool held = false;
    bool never = false;
    std::uint64_t releases = 0;
  };
  static std::string endpointOf(std::string_view path);
  Answer handle(Request request);
  void send(Answer answer, const Request& request, httplib::Response& response);
  // Waits up to `seconds` (forever when negative); false once the server is stopping.
  bool pause(double seconds);

  std::unique_ptr<httplib::Server> server_;
  std::thread thread_;
  int port_ = 0;
  int listener_ = -1;
  bool running_ = false;

  mutable std::mutex mutex_;
  std::condition_variable released_;
  bool stopping_ = false;
  std::map<std::string, Script, std::less<>> scripts_;
  std::vector<Request> log_;
  std::map<std::string, std::size_t, std::less<>> waiting_;
};

}  // namespace testsupport
