#include "platform/foundation/HttpClient.h"

#include <curl/curl.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cmath>
#include <condition_variable>
#include <cstdlib>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/foundation/Log.h"
#include "platform/foundation/ProcessState.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Settings.h"
#include "platform/foundation/TransportPolicy.h"

namespace foundation {

namespace {

constexpr std::size_t kWorkers = 4;

// Keeps the in-flight count up for as long as a request, or its undelivered completion, exists.
struct InFlightToken {
  explicit InFlightToken(std::shared_ptr<std::atomic<std::size_t>> counter)
      : counter(std::move(counter)) {
    ++*this->counter;
  }
  ~InFlightToken() { --*counter; }
  InFlightToken(const InFlightToken&) = delete;
  InFlightToken& operator=(const InFlightToken&) = delete;
  std::shared_ptr<std::atomic<std::size_t>> counter;
};

struct Job {
  std::string url;
  std::string body;
  long connectTimeoutMs = 0;
  double idleTimeout = 0;
  double deadline = 0;
  std::string refusal;  // why the transport rule refuses the URL; empty when it may go
  long long bodyCap = 0;
  HttpClient::Completion completion;
  HttpClient::BodyDecoder decoder;
  std::shared_ptr<InFlightToken> token;
};

// Bytes libcurl hands over at a time: a large answer (every station) arrives in few pieces.
constexpr long kReceiveBufferSize = 512 * 1024;

struct BodySink {
  CURL* easy = nullptr;
  std::string body;
  long long cap = 0;
  bool tooLarge = false;
};

// Grows the body with spare room behind it so the JSON parser can read it in place. The first
// piece sizes it by the announced length (within the cap), so a large body is not copied on
// its way in.
std::size_t writeBody(char* data, std::size_t size, std::size_t count, void* user) {
  auto* sink = static_cast<BodySink*>(user);
  std::size_t n = size * count;
  if (static_cast<long long>(sink->body.size() + n) > sink->cap) {
    sink->tooLarge = true;
    return 0;  // anything short of n aborts the transfer
  }
  if (sink->body.empty()) {
    curl_off_t announced = -1;
    curl_easy_getinfo(sink->easy, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &announced);
    if (announced > 0 && announced <= sink->cap) {
      sink->body.reserve(static_cast<std::size_t>(announced) + Json::kParsePadding);
    }
  }
  std::size_t needed = sink->body.size() + n + Json::kParsePadding;
  if (sink->body.capacity() < needed) {
    sink->body.reserve(std::max(needed, sink->body.capacity() * 2));
  }
  sink->body.append(data, n);
  return n;
}

std::string mimeType(const char* contentType) {
  if (!contentType) return "";
  std::string_view s(contentType);
  s = s.substr(0, s.find(';'));
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
  std::string out(s);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

// What a log line may show of a URL: never its query.
std::string withoutQuery(const std::string& url) {
  return url.substr(0, url.find('?'));
}

// A proxy URL for the log: its user name and password masked.
std::string withoutCredentials(std::string_view url) {
  const std::size_t start = url.find("://") == std::string_view::npos ? 0 : url.find("://") + 3;
  const std::size_t at = url.find('@', start);
  if (at == std::string_view::npos || url.find('/', start) < at) return std::string(url);
  return std::string(url.substr(0, start)) + "***" + std::string(url.substr(at));
}

// libcurl takes its proxy from the environment; requests then pass through a machine nobody
// configured in the app, so that is said in the log (once for each proxy setting seen).
void logEnvironmentProxy() {
  static std::mutex mutex;
  static std::string logged;
  std::string found;
  for (const char* name : {"http_proxy", "https_proxy", "HTTPS_PROXY", "all_proxy", "ALL_PROXY",
                           "no_proxy", "NO_PROXY"}) {
    const char* value = std::getenv(name);
    if (!value || !*value) continue;
    found += std::string(found.empty() ? "" : ", ") + name + "=" + withoutCredentials(value);
  }
  std::lock_guard lock(mutex);
  if (found == logged) return;
  logged = found;
  if (!found.empty()) Log::info("HTTP: using the proxy settings of the environment: " + found);
}

void parseBody(HttpResponse& response) {
  std::string_view text = response.body;
  if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
  std::size_t first = text.find_first_not_of(" \t\r\n");
  if (first == std::string_view::npos) return;
  std::string error;
  // The body was grown with parse padding behind it (see writeBody).
  bool padded = response.body.capacity() >= response.body.size() + Json::kParsePadding;
  auto json = padded ? Json::parsePadded(text, &error) : Json::parse(text, &error);
  if (json) {
    response.json = std::move(*json);
  } else {
    response.jsonError = error.empty() ? "malformed JSON" : error;
  }
}

}  // namespace

struct HttpClient::Impl {
  void ensureStarted();
  void workerLoop();
  // Returns false when the transfer was abandoned because of shutdown.
  bool perform(const Job& job, CURLM* multi, HttpResponse& response);

  mutable std::mutex mutex;
  std::condition_variable wake;
  std::deque<Job> queue;
  // Jobs whose transfer shutdown() cut short. Their completions may hold screens, so shutdown()
  // destroys them on its own thread rather than a worker destroying them alongside the main one.
  std::vector<Job> abandoned;
  std::vector<std::thread> workers;
  std::vector<CURLM*> multis;  // one per running worker, to wake it at shutdown
  std::atomic<bool> stopping{false};
  std::shared_ptr<std::atomic<std::size_t>> inFlight =
      std::make_shared<std::atomic<std::size_t>>(0);
  // Bumped by shutdown(); completions posted before it are not delivered.
  std::shared_ptr<std::atomic<std::uint64_t>> generation =
      std::make_shared<std::atomic<std::uint64_t>>(0);
};

void HttpClient::Impl::ensureStarted() {
  // Called with the mutex held. Workers started while shutdown() is stopping the others would
  // leave at once and strand the queue; shutdown() starts them once it is done.
  if (!workers.empty() || stopping) return;
  for (std::size_t i = 0; i < kWorkers; ++i) workers.emplace_back([this] { workerLoop(); });
}

void HttpClient::Impl::workerLoop() {
  CURLM* multi = curl_multi_init();
  {
    std::lock_guard lock(mutex);
    multis.push_back(multi);
  }
  for (;;) {
    Job job;
    {
      std::unique_lock lock(mutex);
      wake.wait(lock, [&] { return stopping.load() || !queue.empty(); });
      if (stopping) break;
      job = std::move(queue.front());
      queue.pop_front();
    }
    HttpResponse response;
    const bool finished = perform(job, multi, response);
    if (finished && response.error.empty()) {
      if (job.decoder) {
        job.decoder(response);
      } else {
        parseBody(response);
      }
    }
    if (!finished || stopping) {
      std::lock_guard lock(mutex);
      abandoned.push_back(std::move(job));
      break;
    }
    std::uint64_t postedIn = generation->load();
    RunLoop::main().post([completion = std::move(job.completion), token = std::move(job.token),
                          response = std::move(response), url = withoutQuery(job.url),
                          generation = generation, postedIn]() mutable {
      if (generation->load() != postedIn) return;
      if (!response.error.empty()) {
        Log::warning("HTTP POST " + url + " failed: " + response.error);
      } else {
        Log::debug("HTTP POST " + url + " -> " + std::to_string(response.status));
      }
      if (completion) completion(std::move(response));
      token.reset();
    });
  }
  {
    std::lock_guard lock(mutex);
    multis.erase(std::find(multis.begin(), multis.end(), multi));
  }
  curl_multi_cleanup(multi);
}

bool HttpClient::Impl::perform(const Job& job, CURLM* multi, HttpResponse& response) {
  if (!job.refusal.empty()) {
    response.error = job.refusal;
    return true;
  }
  CURL* easy = curl_easy_init();
  if (!easy) {
    response.error = "cannot create a transfer";
    return true;
  }
  BodySink sink;
  sink.easy = easy;
  sink.cap = job.bodyCap;
  char errorBuffer[CURL_ERROR_SIZE] = {};
  curl_slist* headers = nullptr;
  headers =
      curl_slist_append(headers, "Content-Type: application/x-www-form-urlencoded; charset=utf-8");
  headers = curl_slist_append(headers, "Expect:");  // no 100-continue round trip for large forms

  curl_easy_setopt(easy, CURLOPT_URL, job.url.c_str());
  curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(easy, CURLOPT_POST, 1L);
  curl_easy_setopt(easy, CURLOPT_POSTFIELDS, job.body.data());
  curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(job.body.size()));
  curl_easy_setopt(easy, CURLOPT_HTTPHEADER, headers);
  curl_easy_setopt(easy, CURLOPT_ACCEPT_ENCODING, "");  // every encoding libcurl can decode
  curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
  // Every request on a connection of its own, closed after it: libcurl sends a request again,
  // unasked, when a reused connection turns out dead before any answer byte, and a start or a stop
  // the server already carried out must never reach it twice.
  curl_easy_setopt(easy, CURLOPT_FRESH_CONNECT, 1L);
  curl_easy_setopt(easy, CURLOPT_FORBID_REUSE, 1L);
  curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
  curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, job.connectTimeoutMs);
  // Idle: abort when fewer than one byte per second arrives for the idle time. The low-speed
  // window is whole seconds, so a sub-second idle time (tests) bounds the whole transfer instead.
  // The deadline bounds the whole transfer whatever the server sends, so a trickle cannot hold
  // the window overlay for ever.
  double whole = job.deadline;
  if (job.idleTimeout > 0) {
    curl_easy_setopt(easy, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(easy, CURLOPT_LOW_SPEED_TIME,
                     std::max(1L, static_cast<long>(std::ceil(job.idleTimeout))));
    if (job.idleTimeout < 1) whole = whole > 0 ? std::min(whole, job.idleTimeout) : job.idleTimeout;
  }
  if (whole > 0) {
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, std::max(1L, static_cast<long>(whole * 1000)));
  }
  curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(job.bodyCap));
  curl_easy_setopt(easy, CURLOPT_BUFFERSIZE, kReceiveBufferSize);
  curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, writeBody);
  curl_easy_setopt(easy, CURLOPT_WRITEDATA, &sink);
  curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, errorBuffer);

  CURLcode result = CURLE_OK;
  bool abandoned = false;
  curl_multi_add_handle(multi, easy);
  for (;;) {
    int running = 0;
    if (CURLMcode code = curl_multi_perform(multi, &running); code != CURLM_OK) {
      response.error = curl_multi_strerror(code);
      break;
    }
    if (running == 0) {
      int left = 0;
      while (CURLMsg* message = curl_multi_info_read(multi, &left)) {
        if (message->msg == CURLMSG_DONE) result = message->data.result;
      }
      break;
    }
    if (stopping) {
      abandoned = true;
      break;
    }
    curl_multi_poll(multi, nullptr, 0, 1000, nullptr);
  }

  if (!abandoned && response.error.empty()) {
    if (result == CURLE_OK) {
      curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &response.status);
      char* contentType = nullptr;
      curl_easy_getinfo(easy, CURLINFO_CONTENT_TYPE, &contentType);
      response.contentType = mimeType(contentType);
      response.body = std::move(sink.body);
    } else if (sink.tooLarge || result == CURLE_FILESIZE_EXCEEDED) {
      response.error = "body too large";
    } else {
      response.timedOut = result == CURLE_OPERATION_TIMEDOUT;
      response.error = errorBuffer[0] ? errorBuffer : curl_easy_strerror(result);
    }
  }
  curl_multi_remove_handle(multi, easy);
  curl_easy_cleanup(easy);
  curl_slist_free_all(headers);
  return !abandoned;
}

HttpClient& HttpClient::shared() {
  static HttpClient client;
  return client;
}

// Closes the kept-alive connections too, so a test's server stops at once.
const ProcessState::Registrar registrar(ProcessState::Stage::Threads,
                                        [] { HttpClient::shared().shutdown(); });

HttpClient::HttpClient() : impl_(std::make_unique<Impl>()) {
  static std::once_flag curlInit;
  std::call_once(curlInit, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
  // Workers post to the main loop, so it must outlive this client.
  RunLoop::main();
}

HttpClient::~HttpClient() {
  shutdown();
}

void HttpClient::post(const std::string& url, const FormFields& fields, Completion completion,
                      BodyDecoder decoder, BodyCap cap) {
  const Settings& settings = Settings::current();
  Job job;
  job.url = url;
  job.body = formEncode(fields);
  job.connectTimeoutMs =
      std::max(1L, static_cast<long>(std::ceil(settings.httpConnectTimeout * 1000)));
  job.idleTimeout = settings.httpIdleTimeout;
  job.deadline = settings.httpDeadline;
  job.bodyCap = cap == BodyCap::Large ? settings.httpBodyCap : settings.httpAnswerCap;
  job.refusal = TransportPolicy::refusal(url, settings.cleartextHosts);
  logEnvironmentProxy();
  job.completion = std::move(completion);
  job.decoder = std::move(decoder);
  job.token = std::make_shared<InFlightToken>(impl_->inFlight);
  {
    std::lock_guard lock(impl_->mutex);
    impl_->queue.push_back(std::move(job));
    impl_->ensureStarted();
  }
  impl_->wake.notify_one();
}

void HttpClient::shutdown() {
  std::vector<std::thread> workers;
  std::deque<Job> dropped;
  {
    std::lock_guard lock(impl_->mutex);
    ++*impl_->generation;
    dropped.swap(impl_->queue);
    if (impl_->workers.empty()) return;
    impl_->stopping = true;
    for (CURLM* multi : impl_->multis) curl_multi_wakeup(multi);
    workers.swap(impl_->workers);
  }
  impl_->wake.notify_all();
  for (auto& worker : workers) worker.join();
  std::vector<Job> abandoned;  // released here, after the lock
  {
    std::lock_guard lock(impl_->mutex);
    abandoned.swap(impl_->abandoned);
    impl_->stopping = false;
    // Requests posted while the workers were stopping.
    if (!impl_->queue.empty()) impl_->ensureStarted();
  }
  impl_->wake.notify_all();
}

std::size_t HttpClient::inFlight() const {
  return impl_->inFlight->load();
}

}  // namespace foundation
