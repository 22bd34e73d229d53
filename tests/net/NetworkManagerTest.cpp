/*
 * Drives the request manager against a scripted local server inside an app harness whose clock and
 * run loop the tests advance by hand. Each request goes through postReqeustWithURL with a success
 * callback and a failure callback that fill a shared Outcome. The tests check how the answer's
 * envelope is split, how parameters are encoded, and how long the shared handler keeps each
 * request item. They also check how progress overlays on the window are shown and removed, how
 * time limits and size caps end a request, and on which thread a decoder runs. TearDown resets the
 * shared handler after each test.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <thread>

#include "net/MHAsiNetworkHandler.h"
#include "net/MHNetworkManager.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/Settings.h"
#include "platform/foundation/Text.h"
#include "platform/ui/UI.h"
#include "support/AppHarness.h"
#include "support/ScriptedServer.h"

namespace velmorta {
namespace {

// Whichever callback runs fills this in. success stays at -1 unless the success callback ran, so
// it is only meaningful when succeeded is set.
struct Outcome {
  bool succeeded = false;
  bool failed = false;
  foundation::Json dic;
  long long success = -1;
  std::optional<std::string> msg;
  NetworkError error;
  bool done() const { return succeeded || failed; }
};

class NetworkManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    server.start();
    // The harness is created only after the server has started, because it needs the server's base
    // URL; this is why it is held in an optional. Hosting a plain view controller gives overlays a
    // window to attach to.
    harness.emplace(server.baseUrl());
    harness->host(std::make_shared<ui::ViewController>());
  }
  void TearDown() override { MHAsiNetworkHandler::sharedInstance()->reset(); }

  // Sends a request and records what comes back.
  std::shared_ptr<Outcome> send(const std::string& path, bool showHUD, Params params = {}) {
    return sendTo(serverURL(path), showHUD, std::move(params));
  }
  std::shared_ptr<Outcome> sendTo(const std::string& url, bool showHUD, Params params = {}) {
    // Both callbacks share ownership of the Outcome, so it stays alive until whichever of them
    // runs, even if the caller has dropped its copy.
    auto outcome = std::make_shared<Outcome>();
    MHNetworkManager::postReqeustWithURL(
        url, params,
        [outcome](const foundation::Json& dic, long long success,
                  const std::optional<std::string>& msg) {
          outcome->succeeded = true;
          outcome->dic = dic;
          outcome->success = success;
          outcome->msg = msg;
        },
        [outcome](const NetworkError& error) {
          outcome->failed = true;
          outcome->error = error;
        },
        showHUD);
    return outcome;
  }

  void waitFor(const std::shared_ptr<Outcome>& outcome) {
    // Spins the harness until one of the callbacks has filled the outcome, with 10.0 as the limit
    // and the given text describing what was awaited.
    harness->runUntil([&] { return outcome->done(); }, 10.0, "the request to complete");
  }

  std::vector<std::shared_ptr<ui::ProgressHUD>> overlaysOnWindow() const {
    return ui::ProgressHUD::allHUDsForView(harness->window());
  }

  testsupport::ScriptedServer server;
  std::optional<AppHarness> harness;
};

TEST_F(NetworkManagerTest, EnvelopeIsSplitOffTheAnswer) {
  struct Case {
    const char* name;
    int status;
    const char* contentType;
    const char* body;
    bool succeeds;
    long long success;
    std::optional<std::string> msg;
    NetworkError::Kind failure;
  };
  // success is read from a number, a numeric string or a boolean (true gives 1); a word gives 0,
  // and msg is kept only when it is a string. An empty or blank body succeeds whatever its content
  // type. A top-level array, unparsable text, text/plain with a body, or a 500 status fails with
  // the matching kind, even when the JSON itself looks successful.
  const Case cases[] = {
      {"plain success",
       200,
       "application/json",
       R"({"msg":"success","success":1})",
       true,
       1,
       "success",
       {}},
      {"numeric string success, number msg",
       200,
       "application/json",
       R"({"success":"2","msg":5})",
       true,
       2,
       std::nullopt,
       {}},
      {"boolean success",
       200,
       "text/json",
       R"({"success":true,"msg":"false"})",
       true,
       1,
       "false",
       {}},
      {"word success", 200, "text/javascript", R"({"success":"yes"})", true, 0, std::nullopt, {}},
      {"charset in content type",
       200,
       "text/html; charset=UTF-8",
       R"({"msg":"ok"})",
       true,
       0,
       "ok",
       {}},
      {"empty body of any type", 200, "text/plain", "", true, 0, std::nullopt, {}},
      {"blank body", 200, "application/json", " \n", true, 0, std::nullopt, {}},
      {"top-level array",
       200,
       "application/json",
       "[1,2]",
       false,
       0,
       {},
       NetworkError::Kind::Parse},
      {"not JSON", 200, "application/json", "<html>", false, 0, {}, NetworkError::Kind::Parse},
      {"unaccepted content type",
       200,
       "text/plain",
       R"({"msg":"success"})",
       false,
       0,
       {},
       NetworkError::Kind::ContentType},
      {"server error with JSON",
       500,
       "application/json",
       R"({"msg":"success","success":1})",
       false,
       0,
       {},
       NetworkError::Kind::Status},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    server.answer("/envelope.ajax", testsupport::Answer{c.status, c.body, c.contentType, {}});
    auto outcome = send("/envelope.ajax", false);
    waitFor(outcome);
    ASSERT_EQ(outcome->succeeded, c.succeeds);
    if (c.succeeds) {
      EXPECT_EQ(outcome->success, c.success);
      EXPECT_EQ(outcome->msg, c.msg);
      // dic is null for a blank body and holds the parsed object otherwise.
      EXPECT_EQ(outcome->dic.isNull(), foundation::isBlank(c.body));
    } else {
      EXPECT_EQ(outcome->error.kind, c.failure);
    }
  }
}

TEST_F(NetworkManagerTest, ParametersArriveFormEncodedInOrder) {
  server.answer("/echo.ajax", R"({"msg":"success"})");
  auto outcome =
      send("/echo.ajax", false, {{"userPhone", "138 0000&0000"}, {"userPwd", "密码=+%"}});
  waitFor(outcome);
  auto request = server.lastRequest("/echo.ajax");
  ASSERT_TRUE(request);
  ASSERT_EQ(request->fields.size(), 2u);
  EXPECT_EQ(request->fields[0].first, "userPhone");
  EXPECT_EQ(request->field("userPhone"), "138 0000&0000");
  EXPECT_EQ(request->field("userPwd"), "密码=+%");
}

// The item must still be registered while the success callback runs. It must remain for 0.49 s
// after completion and be gone by 0.51 s, which is when the dashed count line appears.
TEST_F(NetworkManagerTest, ItemIsKeptUntilHalfASecondAfterItsCompletion) {
  server.answer("/a.ajax", R"({"msg":"success"})");
  std::vector<std::string> countLines;
  auto previousSink = foundation::Log::setSink([&](foundation::LogLevel, const std::string& line) {
    // rfind at position 0 is a prefix test, so only lines beginning with four dashes are
    // collected.
    if (line.rfind("----", 0) == 0) countLines.push_back(line);
  });
  const int endedBefore = MHAsiNetworkItem::endedCount();
  auto handler = MHAsiNetworkHandler::sharedInstance();
  bool registeredDuringCompletion = false;
  bool overlayAskedToHideBeforeCompletion = false;
  MHNetworkManager::postReqeustWithURL(
      serverURL("/a.ajax"), {},
      [&](const foundation::Json&, long long, const std::optional<std::string>&) {
        registeredDuringCompletion = handler->items().size() == 1;
        auto overlays = overlaysOnWindow();
        // The overlay is still attached to the window but already hidden when the callback runs,
        // so hiding happens before the completion handler.
        overlayAskedToHideBeforeCompletion = overlays.size() == 1 && !overlays.front()->isShowing();
      },
      {}, true);
  EXPECT_EQ(handler->netWorkItem(), handler->items().front());
  harness->runUntil([&] { return registeredDuringCompletion; }, 10.0, "completion");
  EXPECT_TRUE(overlayAskedToHideBeforeCompletion);
  harness->advance(0.49);
  EXPECT_EQ(handler->items().size(), 1u);
  EXPECT_TRUE(countLines.empty());
  harness->advance(0.02);
  foundation::Log::setSink(previousSink);
  EXPECT_TRUE(handler->items().empty());
  EXPECT_EQ(handler->netWorkItem(), nullptr);
  // The item's end is logged with the count of items ended before it.
  EXPECT_EQ(countLines, std::vector<std::string>{"----" + std::to_string(endedBefore)});
  EXPECT_EQ(MHAsiNetworkItem::endedCount(), endedBefore + 1);
}

TEST_F(NetworkManagerTest, AnyReleaseClearsTheNewestItemReference) {
  server.answer("/first.ajax", R"({"msg":"success"})");
  server.answer("/second.ajax", R"({"msg":"success"})");
  // Holding the second answer keeps its item running while the first completes and is removed 0.5
  // s later.
  server.hold("/second.ajax");
  auto handler = MHAsiNetworkHandler::sharedInstance();
  auto first = send("/first.ajax", false);
  auto second = send("/second.ajax", false);
  auto newest = handler->netWorkItem();
  ASSERT_EQ(handler->items().size(), 2u);
  EXPECT_EQ(newest, handler->items().back());
  waitFor(first);
  harness->advance(0.5);
  // The first request's release drops the reference although it named the running second one.
  EXPECT_EQ(handler->netWorkItem(), nullptr);
  ASSERT_EQ(handler->items().size(), 1u);
  EXPECT_EQ(handler->items().front(), newest);
  server.release("/second.ajax");
  waitFor(second);
}

TEST_F(NetworkManagerTest, CompletionWithoutOverlayTakesAwayARunningRequestsOverlay) {
  server.hold("/slow.ajax");
  server.answer("/slow.ajax", R"({"msg":"success"})");
  server.answer("/quick.ajax", R"({"msg":"success"})");
  auto slow = send("/slow.ajax", true);
  // Only the slow request shows an overlay. The quick one, sent without one, must still remove the
  // slow one's overlay from the window when it completes.
  ASSERT_EQ(harness->windowOverlays().size(), 1u);
  auto quick = send("/quick.ajax", false);
  waitFor(quick);
  EXPECT_TRUE(harness->windowOverlays().empty());
  server.release("/slow.ajax");
  waitFor(slow);
}

// For two and then three overlapping requests with overlays, the first completion hides the newest
// overlay at once and removes the oldest one 0.5 s later.
TEST_F(NetworkManagerTest, OverlappingOverlaysFollowNewestHideOldestRemoval) {
  for (int count : {2, 3}) {
    SCOPED_TRACE(count);
    std::vector<std::string> paths;
    std::vector<std::shared_ptr<Outcome>> outcomes;
    for (int i = 0; i < count; ++i) {
      // count is part of the path so the two rounds use separate server entries, for example
      // /r20.ajax for the first request of the two-request round.
      paths.push_back("/r" + std::to_string(count) + std::to_string(i) + ".ajax");
      server.answer(paths.back(), R"({"msg":"success"})");
      server.hold(paths.back());
      outcomes.push_back(send(paths.back(), true));
    }
    auto overlays = overlaysOnWindow();
    ASSERT_EQ(overlays.size(), static_cast<std::size_t>(count));
    auto oldest = overlays.front();
    auto newest = overlays.back();

    server.release(paths.front());
    waitFor(outcomes.front());
    EXPECT_FALSE(newest->isShowing()) << "the newest overlay is hidden at once";
    EXPECT_TRUE(oldest->isShowing()) << "the oldest stays until its removal";
    harness->advance(0.5);
    auto left = overlaysOnWindow();
    EXPECT_EQ(std::count(left.begin(), left.end(), oldest), 0)
        << "the oldest is removed 0.5 s later";
    EXPECT_EQ(std::count(left.begin(), left.end(), newest), 0);
    if (count == 3) {
      // The middle one still covers the window while two requests run, until the next completion.
      ASSERT_EQ(harness->windowOverlays(),
                std::vector<std::shared_ptr<ui::ProgressHUD>>{overlays[1]});
      server.release(paths[1]);
      waitFor(outcomes[1]);
      EXPECT_FALSE(overlays[1]->isShowing());
      harness->advance(0.5);
    } else {
      // The request still running shows no overlay, and its completion finds none to hide.
      EXPECT_TRUE(overlaysOnWindow().empty());
    }
    server.release(paths.back());
    waitFor(outcomes.back());
    EXPECT_TRUE(outcomes.back()->succeeded);
    harness->advance(0.5);
    EXPECT_TRUE(overlaysOnWindow().empty());
  }
}

TEST_F(NetworkManagerTest, ServerThatNeverAnswersEndsInFailureAndHidesTheOverlay) {
  auto settings = foundation::Settings::current();
  // An idle timeout of 0.3 s makes the silent server's request end quickly as TimedOut.
  settings.httpIdleTimeout = 0.3;
  foundation::Settings::setCurrent(settings);
  server.neverAnswer("/never.ajax");
  auto outcome = send("/never.ajax", true);
  EXPECT_EQ(harness->windowOverlays().size(), 1u);
  waitFor(outcome);
  EXPECT_TRUE(outcome->failed);
  EXPECT_EQ(outcome->error.kind, NetworkError::Kind::TimedOut);
  EXPECT_TRUE(harness->windowOverlays().empty());
}

TEST_F(NetworkManagerTest, AServerThatHoldsTheAnswerBackMeetsTheDeadline) {
  auto settings = foundation::Settings::current();
  // The 60 s idle timeout is far beyond the 3 s wait below, so only the 2 s overall deadline can
  // end these requests in time.
  settings.httpDeadline = 2.0;
  settings.httpIdleTimeout = 60.0;
  foundation::Settings::setCurrent(settings);
  const std::string body = R"({"msg":"success","data":")" + std::string(40, 'x') + R"("})";
  struct Case {
    const char* name;
    testsupport::Answer answer;
    bool never = false;
  };
  // The body is 67 bytes (25 of head, 40 x's and 2 of tail). At 2 bytes a second it would take
  // about 34 s, far past the deadline.
  const Case cases[] = {
      {.name = "silent", .never = true},
      {.name = "stalled mid-body", .answer = {.body = body, .stallAfter = body.size() / 2}},
      {.name = "trickle of 2 bytes a second", .answer = {.body = body, .bytesPerSecond = 2}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // &c - cases is the case's index, giving /slow0.ajax, /slow1.ajax and /slow2.ajax.
    const std::string path = std::string("/slow") + std::to_string(&c - cases) + ".ajax";
    if (c.never) {
      server.neverAnswer(path);
    } else {
      server.answer(path, c.answer);
    }
    auto outcome = send(path, true);
    EXPECT_EQ(harness->windowOverlays().size(), 1u);
    harness->runUntil([&] { return outcome->done(); }, 3.0, "the deadline");
    EXPECT_TRUE(outcome->failed);
    EXPECT_EQ(outcome->error.kind, NetworkError::Kind::TimedOut);
    EXPECT_TRUE(harness->windowOverlays().empty());
    // Letting the 0.5 s removal delay pass clears the ended item before the next case.
    harness->advance(0.5);
  }
}

// A screen whose request is decoded on the worker thread into the answer's length.
class DecodingScreen : public ui::ViewController {
 public:
  bool succeeded = false;
  foundation::Json envelope;
  // Receives what the decoder produced; it stays null when the decoder did not run or set nothing.
  std::shared_ptr<const std::size_t> product;
};

TEST_F(NetworkManagerTest, DecodedAnswerIsReadOnTheWorkerAndReachesItsOwner) {
  struct Case {
    const char* name;
    int status;
    const char* body;
    bool decoded;  // the decoder ran
    bool succeeds;
    std::optional<std::size_t> product;
  };
  // The decoder runs only for a 200 answer with a non-blank body. A blank body succeeds without it
  // and leaves product null. An empty optional from the decoder fails the request, and so does a
  // 500 status before any decoding.
  const Case cases[] = {
      {"decoded", 200, R"({"msg":"success","data":[1,2,3]})", true, true, 3},
      {"refused by the decoder", 200, "<html>", true, false, std::nullopt},
      {"server error", 500, R"({"msg":"success"})", false, false, std::nullopt},
      {"blank body", 200, " ", false, true, std::nullopt},
  };
  const auto mainThread = std::this_thread::get_id();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    server.answer("/decoded.ajax", testsupport::Answer{c.status, c.body, "application/json", {}});
    auto screen = std::make_shared<DecodingScreen>();
    auto decoderThread = std::make_shared<std::optional<std::thread::id>>();
    // The decoder fills product with the count of data items and returns the envelope that is
    // passed on as answer.dic. Returning the empty parse result, with error set, refuses the
    // answer.
    postDecodedFor<DecodingScreen, std::size_t>(
        *screen, "/decoded.ajax", {},
        [decoderThread](const std::string& body, std::string& error,
                        std::shared_ptr<const std::size_t>& product) {
          *decoderThread = std::this_thread::get_id();
          auto json = foundation::Json::parse(body);
          if (!json) {
            error = "not ours";
            return json;
          }
          product = std::make_shared<const std::size_t>((*json)["data"].size());
          return std::optional(foundation::Json::object({{"msg", (*json)["msg"]}}));
        },
        [](DecodingScreen& self, const Answer& answer, std::shared_ptr<const std::size_t> product) {
          self.succeeded = true;
          self.envelope = answer.dic;
          self.product = std::move(product);
        });
    // The result lands on the screen rather than in an Outcome, so the test waits for the shared
    // handler to go idle instead. A failure changes nothing on the screen.
    harness->runUntil([&] { return MHAsiNetworkHandler::sharedInstance()->isIdle(); }, 10.0,
                      "the request to complete");
    EXPECT_EQ(decoderThread->has_value(), c.decoded);
    if (*decoderThread) {
      EXPECT_NE(**decoderThread, mainThread);
    }
    EXPECT_EQ(screen->succeeded, c.succeeds);
    EXPECT_EQ(screen->product ? std::optional(*screen->product) : std::nullopt, c.product);
    if (c.product) {
      EXPECT_EQ(screen->envelope, foundation::Json::object({{"msg", "success"}}));
    }
  }
}

TEST_F(NetworkManagerTest, AnOrdinaryAnswerOverItsCapFailsAsAnUnreachableServerDoes) {
  // The default caps: 8 MiB for an answer read into the JSON tree, more for a decoded one.
  constexpr std::size_t kCap = 8 * 1024 * 1024;
  auto answerOf = [](std::size_t size) {
    const std::string head = R"({"msg":"success","data":")";
    const std::string tail = R"("})";
    // Pads the data string so that the whole body is exactly size bytes. For example, kCap + 1
    // gives 8388609 bytes, of which 8388582 are x's.
    return head + std::string(size - head.size() - tail.size(), 'x') + tail;
  };
  // A server that is started and then stopped at once leaves a URL nobody listens on. Its failure
  // kind is the one an oversized answer must match.
  testsupport::ScriptedServer gone;
  gone.start();
  const std::string unreachable = gone.url("/getBalanceAPP.ajax");
  gone.stop();
  auto lost = sendTo(unreachable, true);
  waitFor(lost);
  ASSERT_TRUE(lost->failed);

  struct Case {
    const char* name;
    std::size_t size;
    bool fails;
  } cases[] = {{"over the cap", kCap + 1, true}, {"at the cap", kCap, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    server.answer("/getBalanceAPP.ajax", answerOf(c.size));
    auto outcome = send("/getBalanceAPP.ajax", true);
    waitFor(outcome);
    EXPECT_EQ(outcome->failed, c.fails);
    EXPECT_TRUE(harness->windowOverlays().empty());
    if (c.fails) {
      EXPECT_EQ(outcome->error.kind, lost->error.kind);
    } else {
      EXPECT_EQ(outcome->msg, "success");
    }
    harness->advance(0.5);
  }

  // An answer decoded on the worker, as every station's is, may be larger.
  server.answer("/decoded.ajax", answerOf(2 * kCap));
  auto screen = std::make_shared<DecodingScreen>();
  postDecodedFor<DecodingScreen, std::size_t>(
      *screen, "/decoded.ajax", {},
      [](const std::string& body, std::string&, std::shared_ptr<const std::size_t>& product) {
        product = std::make_shared<const std::size_t>(body.size());
        return std::optional(foundation::Json::object({{"msg", "success"}}));
      },
      [](DecodingScreen& self, const Answer&, std::shared_ptr<const std::size_t> product) {
        self.succeeded = true;
        self.product = std::move(product);
      });
  harness->runUntil([&] { return MHAsiNetworkHandler::sharedInstance()->isIdle(); }, 10.0,
                    "the decoded request to complete");
  EXPECT_TRUE(screen->succeeded);
  ASSERT_TRUE(screen->product);
  EXPECT_EQ(*screen->product, 2 * kCap);
}

}  // namespace
}  // namespace velmorta
