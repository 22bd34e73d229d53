#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <thread>

#include "platform/foundation/HttpClient.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Settings.h"
#include "support/ScriptedServer.h"

namespace foundation {
namespace {

using testsupport::Answer;
using testsupport::ScriptedServer;

class HttpClientTest : public ::testing::Test {
 protected:
  void SetUp() override {
    saved_ = Settings::current();
    server_.start();
    ASSERT_TRUE(server_.isRunning());
  }
  void TearDown() override {
    HttpClient::shared().shutdown();
    server_.stop();
    Settings::setCurrent(saved_);
  }

  void changeSettings(const std::function<void(Settings&)>& change) {
    Settings s = Settings::current();
    change(s);
    Settings::setCurrent(s);
  }

  // Posts and runs the main loop until the completion has run there.
  HttpResponse post(const std::string& url, const FormFields& fields = {},
                    HttpClient::BodyCap cap = HttpClient::BodyCap::Ordinary) {
    std::optional<HttpResponse> result;
    const auto mainThread = std::this_thread::get_id();
    bool onMainThread = false;
    HttpClient::shared().post(
        url, fields,
        [&](HttpResponse response) {
          onMainThread = std::this_thread::get_id() == mainThread;
          result = std::move(response);
        },
        {}, cap);
    if (!RunLoop::main().runUntil([&] { return result.has_value(); }, 20.0)) {
      HttpClient::shared().shutdown();  // the completion must not outlive `result`
      ADD_FAILURE() << "no completion for " << url;
      return {};
    }
    EXPECT_TRUE(onMainThread);
    return *result;
  }

  ScriptedServer server_;
  Settings saved_;
};

TEST_F(HttpClientTest, FormFieldsReachTheServerIntact) {
  server_.answer("/userLoginAPP.ajax", R"({"msg":"success","success":1})");
  const FormFields fields = {
      {"phone", "138 0000 0000"}, {"pwd", "a&b=c+d%e"}, {"note", "line1\nline2"},
      {"name", "北京朝阳充电站"}, {"empty", ""},        {"phone", "again"}};
  HttpResponse response = post(server_.url("/userLoginAPP.ajax"), fields);

  EXPECT_EQ(response.error, "");
  EXPECT_EQ(response.status, 200);
  EXPECT_EQ(response.contentType, "application/json");
  ASSERT_TRUE(response.json);
  EXPECT_EQ(text((*response.json)["msg"]), "success");

  auto request = server_.lastRequest("/userLoginAPP.ajax");
  ASSERT_TRUE(request);
  EXPECT_EQ(request->method, "POST");
  EXPECT_EQ(request->path, "/bapp/userLoginAPP.ajax");
  EXPECT_EQ(request->fields, fields);
  EXPECT_EQ(
      request->body,
      "phone=138%200000%200000&pwd=a%26b%3Dc%2Bd%25e&note=line1%0Aline2&"
      "name=%E5%8C%97%E4%BA%AC%E6%9C%9D%E9%98%B3%E5%85%85%E7%94%B5%E7%AB%99&empty=&phone=again");
  EXPECT_EQ(request->header("content-type"), "application/x-www-form-urlencoded; charset=utf-8");
  EXPECT_NE(request->header("Accept-Encoding").find("gzip"), std::string::npos);
}

TEST_F(HttpClientTest, AnswersAreReportedAsTheServerSentThem) {
  std::string bigJson = "[";
  for (int i = 0; i < 5000; ++i) bigJson += R"({"stationName":"充电站","n":1},)";
  bigJson += "0]";
  struct Case {
    std::string name;
    Answer answer;
    std::string contentType;
    bool json;       // parsed
    bool jsonError;  // non-blank body that did not parse
    Json::Type topLevel;
  };
  const Case cases[] = {
      {"server error",
       {500, R"({"msg":"boom"})", "application/json", {}},
       "application/json",
       true,
       false,
       Json::Type::Object},
      {"empty body",
       {200, "", "application/json", {}},
       "application/json",
       false,
       false,
       Json::Type::Null},
      {"blank body",
       {200, " \r\n", "text/plain", {}},
       "text/plain",
       false,
       false,
       Json::Type::Null},
      {"not JSON",
       {200, "<html>oops</html>", "text/html", {}},
       "text/html",
       false,
       true,
       Json::Type::Null},
      {"top-level array",
       {200, R"([{"id":1}])", "application/json", {}},
       "application/json",
       true,
       false,
       Json::Type::Array},
      {"charset",
       {200, "{}", "application/json; charset=UTF-8", {}},
       "application/json",
       true,
       false,
       Json::Type::Object},
      {"JSON sent as HTML",
       {200, R"({"a":1})", "Text/HTML; Charset=GBK", {}},
       "text/html",
       true,
       false,
       Json::Type::Object},
      {"byte order mark",
       {200, "\xEF\xBB\xBF{\"a\":1}", "application/json", {}},
       "application/json",
       true,
       false,
       Json::Type::Object},
      {"large, compressed on the wire",
       {200, bigJson, "application/json", {}},
       "application/json",
       true,
       false,
       Json::Type::Array},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    server_.enqueue("/case", c.answer);
    HttpResponse response = post(server_.url("/case"));
    EXPECT_EQ(response.error, "");
    EXPECT_EQ(response.status, c.answer.status);
    EXPECT_EQ(response.contentType, c.contentType);
    EXPECT_EQ(response.body, c.answer.body);
    EXPECT_EQ(response.json.has_value(), c.json);
    EXPECT_EQ(!response.jsonError.empty(), c.jsonError);
    if (response.json) {
      EXPECT_EQ(response.json->type(), c.topLevel);
    }
  }
}

TEST_F(HttpClientTest, AnIdleServerTimesOut) {
  changeSettings([](Settings& s) { s.httpIdleTimeout = 0.2; });
  server_.neverAnswer("/slow");
  const auto start = std::chrono::steady_clock::now();
  HttpResponse response = post(server_.url("/slow"));
  EXPECT_TRUE(response.timedOut);
  EXPECT_EQ(response.status, 0);
  EXPECT_FALSE(response.error.empty());
  EXPECT_FALSE(response.json);
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
}

TEST_F(HttpClientTest, BodiesOverTheirCapAreRefused) {
  changeSettings([](Settings& s) {
    s.httpAnswerCap = 1000;
    s.httpBodyCap = 2000;
  });
  struct Case {
    std::string name;
    std::string body;
    std::string contentType;
    bool refusedOrdinary;
    bool refusedLarge;
  };
  auto incompressible = [](int size) {
    std::string body;
    for (int i = 0; i < size; ++i) body.push_back(static_cast<char>((i * 7919) % 251));
    return body;
  };
  const Case cases[] = {
      // Announced by Content-Length.
      {"raw, over the ordinary cap", incompressible(1001), "application/octet-stream", true, false},
      {"raw, over both", incompressible(2001), "application/octet-stream", true, true},
      // Small on the wire, over the cap once decompressed.
      {"compressed", "[" + std::string(1000, '1') + "]", "application/json", true, false},
      {"compressed, over both", "[" + std::string(2000, '1') + "]", "application/json", true, true},
      {"exactly the ordinary cap", std::string(1000, ' '), "text/plain", false, false},
  };
  for (const auto& c : cases) {
    for (const auto cap : {HttpClient::BodyCap::Ordinary, HttpClient::BodyCap::Large}) {
      const bool large = cap == HttpClient::BodyCap::Large;
      SCOPED_TRACE(c.name + (large ? ", large" : ", ordinary"));
      server_.enqueue("/big", Answer{200, c.body, c.contentType, {}});
      HttpResponse response = post(server_.url("/big"), {}, cap);
      if (large ? c.refusedLarge : c.refusedOrdinary) {
        EXPECT_EQ(response.error, "body too large");
        EXPECT_EQ(response.status, 0);
        EXPECT_TRUE(response.body.empty());
      } else {
        EXPECT_EQ(response.error, "");
        EXPECT_EQ(response.body, c.body);
      }
    }
  }
}

TEST_F(HttpClientTest, AnUnreachableServerIsATransportError) {
  ScriptedServer gone;
  gone.start();
  const std::string url = gone.url("/x");
  gone.stop();
  HttpResponse response = post(url);
  EXPECT_EQ(response.status, 0);
  EXPECT_FALSE(response.error.empty());
  EXPECT_FALSE(response.timedOut);
}

TEST_F(HttpClientTest, ConcurrentRequestsEachGetTheirOwnAnswer) {
  server_.answerWith("/echo", [](const testsupport::Request& r) {
    return Answer{200, R"({"id":")" + r.field("id") + R"("})", "application/json", {}};
  });
  constexpr int kRequests = 24;
  int done = 0;
  for (int i = 0; i < kRequests; ++i) {
    HttpClient::shared().post(server_.url("/echo"), {{"id", std::to_string(i)}},
                              [&done, i](HttpResponse response) {
                                EXPECT_EQ(integer(response.json.value_or(Json())["id"]), i);
                                ++done;
                              });
  }
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return done == kRequests; }, 20.0));
  EXPECT_EQ(server_.requestCount("/bapp/echo"), static_cast<std::size_t>(kRequests));
}

TEST_F(HttpClientTest, HeldRequestsStayInFlightAndShutdownDropsThem) {
  server_.hold("/held");
  server_.answer("/held", R"({"n":1})");
  int delivered = 0;
  HttpClient::shared().post(server_.url("/held"), {}, [&](HttpResponse) { ++delivered; });
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return server_.waitingCount("/held") == 1; }, 10.0));
  EXPECT_EQ(HttpClient::shared().inFlight(), 1u);

  server_.release("/held");
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return delivered == 1; }, 10.0));
  EXPECT_EQ(HttpClient::shared().inFlight(), 0u);

  // What a dropped completion holds (a screen, say) is let go on the thread that shut down,
  // never on a worker, where its destructor would race the main thread.
  struct ReleaseProbe {
    std::thread::id* releasedOn;
    ~ReleaseProbe() { *releasedOn = std::this_thread::get_id(); }
  };
  std::thread::id releasedOn;
  auto held = std::make_shared<ReleaseProbe>(&releasedOn);
  server_.neverAnswer("/never");
  HttpClient::shared().post(server_.url("/never"), {}, [&, held](HttpResponse) { ++delivered; });
  held.reset();
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return server_.waitingCount("/never") == 1; }, 10.0));
  const auto start = std::chrono::steady_clock::now();
  HttpClient::shared().shutdown();
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(500));
  EXPECT_EQ(releasedOn, std::this_thread::get_id());
  RunLoop::main().runPending();
  EXPECT_EQ(delivered, 1);
  EXPECT_EQ(HttpClient::shared().inFlight(), 0u);
}

TEST_F(HttpClientTest, ALostConnectionIsAFailureAndTheRequestIsNeverSentAgain) {
  // Connections left open by earlier answers are where a client would send the next request.
  server_.answer("/warm", R"({"n":1})");
  int warmed = 0;
  for (int i = 0; i < 8; ++i) {
    HttpClient::shared().post(server_.url("/warm"), {}, [&](HttpResponse) { ++warmed; });
  }
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return warmed == 8; }, 10.0));

  Answer dropped;
  dropped.dropConnection = true;
  server_.enqueue("/stopChargingAPP.ajax", dropped);
  server_.answer("/stopChargingAPP.ajax", R"({"msg":"无效的充电订单"})");
  HttpResponse response = post(server_.url("/stopChargingAPP.ajax"), {{"orderId", "A1"}});
  EXPECT_FALSE(response.error.empty());
  EXPECT_EQ(response.status, 0);
  EXPECT_FALSE(response.timedOut);
  EXPECT_EQ(server_.requestCount("/stopChargingAPP.ajax"), 1u);

  // Each request came on a connection of its own.
  std::vector<int> ports;
  for (const auto& request : server_.requests()) ports.push_back(request.remotePort);
  std::sort(ports.begin(), ports.end());
  EXPECT_EQ(std::adjacent_find(ports.begin(), ports.end()), ports.end());
}

TEST_F(HttpClientTest, CleartextToAnotherHostIsRefusedBeforeAnyConnection) {
  server_.answer("/userLoginAPP.ajax", R"({"msg":"success"})");
  // 0.0.0.0 reaches this machine's servers too, but is no loopback address.
  const std::string url =
      "http://0.0.0.0:" + std::to_string(server_.port()) + "/bapp/userLoginAPP.ajax";
  HttpResponse response = post(url, {{"userPwd", "secret"}});
  EXPECT_NE(response.error.find("cleartext"), std::string::npos) << response.error;
  EXPECT_EQ(response.status, 0);
  EXPECT_EQ(server_.requestCount(), 0u);

  changeSettings([](Settings& s) { s.cleartextHosts = "0.0.0.0"; });
  EXPECT_EQ(post(url).status, 200);
  EXPECT_EQ(server_.requestCount(), 1u);
}

TEST_F(HttpClientTest, AProxyFromTheEnvironmentIsLoggedOnceWithoutItsPassword) {
  std::vector<std::string> lines;
  auto previous = Log::setSink([&](LogLevel, const std::string& line) {
    if (line.find("proxy") != std::string::npos) lines.push_back(line);
  });
  // Used for https only, so these requests still go straight to the server.
  setenv("https_proxy", "http://driver:pa55word@127.0.0.1:9/", 1);
  server_.answer("/a", "{}");
  post(server_.url("/a"));
  post(server_.url("/a"));
  unsetenv("https_proxy");
  post(server_.url("/a"));
  Log::setSink(previous);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("https_proxy=http://***@127.0.0.1:9/"), std::string::npos) << lines[0];
  EXPECT_EQ(lines[0].find("pa55word"), std::string::npos);
}

TEST_F(HttpClientTest, ScriptedAnswersGoQueueFirstThenStickyAndUnscriptedIs404) {
  server_.answer("/a", "sticky", 200, "text/plain");
  server_.enqueue("/bapp/a", "first", 201, "text/plain");
  EXPECT_EQ(post(server_.url("/a")).body, "first");
  EXPECT_EQ(post(server_.url("/a")).body, "sticky");
  EXPECT_EQ(post(server_.url("/unscripted")).status, 404);
  EXPECT_EQ(server_.requestCount(), 3u);
  server_.clear();
  EXPECT_EQ(post(server_.url("/a")).status, 404);
}

}  // namespace
}  // namespace foundation
