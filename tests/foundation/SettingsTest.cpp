/*
 * Tests Settings::load, which layers environment variables over config.json in the data folder
 * over built-in defaults. The fixture gives each test a fresh temporary folder as
 * VELMORTA_DATA_DIR, clears every variable the loader reads, restores them afterwards, and
 * collects logged warnings so tests can count them. Tests cover precedence, the mapping of each
 * setting to its key and variable, rejection of bad values with a warning, the cleartext transport
 * check, the data folder's permissions and its fallback locations.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/Json.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/Settings.h"
#include "platform/foundation/TransportPolicy.h"

namespace foundation {
namespace {

namespace fs = std::filesystem;

class SettingsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp replaces the trailing XXXXXX in place, so after the call pattern holds the created
    // folder's path.
    std::string pattern = (fs::temp_directory_path() / "velmorta-settings-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir = pattern;
    // Clearing every touched variable keeps the host environment from leaking into a load and
    // changing the expected defaults.
    for (const char* name : kTouched) {
      const char* value = std::getenv(name);
      // nullopt marks a variable that was unset, as opposed to set to an empty string, so TearDown
      // can restore either state exactly.
      saved[name] = value ? std::optional<std::string>(value) : std::nullopt;
      unsetenv(name);
    }
    setenv("VELMORTA_DATA_DIR", dir.c_str(), 1);
    // setSink returns the sink it replaced; only Warning and above are kept, so these tests count
    // warnings, not informational lines.
    previousSink = Log::setSink([this](LogLevel level, const std::string& line) {
      if (level >= LogLevel::Warning) warnings.push_back(line);
    });
  }
  void TearDown() override {
    // The sink is restored first because the installed lambda captures this, which is about to go
    // away.
    Log::setSink(previousSink);
    for (const auto& [name, value] : saved) {
      if (value) {
        setenv(name.c_str(), value->c_str(), 1);
      } else {
        unsetenv(name.c_str());
      }
    }
    // The data folder is removed with everything inside it, including folders created by load.
    fs::remove_all(dir);
  }

  void writeConfig(const std::string& json) {
    // The temporary stream closes at the end of the statement, so the file is complete before the
    // next load reads it.
    std::ofstream(fs::path(dir) / "config.json") << json;
  }

  // Each environment variable any test may set; a new setting's variable must be listed here or it
  // survives from one test into the next.
  static constexpr const char* kTouched[] = {"VELMORTA_DATA_DIR",
                                             "XDG_DATA_HOME",
                                             "HOME",
                                             "VELMORTA_RESOURCES_DIR",
                                             "VELMORTA_SERVER_BASE_URL",
                                             "VELMORTA_IMAGE_BASE_URL",
                                             "VELMORTA_MAP_API_KEY",
                                             "VELMORTA_WECHAT_APP_ID",
                                             "VELMORTA_APP_SCHEME",
                                             "VELMORTA_LAUNCH_DELAY",
                                             "VELMORTA_HTTP_CONNECT_TIMEOUT",
                                             "VELMORTA_HTTP_IDLE_TIMEOUT",
                                             "VELMORTA_HTTP_DEADLINE",
                                             "VELMORTA_HTTP_BODY_CAP",
                                             "VELMORTA_HTTP_ANSWER_CAP",
                                             "VELMORTA_CLEARTEXT_HOSTS",
                                             "VELMORTA_SCREEN_WIDTH",
                                             "VELMORTA_SCREEN_HEIGHT",
                                             "VELMORTA_DEFAULT_LOCATION",
                                             "VELMORTA_PAYMENT_APPS_INSTALLED",
                                             "VELMORTA_PAYMENT_PROVIDER_KEY"};
  std::string dir;
  std::map<std::string, std::optional<std::string>> saved;
  std::vector<std::string> warnings;
  Log::Sink previousSink;
};

TEST_F(SettingsTest, EnvironmentBeatsConfigFileBeatsDefaults) {
  writeConfig(R"({"serverBaseUrl": "http://file.example/bapp", "mapApiKey": "filekey",
                  "launchDelay": 0, "httpBodyCap": 1000, "weChatAppId": "wxfile"})");
  setenv("VELMORTA_SERVER_BASE_URL", "http://127.0.0.1:9999/bapp", 1);
  setenv("VELMORTA_WECHAT_APP_ID", "wxenv", 1);
  // 12abc is rejected as a whole, so the file's 1000 stands and exactly one warning names the
  // variable.
  setenv("VELMORTA_HTTP_BODY_CAP", "12abc", 1);  // not a number: the file's value stands

  const Settings s = Settings::load();
  // dataDir comes from the VELMORTA_DATA_DIR that SetUp points at the temporary folder.
  EXPECT_EQ(s.dataDir, dir);
  EXPECT_EQ(s.serverBaseUrl, "http://127.0.0.1:9999/bapp");
  EXPECT_EQ(s.weChatAppId, "wxenv");
  EXPECT_EQ(s.mapApiKey, "filekey");
  EXPECT_EQ(s.launchDelay, 0.0);
  EXPECT_EQ(s.httpBodyCap, 1000);
  // With no file or variable value, the default cap is 8 * 1024 * 1024 = 8388608.
  EXPECT_EQ(s.httpAnswerCap, 8 * 1024 * 1024);
  EXPECT_EQ(s.appScheme, "velmorta");
  EXPECT_EQ(s.httpConnectTimeout, 10.0);
  EXPECT_EQ(s.httpIdleTimeout, 60.0);
  EXPECT_EQ(s.screenWidth, 375.0);
  EXPECT_EQ(s.screenHeight, 667.0);
  // resourcesDir gets a value even when neither the file nor the environment gives one.
  EXPECT_FALSE(s.resourcesDir.empty());
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_NE(warnings[0].find("VELMORTA_HTTP_BODY_CAP"), std::string::npos);
}

TEST_F(SettingsTest, EverySettingHasItsConfigKeyAndEnvironmentVariable) {
  // number prints a double through Json's text, the same rendering the expected file values go
  // through, so 1.5 compares as the same string on both sides.
  auto number = [](double v) { return text(Json(v)); };
  struct Case {
    const char* key;
    const char* env;
    const char* fileJson;  // the value in config.json
    // envText is compared verbatim, so each one is chosen to read back unchanged: 2.5 prints as
    // 2.5, and "1" is how paymentAppsInstalled reads as true.
    const char* envText;   // also what the setting then reads as
    std::function<std::string(const Settings&)> read;
  };
  const Case cases[] = {
      {"resourcesDir", "VELMORTA_RESOURCES_DIR", R"("/file/res")", "/env/res",
       [](const Settings& s) { return s.resourcesDir; }},
      {"serverBaseUrl", "VELMORTA_SERVER_BASE_URL", R"("https://file/bapp")", "https://env/bapp",
       [](const Settings& s) { return s.serverBaseUrl; }},
      {"imageBaseUrl", "VELMORTA_IMAGE_BASE_URL", R"("https://file/img")", "https://env/img",
       [](const Settings& s) { return s.imageBaseUrl; }},
      {"mapApiKey", "VELMORTA_MAP_API_KEY", R"("filekey")", "envkey",
       [](const Settings& s) { return s.mapApiKey; }},
      {"weChatAppId", "VELMORTA_WECHAT_APP_ID", R"("wxfile")", "wxenv",
       [](const Settings& s) { return s.weChatAppId; }},
      {"appScheme", "VELMORTA_APP_SCHEME", R"("filescheme")", "envscheme",
       [](const Settings& s) { return s.appScheme; }},
      {"launchDelay", "VELMORTA_LAUNCH_DELAY", "1.5", "2.5",
       [&](const Settings& s) { return number(s.launchDelay); }},
      {"httpConnectTimeout", "VELMORTA_HTTP_CONNECT_TIMEOUT", "11", "12",
       [&](const Settings& s) { return number(s.httpConnectTimeout); }},
      {"httpIdleTimeout", "VELMORTA_HTTP_IDLE_TIMEOUT", "61", "62",
       [&](const Settings& s) { return number(s.httpIdleTimeout); }},
      {"httpDeadline", "VELMORTA_HTTP_DEADLINE", "30", "45",
       [&](const Settings& s) { return number(s.httpDeadline); }},
      {"cleartextHosts", "VELMORTA_CLEARTEXT_HOSTS", R"("file.example")", "env.example",
       [](const Settings& s) { return s.cleartextHosts; }},
      {"httpBodyCap", "VELMORTA_HTTP_BODY_CAP", "4096", "8192",
       [](const Settings& s) { return std::to_string(s.httpBodyCap); }},
      {"httpAnswerCap", "VELMORTA_HTTP_ANSWER_CAP", "1024", "2048",
       [](const Settings& s) { return std::to_string(s.httpAnswerCap); }},
      {"screenWidth", "VELMORTA_SCREEN_WIDTH", "320", "414",
       [&](const Settings& s) { return number(s.screenWidth); }},
      {"screenHeight", "VELMORTA_SCREEN_HEIGHT", "568", "896",
       [&](const Settings& s) { return number(s.screenHeight); }},
      {"defaultLocation", "VELMORTA_DEFAULT_LOCATION", R"("39.9,116.4")", "31.2,121.5",
       [](const Settings& s) { return s.defaultLocation; }},
      {"paymentAppsInstalled", "VELMORTA_PAYMENT_APPS_INSTALLED", "false", "1",
       [](const Settings& s) { return std::string(s.paymentAppsInstalled ? "1" : "0"); }},
      {"paymentProviderKey", "VELMORTA_PAYMENT_PROVIDER_KEY", R"("filekey")", "envkey",
       [](const Settings& s) { return s.paymentProviderKey; }},
  };
  std::string config;
  for (const Case& c : cases) {
    // Joins every case into one object, such as {"resourcesDir":"/file/res","serverBaseUrl":...},
    // so a single file sets all settings at once.
    config += std::string(config.empty() ? "{" : ",") + "\"" + c.key + "\":" + c.fileJson;
  }
  writeConfig(config + "}");

  // This load runs before any variable is set, so it sees only config.json.
  const Settings fromFile = Settings::load();
  for (const Case& c : cases) setenv(c.env, c.envText, 1);
  const Settings fromEnv = Settings::load();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    // The expected value is the config entry put through Json::parse and text, so the test expects
    // a string to compare by its contents and the boolean false to render as the "0" that read
    // produces.
    EXPECT_EQ(c.read(fromFile), text(Json::parse(c.fileJson).value_or(Json())));
    EXPECT_EQ(c.read(fromEnv), c.envText);
  }
  // All values in both loads are valid, so neither load may warn.
  EXPECT_TRUE(warnings.empty());
}

TEST_F(SettingsTest, InvalidNumbersAreLoggedAndIgnored) {
  struct Case {
    const char* value;
    double expected;
    bool logged;
  };
  // The connect timeout defaults to 10; only a plain positive finite decimal is accepted, so zero,
  // negatives, nan, inf, hex, a trailing unit and a leading space each keep 10 and log one
  // warning.
  const Case cases[] = {
      {"2.5", 2.5, false}, {"abc", 10, true}, {"", 10, true},    {"0", 10, true},
      {"-1", 10, true},    {"nan", 10, true}, {"inf", 10, true}, {"0x10", 10, true},
      {"3s", 10, true},    {" 3", 10, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("\"") + c.value + "\"");
    warnings.clear();
    setenv("VELMORTA_HTTP_CONNECT_TIMEOUT", c.value, 1);
    EXPECT_EQ(Settings::load().httpConnectTimeout, c.expected);
    EXPECT_EQ(warnings.size(), c.logged ? 1u : 0u);
  }
  // Unset so the config-file checks below are not overridden by the environment.
  unsetenv("VELMORTA_HTTP_CONNECT_TIMEOUT");

  warnings.clear();
  // A file that does not parse is reported by one warning and ignored whole, so launchDelay keeps
  // its default of 3.
  writeConfig("{\"launchDelay\": -3, \"screenWidth\": \"wide\"");  // also unterminated
  EXPECT_EQ(Settings::load().launchDelay, 3.0);
  EXPECT_EQ(warnings.size(), 1u);
  warnings.clear();
  writeConfig(R"({"launchDelay": -3, "screenWidth": "wide", "screenHeight": "800",
                  "mapApiKey": 20240101})");
  const Settings s = Settings::load();
  // Unlike the 0 accepted earlier, a negative launchDelay is rejected and the default 3 is kept.
  EXPECT_EQ(s.launchDelay, 3.0);
  EXPECT_EQ(s.screenWidth, 375.0);
  EXPECT_EQ(s.screenHeight, 800.0);
  // A default-constructed Settings holds the defaults, so this checks that the bad value left
  // mapApiKey untouched.
  EXPECT_EQ(s.mapApiKey, Settings{}.mapApiKey);
  EXPECT_EQ(warnings.size(), 3u);
  // A key of the wrong type is named, its value (perhaps a secret) is not.
  for (const std::string& line : warnings) {
    SCOPED_TRACE(line);
    EXPECT_EQ(line.find("20240101"), std::string::npos);
  }
  EXPECT_TRUE(std::any_of(warnings.begin(), warnings.end(), [](const std::string& line) {
    return line.find("mapApiKey") != std::string::npos;
  }));

  // A yes or no is "1"/"0" or true/false; anything else keeps the default.
  writeConfig("{}");
  for (const char* value : {"0", "false"}) {
    setenv("VELMORTA_PAYMENT_APPS_INSTALLED", value, 1);
    EXPECT_FALSE(Settings::load().paymentAppsInstalled) << value;
  }
  warnings.clear();
  setenv("VELMORTA_PAYMENT_APPS_INSTALLED", "no", 1);
  // The default for paymentAppsInstalled is true, so an unrecognised word leaves it true rather
  // than false.
  EXPECT_TRUE(Settings::load().paymentAppsInstalled);
  EXPECT_EQ(warnings.size(), 1u);
}

TEST_F(SettingsTest, CleartextHttpGoesOnlyToThisMachineOrDeclaredHosts) {
  struct Case {
    const char* url;
    const char* cleartextHosts;
    bool allowed;
  };
  const Case cases[] = {
      {"http://127.0.0.1:8080/bapp", "", true},
      {"http://localhost/bapp", "", true},
      {"http://[::1]:8080/bapp", "", true},
      {"http://charge.example.com/bapp", "", false},
      {"http://charge.example.com/bapp", "other.example, Charge.Example.com", true},
      {"http://127.0.0.1.charge.example.com/bapp", "", false},
      {"http://0.0.0.0:8080/bapp", "", false},
      {"https://charge.example.com/bapp", "", true},
      {"ftp://127.0.0.1/bapp", "", false},
      {"charge.example.com/bapp", "", false},
  };
  // Each case runs once from the environment and once from config.json, to show that both sources
  // go through the same check.
  for (const bool fromFile : {false, true}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(fromFile ? "config.json: " : "environment: ") + c.url);
      warnings.clear();
      if (fromFile) {
        // Unsetting the variables keeps the previous environment iteration's values from
        // overriding the file.
        unsetenv("VELMORTA_SERVER_BASE_URL");
        unsetenv("VELMORTA_CLEARTEXT_HOSTS");
        writeConfig(std::string(R"({"serverBaseUrl":")") + c.url + R"(","cleartextHosts":")" +
                    c.cleartextHosts + "\"}");
      } else {
        setenv("VELMORTA_SERVER_BASE_URL", c.url, 1);
        setenv("VELMORTA_CLEARTEXT_HOSTS", c.cleartextHosts, 1);
      }
      const Settings s = Settings::load();
      // A refused URL is still loaded unchanged; the refusal shows up only as a warning.
      EXPECT_EQ(s.serverBaseUrl, c.url);
      // refusal returns an empty string when the URL is acceptable and a non-empty reason
      // otherwise.
      EXPECT_EQ(TransportPolicy::refusal(s.serverBaseUrl, s.cleartextHosts).empty(), c.allowed);
      if (c.allowed) {
        EXPECT_TRUE(warnings.empty());
      } else {
        ASSERT_EQ(warnings.size(), 1u);
        // The single warning names the serverBaseUrl setting.
        EXPECT_NE(warnings[0].find("serverBaseUrl"), std::string::npos) << warnings[0];
      }
    }
  }
}

TEST_F(SettingsTest, AnOpenDataFolderIsRestrictedToItsOwner) {
  // owner rwx plus read and search for group and others, that is 0755.
  const auto open = fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                    fs::perms::others_read | fs::perms::others_exec;
  const fs::path data = fs::path(dir) / "shared";
  fs::create_directory(data);
  fs::permissions(data, open);
  // The parent is opened too, so the test can check that load changes only the data folder itself.
  fs::permissions(dir, open);
  setenv("VELMORTA_DATA_DIR", data.c_str(), 1);
  Settings::load();
  // After a load the data folder keeps only the owner's rwx bits, that is 0700.
  EXPECT_EQ(fs::status(data).permissions(), fs::perms::owner_all);
  EXPECT_EQ(fs::status(dir).permissions(), open) << "the folders above it are not ours to change";
}

TEST_F(SettingsTest, DataFolderFallsBackToXdgThenHomeAndIsCreated) {
  struct Case {
    const char* dataDir;
    const char* xdg;
    const char* home;
    std::string expected;
  };
  const std::string base = dir;
  // VELMORTA_DATA_DIR is used as is; otherwise velmorta under XDG_DATA_HOME; otherwise
  // .local/share/velmorta under HOME.
  const Case cases[] = {
      {"explicit", "xdg", "home", base + "/explicit"},
      {nullptr, "xdg", "home", base + "/xdg/velmorta"},
      {nullptr, nullptr, "home", base + "/home/.local/share/velmorta"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expected);
    // Each given value becomes a path inside the temporary folder, so whatever load creates is
    // removed in TearDown; nullptr unsets the variable.
    auto put = [&](const char* name, const char* value) {
      if (value) {
        setenv(name, (base + "/" + value).c_str(), 1);
      } else {
        unsetenv(name);
      }
    };
    put("VELMORTA_DATA_DIR", c.dataDir);
    put("XDG_DATA_HOME", c.xdg);
    put("HOME", c.home);
    EXPECT_EQ(Settings::load().dataDir, c.expected);
    // None of these folders exist beforehand, so load creates the folder together with any missing
    // parents, such as home/.local/share.
    EXPECT_TRUE(fs::is_directory(c.expected));
  }
}

}  // namespace
}  // namespace foundation
