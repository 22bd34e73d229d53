#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/AppDelegate.h"
#include "platform/foundation/Json.h"
#include "platform/foundation/Settings.h"
#include "platform/foundation/Url.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui/UI.h"
#include "support/AppHarness.h"
#include "support/LogLines.h"

namespace velmorta {
namespace {

using foundation::Json;
using foundation::percentEscape;

// What the app logs of a URL another app opens it with (its arrival, its source, that WeChat is
// not its addressee, the result read from it, WeChat's error text) shows the harmless values of
// the result and none of its secrets, whatever shape the result takes. No payment waits, so the
// Alipay results reach the app's own "result = " line.
TEST(OpenedUrlLogTest, LinesOfAnOpenedUrlShowItsHarmlessValuesAndNoSecret) {
  AppHarness h;
  foundation::UserDefaults::standard().setBool("YESORNO", true);
  h.launch<AppDelegate>();
  const std::string app = foundation::Settings::current().appScheme;
  const std::string wx = foundation::Settings::current().weChatAppId;
  const std::string signedOrder = R"(partner="p"&sign="S3CR3T"&sign_type="RSA")";
  const std::string wholeResult =
      Json::object({{"memo", Json::object({{"result", signedOrder}, {"ResultStatus", "9000"}})}})
          .dump();
  const std::string wholeResultShown = R"({"memo":{"result":"***","ResultStatus":"9000"}})";
  std::string deep = signedOrder;
  for (int i = 0; i < 6; ++i) deep = percentEscape(deep);

  struct Case {
    const char* what;
    std::string url;
    std::vector<std::string> lines;  // each found in some line of the log
  };
  const Case cases[] = {
      {"whole result a JSON text",
       app + "://safepay/?" + percentEscape(wholeResult),
       {"跳转到URL schema中配置的地址-->" + app + "://safepay/?" + wholeResultShown,
        app + "://safepay/?" + wholeResultShown + "--script",
        "ignored URL not addressed to WeChat: " + app + "://safepay/?" + wholeResultShown,
        "result = " + Json::object({{wholeResultShown, "***"}}).dump()}},
      {"user part",
       app + "://user:S3CR3T@safepay/?resultStatus=9000&memo=ok",
       {"跳转到URL schema中配置的地址-->" + app + "://***@safepay/?resultStatus=9000&memo=ok",
        R"(result = {"resultStatus":"9000","memo":"ok"})"}},
      {"keys in any case",
       app + "://platformapi/?SIGN=S3&resultStatus=9000&result=success%3Dtrue%26authCode%3DS3CR3T",
       {app + "://platformapi/?SIGN=***&resultStatus=9000&result=***--script",
        R"(result = {"SIGN":"***","resultStatus":"9000","result":"***"})"}},
      {"encoded six times",
       app + "://safepay/?resultStatus=6001&result=" + deep,
       {"跳转到URL schema中配置的地址-->" + app + "://safepay/?resultStatus=6001&result=***",
        R"(result = {"resultStatus":"6001","result":"***"})"}},
      {"WeChat authorisation",
       wx + "://oauth?code=S3CR3T&state=velmorta",
       {"跳转到URL schema中配置的地址-->" + wx + "://oauth?code=***&state=***"}},
      {"WeChat error text holding a field",
       wx + "://pay/?ret=-1&errStr=" + percentEscape("失败&code=S3CR3T"),
       {"错误，retcode = -1, retstr = 失败&code=***"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    LogLines log;
    EXPECT_TRUE(ui::Application::shared().openURL(c.url, "script"));
    for (const std::string& line : c.lines) EXPECT_TRUE(log.contains(line)) << line;
    EXPECT_FALSE(log.contains("S3"));
  }
}

}  // namespace
}  // namespace velmorta
