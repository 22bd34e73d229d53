// A small request (two form fields, a short JSON answer) from the moment a screen sends it to its
// completion on the main loop, through the request layer and through its HTTP client alone, beside
// the same POST made with a fresh libcurl handle on the calling thread: what the worker threads,
// the connection of its own and the hop to the main loop cost. All against one loopback server.
#include <benchmark/benchmark.h>
#include <curl/curl.h>

#include <string>

#include "net/MHNetworkManager.h"
#include "platform/foundation/HttpClient.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Settings.h"
#include "support/ScriptedServer.h"

namespace {

const foundation::FormFields kFields = {{"userPhone", "13800000000"}, {"pileSN", "VELM_AC00001"}};

testsupport::ScriptedServer& server() {
  static testsupport::ScriptedServer* s = [] {
    foundation::Settings::setCurrent(foundation::Settings{});  // no data folder
    auto* started = new testsupport::ScriptedServer();
    started->answer("/monitorGoonAPP.ajax",
                    R"({"msg":"success","orderId":"VELM_AC0000120161212","pileSN":"VELM_AC00001",)"
                    R"("token":"t-1","success":1})");
    started->start();
    return started;
  }();
  return *s;
}

std::size_t collect(char* data, std::size_t size, std::size_t count, void* body) {
  static_cast<std::string*>(body)->append(data, size * count);
  return size * count;
}

// The same request on the wire as the request layer's: its headers, and gzip accepted (which
// makes the server compress the answer, the larger part of the time on loopback).
void FreshCurlHandlePost(benchmark::State& state) {
  const std::string url = server().url("/monitorGoonAPP.ajax");
  const std::string form = foundation::formEncode(kFields);
  curl_slist* headers = nullptr;
  headers =
      curl_slist_append(headers, "Content-Type: application/x-www-form-urlencoded; charset=utf-8");
  headers = curl_slist_append(headers, "Expect:");
  for (auto _ : state) {
    std::string body;
    CURL* easy = curl_easy_init();
    curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
    curl_easy_setopt(easy, CURLOPT_POSTFIELDS, form.c_str());
    curl_easy_setopt(easy, CURLOPT_HTTPHEADER, headers);
    curl_easy_setopt(easy, CURLOPT_ACCEPT_ENCODING, "");
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, collect);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, &body);
    if (curl_easy_perform(easy) != CURLE_OK) state.SkipWithError("curl failed");
    curl_easy_cleanup(easy);
    benchmark::DoNotOptimize(body);
  }
  curl_slist_free_all(headers);
}
BENCHMARK(FreshCurlHandlePost)->UseRealTime();

void HttpClientPost(benchmark::State& state) {
  const std::string url = server().url("/monitorGoonAPP.ajax");
  auto& loop = foundation::RunLoop::main();
  for (auto _ : state) {
    bool done = false;
    foundation::HttpClient::shared().post(url, kFields, [&](foundation::HttpResponse response) {
      done = true;
      if (!response.json) state.SkipWithError("no answer");
    });
    loop.runUntil([&] { return done; }, 10.0);
  }
}
BENCHMARK(HttpClientPost)->UseRealTime();

void RequestLayerPost(benchmark::State& state) {
  const std::string url = server().url("/monitorGoonAPP.ajax");
  auto& loop = foundation::RunLoop::main();
  for (auto _ : state) {
    bool done = false;
    velmorta::MHNetworkManager::postReqeustWithURL(
        url, kFields,
        [&](const foundation::Json&, long long, const std::optional<std::string>& msg) {
          done = true;
          if (msg != "success") state.SkipWithError("unexpected answer");
        },
        [&](const velmorta::NetworkError& error) {
          done = true;
          state.SkipWithError(error.description.c_str());
        },
        false);
    loop.runUntil([&] { return done; }, 10.0);
  }
}
BENCHMARK(RequestLayerPost)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
