#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "platform/foundation/Json.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/Url.h"

namespace foundation {
namespace {

TEST(LogTest, RedactsSecretValuesInJsonFormAndDictionaryTexts) {
  struct Case {
    const char* in;
    const char* out;
  };
  const Case cases[] = {
      {R"({"userPhone":"13800000000","userPwd":"s3cret","msg":"success"})",
       R"({"userPhone":"13800000000","userPwd":"***","msg":"success"})"},
      {R"({"token":123456,"orderId":"A1"})", R"({"token":***,"orderId":"A1"})"},
      {R"({"Token" : "a\"b,c", "SIGN":"x"})", R"({"Token" : "***", "SIGN":"***"})"},
      {"userPhone=138&password=p%40ss&securityCode=1234&pileSN=A",
       "userPhone=138&password=***&securityCode=***&pileSN=A"},
      {"pwd=1&oldPassword=2&newPassword=3&newuserPwd=4&rePassword=5",
       "pwd=***&oldPassword=***&newPassword=***&newuserPwd=***&rePassword=***"},
      {"{\n    noncestr = 5K8264ILTKCH16CQ;\n    prepayid = \"wx2017 abc\";\n"
       "    \"sign\" = C380BEC2;\n    timestamp = 1412000000;\n}",
       "{\n    noncestr = ***;\n    prepayid = \"***\";\n"
       "    \"sign\" = ***;\n    timestamp = 1412000000;\n}"},
      // A JSON answer logged inside another JSON string.
      {R"({"body":"{\"newPassword\":\"abc\",\"a\":1}"})",
       R"({"body":"{\"newPassword\":\"***\",\"a\":1}"})"},
      // Keys that only contain a secret word are not secret.
      {"signature=abc&mypassword=x&tokenType=bearer&token_id=1",
       "signature=abc&mypassword=x&tokenType=bearer&token_id=1"},
      {"password", "password"},
      {"token=", "token="},
      // Containers are masked whole; what follows them is kept.
      {R"({"sign":["a","b]"],"n":1})", R"({"sign":***,"n":1})"},
      {R"({"token":{"v":"x","w":[1]},"n":1})", R"({"token":***,"n":1})"},
      {"{\n    sign = (\n        a,\n        b\n    );\n    n = 1;\n}",
       "{\n    sign = ***;\n    n = 1;\n}"},
      // A quote inside a secret of a JSON text logged inside a JSON string.
      {R"({"body":"{\"pwd\":\"a\\\"b\\\\\",\"n\":1}"})", R"({"body":"{\"pwd\":\"***\",\"n\":1}"})"},
      // A container in a JSON text inside a JSON string: brackets in its strings do not close it.
      {R"({"body":"{\"sign\":[\"a}b]\\\"c\",{\"v\":\"d)\"}],\"n\":1}"})",
       R"({"body":"{\"sign\":***,\"n\":1}"})"},
      // What only looks like a JSON text inside a string ends with that string; the real secret
      // after it is still found.
      {R"({"note":"x\",\"token\":\"**","sign":"S3\",\"msg\"CR3T","n":1})",
       R"({"note":"x\",\"token\":\"***","sign":"***","n":1})"},
      {R"({"note":"a sign = (b;","sign":["S3]CR3T"],"n":1})",
       R"({"note":"a sign = ***","sign":***,"n":1})"},
      {R"({"note":"token=","sign":"S3CR3T"})", R"({"note":"token=","sign":"***"})"},
      // A value that only looks like a key opening a container ("sign={" in a JSON text inside a
      // JSON string) swallows the real key after it, whose value runs past the guessed end of that
      // container: it is still masked.
      {R"({"result":"{\"k\":\"sign={\",\"auth_code\":[\"[7]}\",{\"v\":\"S3[7]}\"}],\"n\":1}"})",
       R"({"result":"{\"k\":\"sign=***,\"n\":1}"})"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.in);
    EXPECT_EQ(Log::redact(c.in), c.out);
  }
}

TEST(LogTest, EverySecretKeyIsMaskedInEveryForm) {
  const char* keys[] = {"password", "pwd",        "rePassword",  "token",
                        "sign",     "prepayid",   "noncestr",    "securityCode",
                        "userPwd",  "newuserPwd", "oldPassword", "newPassword"};
  for (const std::string key : keys) {
    const std::string forms[] = {
        R"({"a":1,")" + key + R"(":"S3CR3T","b":2})",
        R"({")" + key + R"(" : 5150})",
        "a=1&" + key + "=S3CR3T&b=2",
        "{\n    " + key + " = S3CR3T;\n}",
        "{\n    \"" + key + "\" = \"S3 CR3T\";\n}",
        R"({"body":"{\")" + key + R"(\":\"S3CR3T\"}"})",
    };
    for (const std::string& form : forms) {
      SCOPED_TRACE(form);
      const std::string redacted = Log::redact(form);
      EXPECT_EQ(redacted.find("S3"), std::string::npos) << redacted;
      EXPECT_EQ(redacted.find("5150"), std::string::npos) << redacted;
      EXPECT_NE(redacted.find("***"), std::string::npos) << redacted;
    }
  }
}

// A payment app's result comes back as a URL that carries the signed order percent-encoded, once,
// or twice when it is a value inside another URL, as a form or as JSON; an authorisation result
// carries its code. None of it reaches the log, whatever the letter case of the escapes.
TEST(LogTest, SecretsInsideUrlsAreMaskedInEveryEncoding) {
  struct Case {
    const char* what;
    std::string in;
    std::string out;
  };
  const Case cases[] = {
      {"payment result",
       "跳转到URL schema中配置的地址-->velmorta://safepay/?resultStatus=9000&result="
       "partner%3D%22p%22%26sign%3D%22S3CR3T%2B%2F%3D%22%26sign_type%3D%22RSA%22",
       "跳转到URL schema中配置的地址-->velmorta://safepay/?resultStatus=9000&result="
       "partner%3D%22p%22%26sign%3D%22***%22%26sign_type%3D%22RSA%22"},
      // Nothing escapes a quote in those fields: a backslash ending the one before is just text.
      {"field ending in a backslash",
       "velmorta://safepay/?result=partner%3D%22p%5C%22%26sign%3D%22S3CR3T%22",
       "velmorta://safepay/?result=partner%3D%22p%5C%22%26sign%3D%22***%22"},
      {"lower-case escapes", "velmorta://safepay/?result=sign%3dS3CR3T%26a%3d1--script",
       "velmorta://safepay/?result=sign%3d***%26a%3d1--script"},
      {"nested in another URL's value",
       "velmorta://x/?u=velmorta%3A%2F%2Fsafepay%2F%3Fresult%3Dpartner%253D%2522p%2522%2526"
       "sign%253D%2522S3CR3T%2522 (tail)",
       "velmorta://x/?u=velmorta%3A%2F%2Fsafepay%2F%3Fresult%3Dpartner%253D%2522p%2522%2526"
       "sign%253D%2522***%2522 (tail)"},
      {"JSON-shaped result",
       "ignored URL not addressed to WeChat: velmorta://safepay/?result=%7B%22alipay_trade_app_"
       "pay_response%22%3A%7B%22code%22%3A%2210000%22%7D%2C%22sign%22%3A%22S3CR3T%22%2C%22"
       "sign_type%22%3A%22RSA2%22%7D",
       "ignored URL not addressed to WeChat: velmorta://safepay/?result=%7B%22alipay_trade_app_"
       "pay_response%22%3A%7B%22code%22%3A%2210000%22%7D%2C%22sign%22%3A%22***%22%2C%22"
       "sign_type%22%3A%22RSA2%22%7D"},
      {"authorisation result",
       "velmorta://platformapi/?resultStatus=9000&result=success%3Dtrue%26auth_code%3DS3CR3T"
       "%26result_code%3D200",
       "velmorta://platformapi/?resultStatus=9000&result=success%3Dtrue%26auth_code%3D***"
       "%26result_code%3D200"},
      {"authorisation result read", R"(result = {"result":"auth_code=S3CR3T&user_id=2088"})",
       R"(result = {"result":"auth_code=***&user_id=2088"})"},
      // Another field's value ends in "sign=": its closing quote cannot hide the next key.
      {"signed order read, a field ending in a key",
       R"(result = {"result":"partner=\"p\"&body=\"a&sign=\"&pwd=\"S3CR3T\"&sign_type=\"RSA\""})",
       R"(result = {"result":"partner=\"p\"&body=\"a&sign=\"***\"***\"&sign_type=\"RSA\""})"},
      {"URL in a JSON string",
       R"({"url":"velmorta://safepay/?result=token%3DS3CR3T%26a%3D1","n":1})",
       R"({"url":"velmorta://safepay/?result=token%3D***%26a%3D1","n":1})"},
      // Nothing secret: the URL stays as it was.
      {"no secret", "http://127.0.0.1/bapp?q=%E5%A5%BD&signature%3Dabc%26x=100%25",
       "http://127.0.0.1/bapp?q=%E5%A5%BD&signature%3Dabc%26x=100%25"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(Log::redact(c.in), c.out);
  }
}

std::string encoded(std::string text, int times) {
  for (int i = 0; i < times; ++i) text = percentEscape(text);
  return text;
}

// Keys written in capitals, in camel case or with '_', a user part of a URL, and a URL encoded
// many times over (a value once more for each URL it went into) still leave no secret.
TEST(LogTest, SecretsAreMaskedWhateverTheKeysCaseAndHoweverDeepTheEncoding) {
  struct Case {
    const char* what;
    std::string in;
    std::string out;
  };
  const Case cases[] = {
      {"camel case", R"({"authCode":"S3CR3T","userPWD":"S3CR3T","n":1})",
       R"({"authCode":"***","userPWD":"***","n":1})"},
      {"capitals and '_'", "SIGN=S3CR3T&AUTH_CODE=S3CR3T&new_password=S3CR3T&n=1",
       "SIGN=***&AUTH_CODE=***&new_password=***&n=1"},
      {"camel case in a URL", "velmorta://platformapi/?result=success%3Dtrue%26authCode%3DS3CR3T",
       "velmorta://platformapi/?result=success%3Dtrue%26authCode%3D***"},
      {"user part", "open velmorta://user:S3CR3T@safepay/?resultStatus=9000 now",
       "open velmorta://***@safepay/?resultStatus=9000 now"},
      {"user part of a URL in another URL's value",
       "velmorta://x/?u=velmorta%3A%2F%2Fuser%3AS3CR3T%40safepay%2F",
       "velmorta://x/?u=velmorta%3A%2F%2F***%40safepay%2F"},
      {"encoded five times", "velmorta://x/?u=" + encoded("sign=S3CR3T&a=1", 5),
       "velmorta://x/?u=" + encoded("sign=", 5) + "***" + encoded("&a=1", 5)},
      {"encoded as often as is read", "velmorta://x/?u=" + encoded("sign=S3CR3T&a=1", 32),
       "velmorta://x/?u=" + encoded("sign=", 32) + "***" + encoded("&a=1", 32)},
      {"encoded more often than is read", "velmorta://x/?u=" + encoded("a=S3CR3T", 33) + " tail",
       "*** tail"},
  };
  static_assert(Log::kMaxDecodings == 32);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(Log::redact(c.in), c.out);
  }
}

// What another app hands back is shown by an allow-list: only the values of harmless keys, and a
// result handed over as one JSON text is shown as its members.
TEST(LogTest, HandedBackUrlsAndResultsShowOnlyHarmlessValues) {
  const std::string signedOrder = R"(partner="p"&sign="S3CR3T"&sign_type="RSA")";
  const std::string wholeResult =
      Json::object({{"memo", Json::object({{"result", signedOrder}, {"ResultStatus", "9000"}})}})
          .dump();
  const std::string wholeResultShown = R"({"memo":{"result":"***","ResultStatus":"9000"}})";
  struct Case {
    const char* what;
    std::string in;
    std::string out;
  };
  const Case urls[] = {
      {"payment result",
       "velmorta://safepay/?resultStatus=9000&memo=%E6%88%90%E5%8A%9F&result=" +
           percentEscape(signedOrder),
       "velmorta://safepay/?resultStatus=9000&memo=%E6%88%90%E5%8A%9F&result=***"},
      {"whole query a JSON text, encoded", "velmorta://safepay/?" + percentEscape(wholeResult),
       "velmorta://safepay/?" + wholeResultShown},
      {"whole query a JSON text", "velmorta://safepay/?" + wholeResult,
       "velmorta://safepay/?" + wholeResultShown},
      {"WeChat authorisation", "wx0123456789abcdef://oauth?code=S3CR3T&state=velmorta",
       "wx0123456789abcdef://oauth?code=***&state=***"},
      {"WeChat payment", "wx0123456789abcdef://pay/?ret=-2&errStr=%E5%8F%96%E6%B6%88&returnKey=S3",
       "wx0123456789abcdef://pay/?ret=-2&errStr=%E5%8F%96%E6%B6%88&returnKey=***"},
      {"user part", "velmorta://user:S3CR3T@safepay/?resultStatus=9000",
       "velmorta://***@safepay/?resultStatus=9000"},
      {"keys in any case", "velmorta://safepay/?RESULT_STATUS=9000&SIGN=S3CR3T&authCode=S3CR3T",
       "velmorta://safepay/?RESULT_STATUS=9000&SIGN=***&authCode=***"},
      {"a harmless key holding fields", "velmorta://safepay/?memo=ok%26code%3DS3CR3T&ret=0",
       "velmorta://safepay/?memo=ok&code=***&ret=0"},
      {"a harmless key holding JSON",
       "velmorta://safepay/?memo=" + percentEscape(R"({"sign":"S3CR3T","ret":0})"),
       R"(velmorta://safepay/?memo={"sign":"***","ret":0})"},
      {"a key that is no name", "velmorta://safepay/?%22sign%22%3A%22S3CR3T%22&ret=0",
       "velmorta://safepay/?***&ret=0"},
      {"encoded past reading", "velmorta://safepay/?" + encoded("ret=0&sign=S3CR3T", 40),
       "velmorta://safepay/?***"},
      {"fragment and path", "velmorta://cb/sign=S3CR3T/x#access_token=S3CR3T&ret=0",
       "velmorta://cb/***/x#access_token=***&ret=0"},
      {"nothing to mask", "velmorta://other/path", "velmorta://other/path"},
      {"IPv6 host", "http://[::1]:8080/cb?ret=0", "http://[::1]:8080/cb?ret=0"},
  };
  for (const Case& c : urls) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(Log::allowListedUrl(c.in), c.out);
  }

  const Case results[] = {
      {"payment result",
       Json::object({{"resultStatus", "9000"}, {"memo", "成功"}, {"result", signedOrder}}).dump(),
       R"({"resultStatus":"9000","memo":"成功","result":"***"})"},
      // A query without '=' is read as one key with an empty value.
      {"whole query a JSON text", Json::object({{wholeResult, ""}}).dump(),
       Json::object({{wholeResultShown, "***"}}).dump()},
      {"numbers and containers",
       R"({"ret":0,"token":123456,"memo":[{"errCode":-1,"auth_code":"S3CR3T"}]})",
       R"({"ret":0,"token":"***","memo":[{"errCode":-1,"auth_code":"***"}]})"},
  };
  for (const Case& c : results) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(Log::allowListedResult(*Json::parse(c.in)), c.out);
  }

  EXPECT_EQ(Log::allowListedValue("errStr", "用户取消"), "用户取消");
  EXPECT_EQ(Log::allowListedValue("errStr", "失败&code=S3CR3T"), "失败&code=***");
  EXPECT_EQ(Log::allowListedValue("memo", R"(失败 {"code":"S3CR3T")"), "***");
  EXPECT_EQ(Log::allowListedValue("returnKey", "S3CR3T"), "***");
}

class LogSinkTest : public ::testing::Test {
 protected:
  void SetUp() override {
    previous = Log::setSink([this](LogLevel level, const std::string& line) {
      lines.push_back(line);
      levels.push_back(level);
    });
  }
  void TearDown() override {
    Log::setSink(previous);
    Log::setMinimumLevel(LogLevel::Info);
  }
  Log::Sink previous;
  std::vector<std::string> lines;
  std::vector<LogLevel> levels;
};

TEST_F(LogSinkTest, LongLinesAreCutOnACharacterBoundaryWithoutLeakingACutSecret) {
  std::string chinese;
  for (int i = 0; i < 2000; ++i) chinese += "站";  // 3 bytes each
  Log::info(chinese);
  ASSERT_EQ(lines.size(), 1u);
  const std::string marker = "... [truncated, 6000 bytes]";
  ASSERT_GT(lines[0].size(), marker.size());
  EXPECT_EQ(lines[0].substr(lines[0].size() - marker.size()), marker);
  const std::string kept = lines[0].substr(0, lines[0].size() - marker.size());
  EXPECT_LE(kept.size(), Log::kMaxLength);
  EXPECT_EQ(kept.size() % 3, 0u);
  EXPECT_GT(kept.size(), Log::kMaxLength - 3);

  // The cut falls inside the token's value.
  const std::string secret = "SECRETSECRET";
  Log::info(std::string(Log::kMaxLength - 12, 'x') + "\"token\":\"" + secret + "\"}");
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[1].find("SEC"), std::string::npos) << lines[1].substr(Log::kMaxLength - 20);
}

TEST_F(LogSinkTest, ControlCharactersInAValueAreEscapedSoTheLineStaysWhole) {
  using namespace std::string_literals;
  Log::info("msg=\"a\0b\" after"s);
  Log::info("stationName=A\n[ERROR] forged\r\t\x1b[31m\x7f end");
  EXPECT_EQ(lines, (std::vector<std::string>{
                       R"(msg="a\x00b" after)",
                       R"(stationName=A\n[ERROR] forged\r\t\x1b[31m\x7f end)",
                   }));
}

TEST_F(LogSinkTest, LevelsBelowTheMinimumAreDroppedAndThreadsDoNotInterleave) {
  Log::debug("hidden");
  Log::warning("shown");
  EXPECT_EQ(lines, std::vector<std::string>{"shown"});
  Log::setMinimumLevel(LogLevel::Debug);
  Log::debug("now shown");
  EXPECT_EQ(levels.back(), LogLevel::Debug);

  lines.clear();
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t) {
    threads.emplace_back([] {
      for (int i = 0; i < 200; ++i) Log::info("line");
    });
  }
  for (auto& thread : threads) thread.join();
  EXPECT_EQ(lines.size(), 800u);
}

}  // namespace
}  // namespace foundation
