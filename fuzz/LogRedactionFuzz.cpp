// The log's redaction: whatever a secret's value and what surrounds it, no form of the value (as
// sent, JSON-escaped, form-escaped, inside a JSON string, percent-encoded once or many times)
// reaches the log, in a JSON answer, a form body, a dictionary description, a JSON text inside a
// JSON string, or a payment app's result URL (a signed order, a JSON result, an authorisation code;
// the URL alone, as a value of another URL encoded any number of times, or read into a
// dictionary), cut or not, whatever the letter case and spelling of its key ("authCode",
// "AUTH_CODE"). Nor does it reach the lines that show what another app hands back (an opened URL,
// the result read from it, WeChat's error text), which show only harmless values: a result handed
// over as one JSON text, a password in the URL's user part, a WeChat authorisation code.

#include <fuzzer/FuzzedDataProvider.h>

#include <cctype>
#include <cstdint>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "platform/foundation/Json.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/Url.h"
#include "platform/foundation/UserDefaults.h"

using foundation::Json;

namespace {

const char* const kSecretKeys[] = {
    "password", "pwd",  "userPwd",  "newuserPwd", "newPassword",  "oldPassword", "rePassword",
    "token",    "sign", "prepayid", "noncestr",   "securityCode", "auth_code",
};

// How the app logs a URL handed back to it.
const char* const kUrlLines[] = {"跳转到URL schema中配置的地址-->", "",
                                 "ignored URL not addressed to WeChat: "};

std::vector<std::string> lines;

std::string jsonEscaped(const std::string& text) {
  const std::string dumped = Json(text).dump();
  return dumped.substr(1, dumped.size() - 2);
}

std::string withoutQuotes(std::string text) {
  std::erase(text, '"');
  return text;
}

// The result a payment app hands back, with `raw` (or `secret`, in the JSON result) as the value
// of `key`: a signed order's fields (quoted, with no way to escape a quote: the caller gives a
// value without one), a JSON result, an authorisation result (a form, its values form-escaped).
std::string paymentResult(int shape, const std::string& key, const Json& secret,
                          const std::string& raw, const std::string& otherKey,
                          const std::string& otherValue) {
  switch (shape) {
    case 0:
      return "partner=\"2088\"&" + withoutQuotes(otherKey) + "=\"" + withoutQuotes(otherValue) +
             "\"&" + key + "=\"" + raw + "\"&sign_type=\"RSA\"";
    case 1:
      return Json::object({{"alipay_trade_app_pay_response",
                            Json::object({{"code", "10000"}, {otherKey, otherValue}})},
                           {key, secret},
                           {"sign_type", "RSA2"}})
          .dump();
    default:
      return "success=true&" + foundation::percentEscape(otherKey) + "=" +
             foundation::percentEscape(otherValue) + "&" + key + "=" +
             foundation::percentEscape(raw) + "&result_code=200";
  }
}

std::string encoded(std::string text, int times) {
  for (int i = 0; i < times; ++i) text = foundation::percentEscape(text);
  return text;
}

// The key as another writer may spell it: as listed, in camel case ("auth_code" as "authCode"),
// or with a '_' inside ("pass_word").
std::string spelled(std::string key, int style, std::size_t at) {
  if (style == 1) {
    std::string camel;
    for (std::size_t k = 0; k < key.size(); ++k) {
      if (key[k] == '_' && k + 1 < key.size()) {
        camel.push_back(static_cast<char>(std::toupper(static_cast<unsigned char>(key[++k]))));
      } else {
        camel.push_back(key[k]);
      }
    }
    return camel;
  }
  if (style == 2) key.insert(1 + at % (key.size() - 1), "_");
  return key;
}

// A URL that another app opens the app with, carrying `raw` (`secret` in a JSON result) as the
// value of `key` (or of the URL's password, or WeChat's code), and the app's lines about it.
std::vector<std::string> handedBack(int shape, int layers, const std::string& key,
                                    const Json& secret, const std::string& raw,
                                    const std::string& otherKey, const std::string& otherValue) {
  using foundation::Log;
  using foundation::percentEscape;
  const std::string result = paymentResult(layers % 3, key, secret, raw, otherKey, otherValue);
  const std::string wholeResult =
      Json::object({{"memo", Json::object({{"result", result}, {"ResultStatus", "9000"}})}}).dump();
  const std::string wx = "wx0123456789abcdef://";
  std::string url;
  std::string errStr;
  switch (shape) {
    case 0:
      url = "velmorta://safepay/?resultStatus=9000&memo=" + percentEscape(otherValue) + "&" +
            percentEscape(key) + "=" + percentEscape(raw);
      break;
    case 1:
      url = "velmorta://platformapi/?resultStatus=9000&result=" + percentEscape(result);
      break;
    case 2:
      url = "velmorta://safepay/?" + percentEscape(wholeResult);
      break;
    case 3:
      url = "velmorta://safepay/?" + wholeResult;
      break;
    case 4:
      url = "velmorta://" + percentEscape(otherKey) + ":" + percentEscape(raw) +
            "@safepay/?resultStatus=9000";
      break;
    case 5:
      url = wx + "oauth?code=" + percentEscape(raw) + "&state=" + percentEscape(otherValue);
      break;
    case 6:
      errStr = otherValue + "&" + key + "=" + percentEscape(raw);
      url = wx + "pay/?ret=-1&errStr=" + percentEscape(errStr);
      break;
    case 7:
      url = "velmorta://safepay/?resultStatus=9000&result=" + encoded(result, 1 + layers);
      break;
    default:
      url = "velmorta://cb/#" + key + "=" + percentEscape(raw) + "&ret=0";
      break;
  }
  std::vector<foundation::Json::Member> items;
  if (auto parsed = foundation::Url::parse(url)) {
    for (auto& [k, v] : parsed->queryItems()) items.emplace_back(std::move(k), Json(std::move(v)));
  }
  const std::string shown = Log::allowListedUrl(url);
  return {"跳转到URL schema中配置的地址-->" + shown, shown + "--script",
          "ignored URL not addressed to WeChat: " + shown,
          "result = " + Log::allowListedResult(Json::object(std::move(items))),
          "错误，retcode = -1, retstr = " + Log::allowListedValue("errStr", errStr)};
}

// The message as the app would log it, with `secret` (`raw` as text) as the value of `key`.
std::string message(int form, int variant, int layers, const std::string& key, const Json& secret,
                    const std::string& raw, const std::string& otherKey,
                    const std::string& otherValue) {
  switch (form) {
    case 0:
      return Json::object({{otherKey, otherValue}, {key, secret}, {"msg", "success"}}).dump();
    case 1:
      return foundation::formEncode(
          {{otherKey, otherValue}, {key, foundation::text(secret)}, {"pileSN", "VELM_AC00001"}});
    case 2: {
      foundation::UserDefaults dictionary;  // never loaded: kept in memory only
      dictionary.setString(otherKey, otherValue);
      dictionary.setObject(key, secret);
      return dictionary.description();
    }
    case 3: {
      const std::string inner = Json::object({{key, secret}, {otherKey, otherValue}}).dump();
      return Json::object({{"body", inner}, {"n", 1}}).dump();
    }
    default: {
      // A result URL: logged as it came (variant 0 to 2, each way the app writes it), as a value
      // inside another URL, encoded once more for each of `layers` URLs around that (3), or read
      // into a dictionary (4).
      const std::string result = paymentResult(variant % 3, key, secret, raw, otherKey, otherValue);
      const std::string url = "velmorta://" +
                              std::string(variant % 3 == 2 ? "platformapi" : "safepay") +
                              "/?resultStatus=9000&result=" + foundation::percentEscape(result);
      switch (variant / 3) {
        case 0:
          return kUrlLines[variant % 3] + url + (variant % 3 == 1 ? "--script" : "");
        case 1:
          return "open velmorta://x/?u=" + encoded(url, 1 + layers) + " from script";
        default:
          return "result = " + Json::object({{"resultStatus", "9000"}, {"result", result}}).dump();
      }
    }
  }
}

// Logs each line after `prefix`; what reached the log, a line each.
std::string logged(const std::string& prefix, const std::vector<std::string>& messages) {
  lines.clear();
  for (const std::string& message : messages) foundation::Log::info(prefix + message);
  std::string all;
  for (const std::string& line : lines) all += line + "\n";
  return all;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size) {
  static bool sinkSet = [] {
    foundation::Log::setSink(
        [](foundation::LogLevel, const std::string& line) { lines.push_back(line); });
    return true;
  }();
  (void)sinkSet;

  FuzzedDataProvider input(data, size);
  std::string key = input.PickValueInArray(kSecretKeys);
  for (char& c : key) {
    if (input.ConsumeBool()) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  }
  const int form = input.ConsumeIntegralInRange(0, 4);
  const int variant = input.ConsumeIntegralInRange(0, 8);
  const bool nested = input.ConsumeBool();
  const std::size_t filler = input.ConsumeIntegralInRange<std::size_t>(0, 4200);
  const std::string otherKey = input.ConsumeRandomLengthString(16);
  const std::string otherValue = input.ConsumeRandomLengthString(32);
  const int keyStyle = input.ConsumeIntegralInRange(0, 2);
  const std::size_t underscoreAt = input.ConsumeIntegral<std::uint8_t>();
  const int layers = input.ConsumeIntegralInRange(0, 40);
  const bool handedBackLines = input.ConsumeBool();
  const std::string secret = input.ConsumeRemainingBytesAsString();
  if (secret.size() < 4) return 0;  // too short to tell from the text around it
  // A signed order's fields cannot hold a quote.
  if (form == 4 && variant % 3 == 0 && secret.find('"') != std::string::npos) return 0;
  key = spelled(key, keyStyle, underscoreAt);

  // A secret may also be a container holding the value.
  const auto shaped = [nested](const std::string& v) {
    return nested ? Json::array({v, Json::object({{"v", v}})}) : Json(v);
  };
  const auto messages = [&](const std::string& v) {
    if (handedBackLines)
      return handedBack(variant, layers, key, shaped(v), v, otherKey, otherValue);
    return std::vector<std::string>{
        message(form, variant, layers, key, shaped(v), v, otherKey, otherValue)};
  };
  const std::string prefix = "answer: " + std::string(filler, '.');
  const std::vector<std::string> sent = messages(secret);
  const std::string shownLines = logged(prefix, sent);
  // The same lines with a look-alike of the same shape, which the log masks and quotes as it does
  // the secret: what of the value's forms shows there comes from elsewhere (the text around it,
  // the mask itself). A value with no letter or digit cannot be told from its look-alike.
  std::string lookalike = secret;
  for (char& c : lookalike) {
    if (std::isdigit(static_cast<unsigned char>(c))) {
      c = c == '0' ? '1' : '0';
    } else if (std::isalpha(static_cast<unsigned char>(c))) {
      c = c == 'x' ? 'y' : 'x';
    }
  }
  const std::string without = logged(prefix, messages(lookalike));

  std::vector<std::string> forms = {
      secret,
      jsonEscaped(secret),
      jsonEscaped(jsonEscaped(secret)),
  };
  for (int times = 1; times <= layers + 3; ++times) {
    forms.push_back(encoded(secret, times));
    forms.push_back(encoded(jsonEscaped(secret), times));
  }
  for (const std::string& raw : forms) {
    for (const std::string& shown : {raw, foundation::Log::escapeControls(raw)}) {
      if (without.find(shown) != std::string::npos) continue;
      if (shownLines.find(shown) != std::string::npos) {
        std::string what;
        for (const std::string& m : sent) what += m + "\n";
        std::fprintf(stderr, "secret form \"%s\"\nof messages:\n%sin lines:\n%s", shown.c_str(),
                     what.c_str(), shownLines.c_str());
        FUZZ_CHECK(shownLines.find(shown) == std::string::npos);
      }
    }
  }
  return 0;
}
