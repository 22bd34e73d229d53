#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/sdk/WXApiDelegate.h"
#include "platform/sdk/WXApiObject.h"

namespace sdk {

// The WeChat SDK. Every call is recorded. A pay request brings the WeChat app in front of the
// user (PaymentApp), showing the amount that the stand-in provider puts in the package after
// "Sign=WXPay" ("&total_fee=<fen>"). WeChat's answers come back as URLs under the registered
// AppID's scheme, in a format of this stand-in:
//   <appid>://pay/?ret=<errCode>[&errStr=<text>][&returnKey=<text>]   a payment (PayResp)
//   <appid>://message/?ret=<errCode>[&errStr=<text>]                  a shared message
// (texts percent-escaped).
class WXApi {
 public:
  struct Registration {
    std::string appId;
    std::string appDescription;

    bool operator==(const Registration& other) const = default;
  };

  // Always true.
  static bool registerApp(const std::string& appId, const std::string& appDescription);
  // As the setting paymentAppsInstalled says, unless setWXAppInstalled said otherwise.
  static bool isWXAppInstalled();
  // Recorded in every case; true when WeChat is installed and an app is registered, and then a
  // pay request is in front of the user in the WeChat app.
  static bool sendReq(const BaseReq& req);
  // Decodes a URL under the registered AppID's scheme and calls the delegate's onResp with the
  // response, synchronously. Returns false for any other URL (no call). A null delegate gets
  // nothing.
  static bool handleOpenURL(const std::string& url, WXApiDelegate* delegate);

  // Records and harness.
  static const std::vector<Registration>& registrations();
  static const std::vector<std::shared_ptr<const BaseReq>>& sentRequests();
  // The pay requests among them, in order.
  static std::vector<PayReq> sentPayRequests();
  static const std::vector<std::string>& handledURLs();
  static void setWXAppInstalled(bool installed);
  // The URL by which WeChat returns a payment's result: under the registered AppID (else the
  // configured one).
  static std::string returnURLForErrCode(int errCode, const std::string& errStr = {});
  // Nothing registered, sent or handled; WeChat installed as the settings say.
  static void reset();
};

}  // namespace sdk
