#include "Service.h"

#include <httplib.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>

namespace velmorta::standin {

using nlohmann::json;

namespace {

constexpr const char* kHost = "127.0.0.1";
constexpr const char* kContentType = "application/json; charset=utf-8";
constexpr size_t kWorkerThreads = 32;
constexpr size_t kKeepAliveRequests = 100000;
constexpr size_t kMaxBodyBytes = 64 * 1024;

std::string body(const json& answer) {
  // A request may carry bytes that are not UTF-8 (a comment, say); they come back replaced
  // instead of failing the answer.
  return answer.dump(-1, ' ', false, json::error_handler_t::replace);
}

}  // namespace

std::unique_ptr<Service> Service::create(Options options, std::string& error) {
  auto store = Store::load(options.dataFolder, error);
  if (!store) return nullptr;
  store->addGeneratedStations(options.generatedStations);
  return std::unique_ptr<Service>(new Service(std::move(options), std::move(*store)));
}

Service::Service(Options options, Store store)
    : options_(std::move(options)),
      store_(std::move(store)),
      state_{store_, options_.clock, [this](const std::string& line) { writeLog(line); }},
      accounts_(state_, options_.codeMode),
      charging_(state_),
      payments_(state_, options_.providerKey),
      stations_(state_) {
  RouteTable table;
  accounts_.addRoutes(table);
  charging_.addRoutes(table);
  payments_.addRoutes(table);
  stations_.addRoutes(table);
  for (auto& [path, route] : table) routes_.emplace(path, std::move(route));
}

Service::~Service() {
  stop();
}

int Service::start(int port) {
  if (server_) return -1;
  listenSocket_ = -1;
  server_ = std::make_unique<httplib::Server>();
  httplib::Server& server = *server_;

  // Tests and the app send many short requests, often at once: no Nagle delay, no small
  // keep-alive limit, enough workers that a slow client does not hold up the others.
  server.new_task_queue = [] { return new httplib::ThreadPool(kWorkerThreads); };
  server.set_tcp_nodelay(true);
  server.set_keep_alive_max_count(kKeepAliveRequests);
  server.set_payload_max_length(kMaxBodyBytes);
  server.set_socket_options([this](socket_t socket) {
    int on = 1;
    setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    setsockopt(socket, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
    listenSocket_ = socket;
  });

  server.Post(R"(/bapp(/[^/]*))",
              [this](const httplib::Request& request, httplib::Response& response) {
                handle(request, response);
              });
  server.set_error_handler([](const httplib::Request&, httplib::Response& response) {
    if (!response.body.empty()) return;
    std::string_view text = response.status == 404 ? "接口不存在" : "请求无效";
    response.set_content(body(refusal(text)), kContentType);
  });
  server.set_exception_handler(
      [this](const httplib::Request& request, httplib::Response& response, std::exception_ptr) {
        writeLog("internal error on " + request.path);
        response.status = 500;
        response.set_content(body(refusal("服务器内部错误")), kContentType);
      });

  int bound =
      port == 0 ? server.bind_to_any_port(kHost) : (server.bind_to_port(kHost, port) ? port : -1);
  if (bound < 0) {
    server_.reset();
    return -1;
  }
  // The library listens with a backlog of 5, which drops connections when a test opens many at
  // once; listening again on the bound socket widens it.
  if (listenSocket_ >= 0) ::listen(listenSocket_, SOMAXCONN);
  loopEnded_ = false;
  thread_ = std::thread([this, &server] {
    server.listen_after_bind();
    loopEnded_ = true;
  });
  // A stop() before the accept loop runs would be lost and leave the loop running for good.
  while (!server.is_running() && !loopEnded_) std::this_thread::yield();
  return bound;
}

void Service::stop() {
  if (!server_) return;
  server_->stop();
  if (thread_.joinable()) thread_.join();
  server_.reset();
  listenSocket_ = -1;
}

void Service::handle(const httplib::Request& request, httplib::Response& response) {
  std::string path = request.matches[1];
  auto route = routes_.find(path);
  if (route == routes_.end()) {
    response.status = 404;
    response.set_content(body(refusal("接口不存在")), kContentType);
    writeLog("POST " + request.path + " -> 404");
    return;
  }
  bool lose = false;
  const Reply reply = [&] {
    std::lock_guard lock(mutex_);
    if (loseAnswerTo_ == path) {
      lose = true;
      loseAnswerTo_.clear();
    }
    return route->second(Form(request.params));
  }();
  writeLog("POST " + request.path + " -> " + reply.answer.value("msg", std::string()) +
           (lose ? " (answer lost)" : ""));
  if (lose) {
    // The headers go out, then the connection closes before the body.
    response.set_content_provider(1, kContentType,
                                  [](size_t, size_t, httplib::DataSink&) { return false; });
    return;
  }
  response.set_content(reply.body.empty() ? body(reply.answer) : reply.body, kContentType);
}

void Service::loseNextAnswer(const std::string& path) {
  std::lock_guard lock(mutex_);
  loseAnswerTo_ = path;
}

void Service::writeLog(const std::string& line) const {
  if (options_.log) options_.log(line);
}

}  // namespace velmorta::standin
