#pragma once

#include <string>

namespace foundation {

// Configuration with compiled-in defaults, overridden by `<dataDir>/config.json` (keys named as the
// fields below) and then by one environment variable per setting (VELMORTA_ + the name in upper
// snake case). The data folder itself comes from VELMORTA_DATA_DIR, else $XDG_DATA_HOME/velmorta,
// else ~/.local/share/velmorta, and is created. A number that does not parse or is out of range
// (negative delay, time-out, cap or screen size of zero or less) is logged and ignored. A base URL
// that the transport rule refuses is logged as an error; requests to it then fail.
struct Settings {
  std::string dataDir;                                             // VELMORTA_DATA_DIR
  std::string resourcesDir;                                        // VELMORTA_RESOURCES_DIR
  std::string serverBaseUrl = "http://127.0.0.1:8080/bapp";        // VELMORTA_SERVER_BASE_URL
  std::string imageBaseUrl = "http://127.0.0.1:8080/bapp/images";  // VELMORTA_IMAGE_BASE_URL
  // Placeholders in the vendors' formats; a real build sets its own keys in the configuration.
  std::string mapApiKey = "0123456789abcdef0123456789abcdef";  // VELMORTA_MAP_API_KEY
  std::string weChatAppId = "wx0123456789abcdef";              // VELMORTA_WECHAT_APP_ID
  std::string appScheme = "velmorta";                          // VELMORTA_APP_SCHEME
  double launchDelay = 3.0;                                    // VELMORTA_LAUNCH_DELAY
  double httpConnectTimeout = 10.0;                            // VELMORTA_HTTP_CONNECT_TIMEOUT
  double httpIdleTimeout = 60.0;                               // VELMORTA_HTTP_IDLE_TIMEOUT
  // The whole request, from connecting to the last byte of the answer.
  double httpDeadline = 60.0;  // VELMORTA_HTTP_DEADLINE
  // The most one answer may hold: every station at once (read straight into a compact table),
  // and any other answer (read into a JSON tree several times its size).
  long long httpBodyCap = 128LL * 1024 * 1024;  // VELMORTA_HTTP_BODY_CAP
  long long httpAnswerCap = 8LL * 1024 * 1024;  // VELMORTA_HTTP_ANSWER_CAP
  // Hosts that may be reached over cleartext http besides this machine, separated by commas or
  // spaces (see TransportPolicy).
  std::string cleartextHosts;  // VELMORTA_CLEARTEXT_HOSTS
  double screenWidth = 375;    // VELMORTA_SCREEN_WIDTH
  double screenHeight = 667;   // VELMORTA_SCREEN_HEIGHT
  // The demo's position when no location fix is given ("lat,lon"; empty: none).
  std::string defaultLocation;  // VELMORTA_DEFAULT_LOCATION
  // Whether the payment apps are on the phone ("1"/"0", true/false); without them WeChat says it
  // is not installed.
  bool paymentAppsInstalled = true;  // VELMORTA_PAYMENT_APPS_INSTALLED
  // The key with which the stand-in payment apps, as the providers' servers, sign a paid
  // payment's confirmation to the service (the stand-in service's default is the same);
  // VELMORTA_PAYMENT_PROVIDER_KEY.
  std::string paymentProviderKey = "5f1c0e9a7b3d4c2e8a6f0b1d9c7e3a5b";

  // Defaults, then the config file in the data folder, then the environment.
  static Settings load();

  // The settings in force; tests replace them.
  static Settings& current();
  static void setCurrent(const Settings& settings);
};

}  // namespace foundation
