/*
 * Builds the program's settings in layers: the defaults in the struct, then the config.json in the
 * data folder, then one environment variable per field. kFields maps each field to its JSON key,
 * its variable name and, for numbers, the lowest value it accepts. Every text, whether from the
 * environment or a JSON string, goes through applyText, which parses by the member's type and logs
 * a bad value instead of storing it. load() makes and locks down the data folder before reading
 * the file, and current() loads once, with setCurrent() taking its place.
 */
#include "platform/foundation/Settings.h"

#include <sys/stat.h>

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <mutex>
#include <sstream>
#include <utility>
#include <variant>

#include "platform/foundation/Json.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/TransportPolicy.h"

#ifndef VELMORTA_DEFAULT_RESOURCES_DIR
#define VELMORTA_DEFAULT_RESOURCES_DIR "resources"
#endif

namespace foundation {

namespace {

// A number setting accepts only values in its range; anything else keeps the value it had.
struct Range {
  // The lower bound only; there is no upper one.
  double min;
  bool minInclusive;
};

struct Field {
  const char* key;  // in config.json
  const char* env;
  std::variant<std::string Settings::*, double Settings::*, long long Settings::*, bool Settings::*>
      member;
  // The default bound accepts only values above zero, so a time-out, cap or screen size of 0 is
  // refused; launchDelay's inclusive bound also lets 0 through.
  Range range = {0, false};
};

// The data folder is not here: it decides where config.json is, so only the environment sets it.
const Field kFields[] = {
    {"resourcesDir", "VELMORTA_RESOURCES_DIR", &Settings::resourcesDir},
    {"serverBaseUrl", "VELMORTA_SERVER_BASE_URL", &Settings::serverBaseUrl},
    {"imageBaseUrl", "VELMORTA_IMAGE_BASE_URL", &Settings::imageBaseUrl},
    {"mapApiKey", "VELMORTA_MAP_API_KEY", &Settings::mapApiKey},
    {"weChatAppId", "VELMORTA_WECHAT_APP_ID", &Settings::weChatAppId},
    {"appScheme", "VELMORTA_APP_SCHEME", &Settings::appScheme},
    {"launchDelay", "VELMORTA_LAUNCH_DELAY", &Settings::launchDelay, {0, true}},
    {"httpConnectTimeout", "VELMORTA_HTTP_CONNECT_TIMEOUT", &Settings::httpConnectTimeout},
    {"httpIdleTimeout", "VELMORTA_HTTP_IDLE_TIMEOUT", &Settings::httpIdleTimeout},
    {"httpDeadline", "VELMORTA_HTTP_DEADLINE", &Settings::httpDeadline},
    {"httpBodyCap", "VELMORTA_HTTP_BODY_CAP", &Settings::httpBodyCap},
    {"httpAnswerCap", "VELMORTA_HTTP_ANSWER_CAP", &Settings::httpAnswerCap},
    {"cleartextHosts", "VELMORTA_CLEARTEXT_HOSTS", &Settings::cleartextHosts},
    {"screenWidth", "VELMORTA_SCREEN_WIDTH", &Settings::screenWidth},
    {"screenHeight", "VELMORTA_SCREEN_HEIGHT", &Settings::screenHeight},
    {"defaultLocation", "VELMORTA_DEFAULT_LOCATION", &Settings::defaultLocation},
    {"paymentAppsInstalled", "VELMORTA_PAYMENT_APPS_INSTALLED", &Settings::paymentAppsInstalled},
    {"paymentProviderKey", "VELMORTA_PAYMENT_PROVIDER_KEY", &Settings::paymentProviderKey},
};

bool inRange(double value, Range range) {
  // NaN and infinities fail isfinite, so they are refused under any bound.
  return std::isfinite(value) && (range.minInclusive ? value >= range.min : value > range.min);
}

// The whole text must be the number.
bool parseDouble(const std::string& text, double& out) {
  // strtod would skip leading blanks itself, so " 5" is refused here instead.
  if (text.empty() || std::isspace(static_cast<unsigned char>(text.front()))) return false;
  errno = 0;
  char* end = nullptr;
  const double value = std::strtod(text.c_str(), &end);
  // ERANGE catches "1e999", and the end check catches trailing text such as "5s".
  if (errno != 0 || end != text.c_str() + text.size()) return false;
  // strtod also reads "nan", "inf" and hex, which no one means as a setting.
  for (char c : text) {
    // Exponents stay allowed: "1e3" passes and gives 1000.
    if (!(std::isdigit(static_cast<unsigned char>(c)) || c == '.' || c == '-' || c == '+' ||
          c == 'e' || c == 'E')) {
      return false;
    }
  }
  out = value;
  return true;
}

bool parseBool(const std::string& text, bool& out) {
  if (text == "1" || text == "true") {
    out = true;
  } else if (text == "0" || text == "false") {
    out = false;
  } else {
    return false;
  }
  return true;
}

bool parseInteger(const std::string& text, long long& out) {
  // strtoll accepts a leading sign and base 10 only; "0x10" stops at 'x' and fails the end check,
  // and overflow sets ERANGE. A negative value parses here and is then refused by inRange.
  if (text.empty() || std::isspace(static_cast<unsigned char>(text.front()))) return false;
  errno = 0;
  char* end = nullptr;
  const long long value = std::strtoll(text.c_str(), &end, 10);
  if (errno != 0 || end != text.c_str() + text.size()) return false;
  out = value;
  return true;
}

void invalid(const Field& field, const std::string& source, const std::string& text) {
  // Names the setting the way its source spells it, the JSON key for the file and the variable
  // name otherwise.
  Log::warning("Settings: ignoring " + source + " " +
               (source == "config.json" ? std::string(field.key) : std::string(field.env)) +
               " = \"" + text + "\" (not a valid value)");
}

// Applies one textual value (from the environment, or a JSON string in the file).
void applyText(Settings& s, const Field& field, const std::string& text,
               const std::string& source) {
  if (auto member = std::get_if<std::string Settings::*>(&field.member)) {
    // Text settings take any string, empty included, so they never reach invalid().
    s.** member = text;
  } else if (auto member = std::get_if<double Settings::*>(&field.member)) {
    double value = 0;
    if (parseDouble(text, value) && inRange(value, field.range)) {
      s.** member = value;
    } else {
      invalid(field, source, text);
    }
  } else if (auto member = std::get_if<long long Settings::*>(&field.member)) {
    long long value = 0;
    // Integers are checked against the same double bound as numbers.
    if (parseInteger(text, value) && inRange(static_cast<double>(value), field.range)) {
      s.** member = value;
    } else {
      invalid(field, source, text);
    }
  } else if (auto member = std::get_if<bool Settings::*>(&field.member)) {
    bool value = false;
    if (parseBool(text, value)) {
      s.** member = value;
    } else {
      invalid(field, source, text);
    }
  }
}

void applyJson(Settings& s, const Field& field, const Json& value) {
  // A quoted value is read like an environment value, so "60" works for a number and "true" for a
  // flag.
  if (value.isString()) {
    applyText(s, field, value.asString(), "config.json");
    return;
  }
  if (std::holds_alternative<std::string Settings::*>(field.member)) {
    // Text settings include vendor keys, so the value stays out of the log.
    Log::warning(std::string("Settings: ignoring config.json ") + field.key + " (not a string)");
    return;
  }
  // A flag also takes a JSON boolean, but a flag given as a number falls through to invalid().
  if (auto member = std::get_if<bool Settings::*>(&field.member); member && value.isBool()) {
    s.** member = value.asBool();
    return;
  }
  if (value.isNumber()) {
    if (auto member = std::get_if<double Settings::*>(&field.member)) {
      if (inRange(number(value), field.range)) {
        s.** member = number(value);
        return;
      }
    } else if (auto member = std::get_if<long long Settings::*>(&field.member)) {
      // A whole JSON number is needed: 8388608 is stored, 2.5 is refused.
      if (value.isInteger() && inRange(static_cast<double>(value.asInteger()), field.range)) {
        s.** member = value.asInteger();
        return;
      }
    }
  }
  invalid(field, "config.json", value.dump());
}

std::string envOr(const char* name, const std::string& fallback) {
  const char* value = std::getenv(name);
  // An unset or empty variable both give the fallback.
  return value && *value ? std::string(value) : fallback;
}

std::string defaultDataDir() {
  std::string dir = envOr("VELMORTA_DATA_DIR", "");
  if (!dir.empty()) return dir;
  dir = envOr("XDG_DATA_HOME", "");
  if (!dir.empty()) return dir + "/velmorta";
  dir = envOr("HOME", "");
  if (!dir.empty()) return dir + "/.local/share/velmorta";
  // Relative, so with none of these variables the folder is made under the working directory.
  return ".velmorta";
}

// mkdir -p, owner-only for what it creates.
void makeDirectories(const std::string& path) {
  // The search starts at 1 so that the root slash of an absolute path is not a step; "/a/b" makes
  // "/a", then "/a/b". A path with no slash is made in one step.
  for (std::size_t slash = path.find('/', 1);; slash = path.find('/', slash + 1)) {
    const std::string prefix = path.substr(0, slash);
    // A step that already exists is passed over; any other failure stops the walk, and the folders
    // that follow are not made.
    if (!prefix.empty() && ::mkdir(prefix.c_str(), 0700) != 0 && errno != EEXIST) {
      Log::warning("Settings: cannot create " + prefix + ": " + std::strerror(errno));
      return;
    }
    if (slash == std::string::npos) return;
  }
}

// The folder holds the user's defaults and device identifier; one made earlier by hand or by
// another tool may let others read them.
void restrictToOwner(const std::string& dir) {
  struct stat st {};
  // Does nothing when the folder is missing, is not a directory, or already has no group or other
  // bits.
  if (::stat(dir.c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || (st.st_mode & 077) == 0) return;
  if (::chmod(dir.c_str(), 0700) != 0) {
    Log::warning("Settings: cannot restrict " + dir + " to its owner: " + std::strerror(errno));
    return;
  }
  Log::info("Settings: " + dir + " restricted to its owner (it was open to others)");
}

void readConfigFile(Settings& s) {
  const std::string path = s.dataDir + "/config.json";
  std::ifstream in(path, std::ios::binary);
  // A missing or unreadable file is not an error: the defaults stand.
  if (!in) return;
  std::stringstream buffer;
  buffer << in.rdbuf();
  std::string error;
  auto json = Json::parse(buffer.str(), &error);
  if (!json || !json->isObject()) {
    Log::warning("Settings: ignoring " + path + ": " + (json ? "not an object" : error));
    return;
  }
  for (const Field& field : kFields) {
    // Only keys the table knows are read; any other key in the file is passed over without a word.
    if (json->has(field.key)) applyJson(s, field, (*json)[field.key]);
  }
}

// A base URL the transport rule refuses is kept (requests to it fail as to a server that cannot be
// reached) and said at start-up, where whoever configured it looks.
void checkTransport(const Settings& s) {
  const std::pair<const char*, const std::string*> urls[] = {{"serverBaseUrl", &s.serverBaseUrl},
                                                             {"imageBaseUrl", &s.imageBaseUrl}};
  for (const auto& [key, url] : urls) {
    const std::string why = TransportPolicy::refusal(*url, s.cleartextHosts);
    if (!why.empty()) {
      Log::error(std::string("Settings: requests to ") + key + " will be refused: " + why);
    }
  }
}

struct Current {
  std::once_flag loaded;
  Settings settings;
};

Current& current() {
  // Allocated and never freed, so the settings stay usable while other statics are being
  // destroyed.
  static Current* c = new Current();
  return *c;
}

}  // namespace

Settings Settings::load() {
  Settings s;
  s.dataDir = defaultDataDir();
  // Set here rather than in the struct, so the build's define decides it; the file and the
  // environment can still replace it.
  s.resourcesDir = VELMORTA_DEFAULT_RESOURCES_DIR;
  makeDirectories(s.dataDir);
  // Runs before the file is read, so the folder's permissions are narrowed before the file's
  // secrets are loaded.
  restrictToOwner(s.dataDir);
  readConfigFile(s);
  for (const Field& field : kFields) {
    // Read straight from getenv rather than envOr, so a variable set but empty still clears a text
    // setting, while for a number or flag it is logged as invalid. Running after the file, the
    // environment wins.
    if (const char* value = std::getenv(field.env)) applyText(s, field, value, "environment");
  }
  checkTransport(s);
  return s;
}

Settings& Settings::current() {
  Current& c = foundation::current();
  // call_once makes concurrent first calls wait for one load.
  std::call_once(c.loaded, [&c] { c.settings = load(); });
  return c.settings;
}

void Settings::setCurrent(const Settings& settings) {
  Current& c = foundation::current();
  // Marks the once flag as used, so a later current() does not load again and overwrite what is
  // set here.
  std::call_once(c.loaded, [] {});
  c.settings = settings;
}

}  // namespace foundation
