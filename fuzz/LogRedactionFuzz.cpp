// The log's redaction: whatever a secret's value and what surrounds it, no form of the value (as
// sent, JSON-escaped, form-escaped, inside a JSON string) reaches the log, in a JSON answer, a form
// body, a dictionary description or a JSON text inside a JSON string, cut or not.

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
    "password",   "pwd",   "userPwd", "newuserPwd", "newPassword", "oldPassword",
    "rePassword", "token", "sign",    "prepayid",   "noncestr",    "securityCode",
};

std::string lastLine;

std::string jsonEscaped(const std::string& text) {
  const std::string dumped = Json(text).dump();
  return dumped.substr(1, dumped.size() - 2);
}

// The message as the app would log it, with `secret` as the value of `key`.
std::string message(int form, const std::string& key, const Json& secret,
                    const std::string& otherKey, const std::string& otherValue) {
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
    default: {
      const std::string inner = Json::object({{key, secret}, {otherKey, otherValue}}).dump();
      return Json::object({{"body", inner}, {"n", 1}}).dump();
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
  const int form = input.ConsumeIntegralInRange(0, 3);
  const bool nested = input.ConsumeBool();
  const std::size_t filler = input.ConsumeIntegralInRange<std::size_t>(0, 4200);
  const std::string otherKey = input.ConsumeRandomLengthString(16);
  const std::string otherValue = input.ConsumeRandomLengthString(32);
  const std::string secret = input.ConsumeRemainingBytesAsString();
  if (secret.size() < 4) return 0;  // too short to tell from the text around it

  // A secret may also be a container holding the value.
  const Json value = nested ? Json::array({secret, Json::object({{"v", secret}})}) : Json(secret);
  const std::string prefix = "answer: " + std::string(filler, '.');
  const std::string text = message(form, key, value, otherKey, otherValue);
  foundation::Log::info(prefix + text);
  const std::string logged = lastLine;
  // The same line without the secret, the value in the same shape (so masked the same way): what
  // of the value's forms shows there comes from elsewhere.
  const Json blank = nested ? Json::array({"", Json::object({{"v", ""}})}) : Json("");
  foundation::Log::info(prefix + message(form, key, blank, otherKey, otherValue));
  const std::string without = lastLine;

  const std::vector<std::string> forms = {
      secret,
      jsonEscaped(secret),
      foundation::percentEscape(secret),
      jsonEscaped(jsonEscaped(secret)),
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
