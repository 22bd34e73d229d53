/*
 * Runs a loopback HTTP server whose answers a test scripts per endpoint. One route takes every
 * method and path; it records a Request with its query fields, form-encoded body fields and
 * headers, then handle() picks the answer: queued one-shot answers first, then a responder, then a
 * sticky answer, else 404. An endpoint can be held until release() or left unanswered; waiting
 * handlers block on a condition variable that stop(), release() and clear() wake. send() can
 * throttle or stall the body, or reset the connection. One mutex guards scripts, the log and the
 * waiting counts.
 */
#include "support/ScriptedServer.h"

#include <dirent.h>
#include <httplib.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <csignal>
#include <cstdlib>

namespace testsupport {

namespace {

// Debian's cpp-httplib is built with a listen backlog of 5 and a small pool; bursts of requests
// from several screens then stall for seconds, so the server widens both.
constexpr int kListenBacklog = 64;
// Each request, including one held in handle(), occupies a pool thread. At most this many requests
// are handled at once; any more wait for a free thread.
constexpr std::size_t kServerThreads = 32;

bool equalsIgnoringCase(std::string_view a, std::string_view b) {
  // The size check comes first so that the three-iterator std::equal stays in range. The cast to
  // unsigned char avoids undefined behaviour in tolower for negative chars.
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) ==
                  std::tolower(static_cast<unsigned char>(y));
         });
}

Answer notFound() {
  return Answer{404, "", "text/plain", {}};
}

// The server's socket of the connection from 127.0.0.1:`remotePort` to `localPort`, or -1. The
// HTTP library does not hand out its sockets, so the process's descriptors are searched.
int connectionSocket(int localPort, int remotePort) {
  // This relies on Linux's /proc. The "." and ".." entries parse to 0, and any descriptor that is
  // not a connected IPv4 socket fails the checks below and is skipped.
  DIR* dir = ::opendir("/proc/self/fd");
  if (!dir) return -1;
  int found = -1;
  while (dirent* entry = ::readdir(dir)) {
    const int fd = std::atoi(entry->d_name);
    sockaddr_in local{}, peer{};
    socklen_t localSize = sizeof local, peerSize = sizeof peer;
    // A listening socket has no peer, so getpeername fails and it is skipped; only accepted
    // connections can match.
    if (::getsockname(fd, reinterpret_cast<sockaddr*>(&local), &localSize) != 0 ||
        ::getpeername(fd, reinterpret_cast<sockaddr*>(&peer), &peerSize) != 0 ||
        local.sin_family != AF_INET || peer.sin_family != AF_INET) {
      continue;
    }
    if (ntohs(local.sin_port) == localPort && ntohs(peer.sin_port) == remotePort) {
      found = fd;
      break;
    }
  }
  ::closedir(dir);
  return found;
}

}  // namespace

// The first field with that name wins. A missing field and an empty one both give "", and hasField
// tells them apart.
std::string Request::field(std::string_view name) const {
  for (const auto& [key, value] : fields) {
    if (key == name) return value;
  }
  return "";
}

bool Request::hasField(std::string_view name) const {
  return std::any_of(fields.begin(), fields.end(), [&](const auto& f) { return f.first == name; });
}

// Header names are matched case-insensitively, as HTTP defines them.
std::string Request::header(std::string_view name) const {
  for (const auto& [key, value] : headers) {
    if (equalsIgnoringCase(key, name)) return value;
  }
  return "";
}

ScriptedServer::ScriptedServer() = default;

ScriptedServer::~ScriptedServer() {
  stop();
}

void ScriptedServer::start() {
  // Calling start() while the server is running does nothing. After stop(), stopping_ is reset
  // here so the server can start again.
  if (running_) return;
  {
    std::lock_guard lock(mutex_);
    stopping_ = false;
  }
  // A client that drops a connection must not end the test process.
  std::signal(SIGPIPE, SIG_IGN);
  server_ = std::make_unique<httplib::Server>();
  auto& server = *server_;
  listener_ = -1;
  // The socket this callback receives is recorded as the listener; the check after binding refuses
  // to run without one.
  server.set_socket_options([this](socket_t sock) {
    int yes = 1;
    setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    listener_ = sock;
  });
  server.set_tcp_nodelay(true);  // accepted sockets inherit it from the listener
  server.set_keep_alive_max_count(100000);
  // Replaces the library's task queue with a pool of kServerThreads workers.
  server.new_task_queue = [] { return new httplib::ThreadPool(kServerThreads); };

  auto route = [this](const httplib::Request& req, httplib::Response& res) {
    Request request;
    request.method = req.method;
    request.path = req.path;
    request.endpoint = endpointOf(req.path);
    request.body = req.body;
    request.remotePort = req.remote_port;
    // Query fields go in first and body fields are appended, so field() returns the query's value
    // when both carry the same name.
    if (auto question = req.target.find('?'); question != std::string::npos) {
      request.fields = foundation::formDecode(std::string_view(req.target).substr(question + 1));
    }
    for (const auto& [key, value] : req.headers) request.headers.emplace_back(key, value);
    // A prefix match, so a content type with a charset parameter is decoded too.
    if (request.header("Content-Type").starts_with("application/x-www-form-urlencoded")) {
      auto body = foundation::formDecode(req.body);
      request.fields.insert(request.fields.end(), body.begin(), body.end());
    }
    Answer answer = handle(request);
    send(std::move(answer), request, res);
  };
  server.Get(".*", route);
  server.Post(".*", route);
  server.Put(".*", route);
  server.Delete(".*", route);
  server.Patch(".*", route);

  // On failure, port_ is 0 and running_ stays false, so baseUrl() points at port 0.
  port_ = server.bind_to_any_port("127.0.0.1");
  if (port_ <= 0 || listener_ < 0) {
    server_.reset();
    port_ = 0;
    return;
  }
  // Widens the backlog of the socket that is already listening.
  ::listen(listener_, kListenBacklog);
  thread_ = std::thread([&server] { server.listen_after_bind(); });
  // stop() is a no-op on a server that has not entered its accept loop yet, so wait for it.
  while (!server.is_running()) std::this_thread::yield();
  running_ = true;
}

void ScriptedServer::stop() {
  if (!server_) return;
  {
    std::lock_guard lock(mutex_);
    // stopping_ is set under the lock before the notify so that no waiter can miss it. Held
    // handlers then answer 503 and paused bodies end, and only after that can the server's threads
    // be joined.
    stopping_ = true;
  }
  released_.notify_all();
  server_->stop();
  if (thread_.joinable()) thread_.join();
  server_.reset();
  running_ = false;
}

std::string ScriptedServer::baseUrl() const {
  return "http://127.0.0.1:" + std::to_string(port_) + std::string(kBasePath);
}

std::string ScriptedServer::url(std::string_view endpoint) const {
  return "http://127.0.0.1:" + std::to_string(port_) + std::string(kBasePath) +
         endpointOf(endpoint);
}

void ScriptedServer::answer(std::string_view endpoint, std::string body, int status,
                            std::string contentType) {
  answer(endpoint, Answer{status, std::move(body), std::move(contentType), {}});
}

void ScriptedServer::answer(std::string_view endpoint, Answer answer) {
  std::lock_guard lock(mutex_);
  // Replaces any earlier sticky answer. It is used for every request once the queue is empty and
  // no responder is set.
  scripts_[endpointOf(endpoint)].sticky = std::move(answer);
}

void ScriptedServer::answerJson(std::string_view endpoint, const foundation::Json& body,
                                int status) {
  answer(endpoint, body.dump(), status);
}

void ScriptedServer::enqueue(std::string_view endpoint, Answer answer) {
  std::lock_guard lock(mutex_);
  // Queued answers are used once each, in the order they were added, before any responder or
  // sticky answer.
  scripts_[endpointOf(endpoint)].queue.push_back(std::move(answer));
}

void ScriptedServer::enqueue(std::string_view endpoint, std::string body, int status,
                             std::string contentType) {
  enqueue(endpoint, Answer{status, std::move(body), std::move(contentType), {}});
}

void ScriptedServer::answerWith(std::string_view endpoint, Responder responder) {
  std::lock_guard lock(mutex_);
  scripts_[endpointOf(endpoint)].responder = std::move(responder);
}

void ScriptedServer::hold(std::string_view endpoint) {
  std::lock_guard lock(mutex_);
  // A request that arrives while the endpoint is held waits until a release() that comes after its
  // arrival.
  scripts_[endpointOf(endpoint)].held = true;
}

void ScriptedServer::release(std::string_view endpoint) {
  {
    std::lock_guard lock(mutex_);
    Script& script = scripts_[endpointOf(endpoint)];
    script.held = false;
    // Waiters compare this counter with its value at their arrival, so one release frees every
    // request already waiting, even if hold() is called again at once. Requests that arrive after
    // the new hold wait for the next release.
    ++script.releases;
  }
  released_.notify_all();
}

void ScriptedServer::neverAnswer(std::string_view endpoint) {
  std::lock_guard lock(mutex_);
  // Never answered until stop() or clear(), because release() does not reset this flag.
  scripts_[endpointOf(endpoint)].never = true;
}

std::size_t ScriptedServer::waitingCount(std::string_view endpoint) const {
  std::lock_guard lock(mutex_);
  // An empty endpoint sums the waiting counts across all endpoints.
  if (endpoint.empty()) {
    std::size_t total = 0;
    for (const auto& [key, count] : waiting_) total += count;
    return total;
  }
  auto it = waiting_.find(endpointOf(endpoint));
  return it == waiting_.end() ? 0 : it->second;
}

std::vector<Request> ScriptedServer::requests(std::string_view endpoint) const {
  std::lock_guard lock(mutex_);
  // An empty endpoint gives the whole log in arrival order.
  if (endpoint.empty()) return log_;
  std::string key = endpointOf(endpoint);
  std::vector<Request> matching;
  for (const auto& request : log_) {
    if (request.endpoint == key) matching.push_back(request);
  }
  return matching;
}

std::size_t ScriptedServer::requestCount(std::string_view endpoint) const {
  std::lock_guard lock(mutex_);
  if (endpoint.empty()) return log_.size();
  std::string key = endpointOf(endpoint);
  return static_cast<std::size_t>(
      std::count_if(log_.begin(), log_.end(), [&](const Request& r) { return r.endpoint == key; }));
}

std::optional<Request> ScriptedServer::lastRequest(std::string_view endpoint) const {
  std::lock_guard lock(mutex_);
  // An empty endpoint gives the most recent request to any endpoint.
  std::string key = endpoint.empty() ? std::string() : endpointOf(endpoint);
  for (auto it = log_.rbegin(); it != log_.rend(); ++it) {
    if (key.empty() || it->endpoint == key) return *it;
  }
  return std::nullopt;
}

void ScriptedServer::clear() {
  {
    std::lock_guard lock(mutex_);
    // Only scripts and the log are dropped. Woken handlers find no script and answer 404.
    scripts_.clear();
    log_.clear();
  }
  released_.notify_all();
}

// Adds a leading slash and strips kBasePath only when it is followed by '/' or ends the path. For
// example, "users" becomes "/users", and kBasePath alone becomes "/".
std::string ScriptedServer::endpointOf(std::string_view path) {
  std::string full;
  if (!path.starts_with('/')) full.push_back('/');
  full.append(path);
  std::string_view view = full;
  if (view.starts_with(kBasePath) &&
      (view.size() == kBasePath.size() || view[kBasePath.size()] == '/')) {
    view.remove_prefix(kBasePath.size());
    return view.empty() ? "/" : std::string(view);
  }
  return full;
}

void ScriptedServer::send(Answer answer, const Request& request, httplib::Response& res) {
  if (answer.dropConnection) {
    // The socket is found by its ports because the library hides it. Either way, nothing is set on
    // `res`.
    if (int fd = connectionSocket(port_, request.remotePort); fd >= 0) {
      // Reset rather than closed in order, as a connection lost on the way would be.
      linger reset{1, 0};
      setsockopt(fd, SOL_SOCKET, SO_LINGER, &reset, sizeof reset);
      ::shutdown(fd, SHUT_RDWR);
    }
    return;
  }
  res.status = answer.status;
  for (const auto& [key, value] : answer.headers) res.set_header(key, value);
  // Without throttling or a stall, the whole body is sent at once.
  if (answer.bytesPerSecond <= 0 && !answer.stallAfter) {
    res.set_content(answer.body, answer.contentType);
    return;
  }
  const std::size_t size = answer.body.size();
  res.set_content_provider(
      size, answer.contentType,
      [this, answer = std::move(answer)](std::size_t offset, std::size_t, httplib::DataSink& sink) {
        // The declared size is the full body, so a client that receives a stalled body sees it cut
        // short. pause(-1) returns false once the server stops, which ends the write.
        if (answer.stallAfter && offset >= *answer.stallAfter) return pause(-1);
        std::size_t end = answer.body.size();
        if (answer.stallAfter) end = std::min(end, *answer.stallAfter);
        if (answer.bytesPerSecond > 0) {
          // A throttled body is written one byte per call, with a 1/bytesPerSecond pause before
          // every byte but the first. For example, 10 bytes at 4 bytes per second take about 9 ×
          // 0.25 = 2.25 s.
          end = std::min(end, offset + 1);
          if (offset > 0 && !pause(1.0 / answer.bytesPerSecond)) return false;
        }
        return sink.write(answer.body.data() + offset, end - offset);
      });
}

bool ScriptedServer::pause(double seconds) {
  std::unique_lock lock(mutex_);
  if (seconds < 0) {
    // Only stopping_ ends these waits; release() and clear() wake them, but they go back to
    // waiting.
    released_.wait(lock, [&] { return stopping_; });
  } else {
    released_.wait_for(lock, std::chrono::duration<double>(seconds), [&] { return stopping_; });
  }
  return !stopping_;
}

Answer ScriptedServer::handle(Request request) {
  std::unique_lock lock(mutex_);
  const std::string key = request.endpoint;
  // Requests are logged on arrival, before any wait, so requests() and lastRequest() already see
  // held ones.
  log_.push_back(request);

  auto found = scripts_.find(key);
  const std::uint64_t releasesAtArrival = found == scripts_.end() ? 0 : found->second.releases;
  // Looks the script up again on each check because clear() can erase it while the handler waits.
  auto mustWait = [&] {
    if (stopping_) return false;
    auto it = scripts_.find(key);
    if (it == scripts_.end()) return false;
    return it->second.never || (it->second.held && it->second.releases == releasesAtArrival);
  };
  if (mustWait()) {
    // waiting_ lets a test see that a request is held before it calls release().
    ++waiting_[key];
    released_.wait(lock, [&] { return !mustWait(); });
    --waiting_[key];
  }
  if (stopping_) return Answer{503, "", "text/plain", {}};

  auto it = scripts_.find(key);
  if (it == scripts_.end()) return notFound();
  Script& script = it->second;
  if (!script.queue.empty()) {
    Answer answer = std::move(script.queue.front());
    script.queue.pop_front();
    return answer;
  }
  if (script.responder) {
    Responder responder = script.responder;
    // The responder is copied, then the lock is released, so the responder may call back into the
    // server without deadlocking on the mutex, which is not recursive.
    lock.unlock();
    return responder(request);
  }
  // The sticky answer is copied, so it serves every later request.
  return script.sticky ? *script.sticky : notFound();
}

}  // namespace testsupport
