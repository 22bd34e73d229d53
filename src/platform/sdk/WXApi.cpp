/*
 * Records the app's WeChat SDK calls in one function-local State and acts on them. sendReq keeps a
 * clone of each request and, once an AppID is registered and WeChat counts as installed, brings a
 * pay request into the WeChat app in front through PaymentApp. handleOpenURL turns a URL under the
 * last registered AppID into a PayResp or SendMessageToWXResp, records it and passes it to the
 * delegate. registerApp must run before either of these can succeed. The registrar clears the
 * State whenever the process state resets its StandIns stage.
 */
#include "platform/sdk/WXApi.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <optional>

#include "platform/foundation/ProcessState.h"
#include "platform/foundation/Settings.h"
#include "platform/foundation/Text.h"
#include "platform/foundation/Url.h"
#include "platform/sdk/PaymentApp.h"

namespace sdk {

namespace {

// reset() replaces the whole struct, which also drops any setWXAppInstalled override.
struct State {
  std::vector<WXApi::Registration> registrations;
  std::vector<std::shared_ptr<const BaseReq>> sent;
  std::vector<std::string> handled;
  // Unset: as the setting paymentAppsInstalled says.
  std::optional<bool> installed;
};

State& state() {
  static State s;
  return s;
}

const foundation::ProcessState::Registrar registrar(foundation::ProcessState::Stage::StandIns,
                                                    &WXApi::reset);

// A whole decimal int ("-2", "0"); anything else is no number.
std::optional<int> parseInt(const std::string& text) {
  int value = 0;
  const char* end = text.data() + text.size();
  auto result = std::from_chars(text.data(), end, value);
  // The whole text must be consumed. "12a" stops at 'a' and gives none, and so do "+5" (from_chars
  // takes no plus sign), "" and values past int's range.
  if (text.empty() || result.ec != std::errc() || result.ptr != end) return std::nullopt;
  return value;
}

// The amount in yuan that the stand-in provider puts after "Sign=WXPay" in the package
// ("&total_fee=<fen>"); empty when it says none.
std::string amountOf(const std::string& package) {
  // Only the first total_fee counts, and a negative or non-numeric one gives an empty amount.
  // Example: total_fee=150 gives 150 / 100.0 = 1.5 before format2f.
  for (const auto& [key, value] : foundation::formDecode(package)) {
    if (key != "total_fee") continue;
    auto fen = parseInt(value);
    if (!fen || *fen < 0) return {};
    return foundation::format2f(*fen / 100.0);
  }
  return {};
}

// The latest registration wins. The pointer is valid only until the next registerApp or reset
// grows or replaces the vector.
const std::string* registeredAppId() {
  const auto& registrations = state().registrations;
  return registrations.empty() ? nullptr : &registrations.back().appId;
}

}  // namespace

bool WXApi::registerApp(const std::string& appId, const std::string& appDescription) {
  state().registrations.push_back({appId, appDescription});
  return true;
}

bool WXApi::isWXAppInstalled() {
  return state().installed.value_or(foundation::Settings::current().paymentAppsInstalled);
}

bool WXApi::sendReq(const BaseReq& req) {
  // The clone is recorded before the checks, so failed sends are recorded too, and later edits to
  // the caller's request leave the record as it was.
  state().sent.push_back(req.clone());
  if (!isWXAppInstalled() || registeredAppId() == nullptr) return false;
  if (const auto* pay = dynamic_cast<const PayReq*>(&req)) {
    PaymentApp::bringToFront(
        {PaymentApp::Kind::WeChat, pay->prepayId, amountOf(pay->package), {}, {}});
  }
  return true;
}

bool WXApi::handleOpenURL(const std::string& url, WXApiDelegate* delegate) {
  const std::string* appId = registeredAppId();
  auto parsed = foundation::Url::parse(url);
  // An empty AppID never matches, so a registration without an ID rejects every URL.
  if (!appId || appId->empty() || !parsed || !parsed->hasScheme(*appId)) {
    return false;
  }
  std::optional<int> errCode;
  std::string errStr, returnKey;
  for (const auto& [key, value] : parsed->queryItems()) {
    if (key == "ret") {
      errCode = parseInt(value);
    } else if (key == "errStr") {
      errStr = value;
    } else if (key == "returnKey") {
      returnKey = value;
    }
  }
  // Without a numeric ret the URL is refused and nothing is recorded. Example:
  // "<appid>://pay/?ret=-2&returnKey=k" gives a PayResp with errCode -2 and returnKey k.
  if (!errCode) return false;

  std::unique_ptr<BaseResp> resp;
  if (parsed->host() == "pay") {
    auto pay = std::make_unique<PayResp>();
    pay->returnKey = returnKey;
    resp = std::move(pay);
  } else if (parsed->host() == "message") {
    resp = std::make_unique<SendMessageToWXResp>();
  } else {
    return false;
  }
  resp->errCode = *errCode;
  resp->errStr = errStr;
  // Only URLs that produced a response are recorded, and they are recorded before the delegate
  // runs.
  state().handled.push_back(url);
  // A payment's result means WeChat has handed the phone back.
  if (parsed->host() == "pay") PaymentApp::leave(PaymentApp::Kind::WeChat);
  if (delegate) delegate->onResp(*resp);
  return true;
}

const std::vector<WXApi::Registration>& WXApi::registrations() {
  return state().registrations;
}

const std::vector<std::shared_ptr<const BaseReq>>& WXApi::sentRequests() {
  return state().sent;
}

std::vector<PayReq> WXApi::sentPayRequests() {
  std::vector<PayReq> out;
  for (const auto& req : state().sent) {
    if (auto pay = std::dynamic_pointer_cast<const PayReq>(req)) out.push_back(*pay);
  }
  return out;
}

const std::vector<std::string>& WXApi::handledURLs() {
  return state().handled;
}

void WXApi::setWXAppInstalled(bool installed) {
  state().installed = installed;
}

std::string WXApi::returnURLForErrCode(int errCode, const std::string& errStr) {
  const std::string* appId = registeredAppId();
  std::string url = (appId ? *appId : foundation::Settings::current().weChatAppId) +
                    "://pay/?ret=" + std::to_string(errCode);
  if (!errStr.empty()) url += "&errStr=" + foundation::percentEscape(errStr);
  return url;
}

void WXApi::reset() {
  state() = State{};
}

}  // namespace sdk
