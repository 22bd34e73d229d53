// The log's redaction: whatever a secret's value and what surrounds it, no form of the value (as
// sent, JSON-escaped, form-escaped, inside a JSON string, percent-encoded once or twice) reaches
// the log, in a JSON answer, a form body, a dictionary description, a JSON text inside a JSON
// string, or a payment app's result URL (a signed order, a JSON result, an authorisation code; the
// URL alone, as a value of another URL, or read into a dictionary), cut or not.

#include <fuzzer/FuzzedDataProvider.h>

#include <cctype>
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

std::string lastLine;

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

// The message as the app would log it, with `secret` (`raw` as text) as the value of `key`.
std::string message(int form, int variant, const std::string& key, const Json& secret,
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
      // inside another URL (3), or read into a dictionary (4).
      const std::string result = paymentResult(variant % 3, key, secret, raw, otherKey, otherValue);
      const std::string url = "velmorta://" +
                              std::string(variant % 3 == 2 ? "platformapi" : "safepay") +
                              "/?resultStatus=9000&result=" + foundation::percentEscape(result);
      switch (variant / 3) {
        case 0:
          return kUrlLines[variant % 3] + url + (variant % 3 == 1 ? "--script" : "");
        case 1:
          return "open velmorta://x/?u=" + foundation::percentEscape(url) + " from script";
        default:
          return "result = " + Json::object({{"resultStatus", "9000"}, {"result", result}}).dump();
      }
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size) {
  static bool sinkSet = [] {
    foundation::Log::setSink(
        [](foundation::LogLevel, const std::string& line) { lastLine = line; });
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
  const std::string secret = input.ConsumeRemainingBytesAsString();
  if (secret.size() < 4) return 0;  // too short to tell from the text around it
  // A signed order's fields cannot hold a quote.
  if (form == 4 && variant % 3 == 0 && secret.find('"') != std::string::npos) return 0;

  // A secret may also be a container holding the value.
  const auto shaped = [nested](const std::string& v) {
    return nested ? Json::array({v, Json::object({{"v", v}})}) : Json(v);
  };
  const Json value = shaped(secret);
  const std::string prefix = "answer: " + std::string(filler, '.');
  const std::string text = message(form, variant, key, value, secret, otherKey, otherValue);
  foundation::Log::info(prefix + text);
  const std::string logged = lastLine;
  // The same line with a look-alike of the same shape, which the log masks and quotes as it does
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
  foundation::Log::info(
      prefix + message(form, variant, key, shaped(lookalike), lookalike, otherKey, otherValue));
  const std::string without = lastLine;

  const auto percent = [](const std::string& v) { return foundation::percentEscape(v); };
  const std::vector<std::string> forms = {
      secret,
      jsonEscaped(secret),
      percent(secret),
      jsonEscaped(jsonEscaped(secret)),
      percent(percent(secret)),
      percent(jsonEscaped(secret)),
      percent(percent(jsonEscaped(secret))),
  };
  for (const std::string& raw : forms) {
    for (const std::string& shown : {raw, foundation::Log::escapeControls(raw)}) {
      if (without.find(shown) != std::string::npos) continue;
      if (logged.find(shown) != std::string::npos) {
        std::fprintf(stderr, "secret form \"%s\"\nof message: %s\nin line: %s\n", shown.c_str(),
                     text.c_str(), logged.substr(prefix.size()).c_str());
        FUZZ_CHECK(logged.find(shown) == std::string::npos);
      }
    }
  }
  return 0;
}
