/*
 * Runs at most one payment app at a time from a single process-wide State. bringToFront puts a
 * Payment in front with an answer sheet. answer either returns at once with a cancelled or failed
 * result URL, or starts confirm, which posts a signed form and returns paid or failed when the
 * response arrives. Every path that ends the app goes through clearFront, which advances a
 * generation counter so that responses for an app that has left are dropped. Returning records the
 * result URL and opens it through ui::Application.
 */
#include "platform/sdk/PaymentApp.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <utility>

#include "platform/foundation/HttpClient.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/ProcessState.h"
#include "platform/foundation/Settings.h"
#include "platform/foundation/Signature.h"
#include "platform/sdk/AlipaySDK.h"
#include "platform/sdk/WXApi.h"
#include "platform/ui/ActionSheet.h"
#include "platform/ui/Application.h"

namespace sdk {

namespace {

// The sheet's buttons answer for the user.
class SheetAnswers : public ui::ActionSheetDelegate {
 public:
  // Any button other than the sheet's cancel button counts as pay; the answer sheet has only one
  // other button, kPay.
  void actionSheetClickedButtonAtIndex(ui::ActionSheet& sheet, int buttonIndex) override {
    PaymentApp::answer(buttonIndex == sheet.cancelButtonIndex() ? PaymentApp::Answer::Cancel
                                                                : PaymentApp::Answer::Pay);
  }
};

struct State {
  std::optional<PaymentApp::Payment> front;
  // True from the start of confirm until clearFront; while it is true, answer refuses every
  // answer.
  bool confirming = false;
  // Moves on whenever the app in front changes, so a confirmation answered after its app left
  // returns nothing.
  std::uint64_t generation = 0;
  // Owned here because the sheet takes its delegate as a weak pointer, so the delegate outlives
  // each sheet that points at it.
  std::shared_ptr<SheetAnswers> answers = std::make_shared<SheetAnswers>();
  // The sheet currently in front, or null when none is.
  std::shared_ptr<ui::ActionSheet> sheet;
  std::vector<foundation::FormFields> confirmations;
  std::vector<std::string> returned;
};

State& state() {
  static State s;
  return s;
}

const foundation::ProcessState::Registrar registrar(foundation::ProcessState::Stage::StandIns,
                                                    &PaymentApp::reset);

const char* nameOf(PaymentApp::Kind app) {
  // Any kind other than WeChat is named and typed as Alipay.
  return app == PaymentApp::Kind::WeChat ? "微信支付" : "支付宝";
}

const char* payTypeOf(PaymentApp::Kind app) {
  return app == PaymentApp::Kind::WeChat ? "WXPAY" : "ALIPAY";
}

// Puts `sheet` in front in place of the one there (none: takes it away).
void showSheet(std::shared_ptr<ui::ActionSheet> sheet) {
  State& s = state();
  // The new sheet is stored before the old one is dismissed, with index -1 (no button) and no
  // animation.
  if (auto previous = std::exchange(s.sheet, sheet))
    previous->dismissWithClickedButtonIndex(-1, false);
  if (sheet) sheet->showInView(nullptr);
}

// WeChat results depend only on an error code; Alipay results use a status code and go through the
// payment's returnScheme.
std::string resultURL(const PaymentApp::Payment& payment, PaymentApp::Answer outcome) {
  if (payment.app == PaymentApp::Kind::WeChat) {
    switch (outcome) {
      case PaymentApp::Answer::Pay:
        return WXApi::returnURLForErrCode(0);
      case PaymentApp::Answer::Cancel:
        return WXApi::returnURLForErrCode(-2, "用户取消");
      case PaymentApp::Answer::Fail:
        return WXApi::returnURLForErrCode(-1, "支付失败");
    }
  }
  switch (outcome) {
    case PaymentApp::Answer::Pay:
      return AlipaySDK::returnURLForResult(payment.returnScheme, "9000", "");
    case PaymentApp::Answer::Cancel:
      return AlipaySDK::returnURLForResult(payment.returnScheme, "6001", "用户中途取消");
    case PaymentApp::Answer::Fail:
      return AlipaySDK::returnURLForResult(payment.returnScheme, "4000", "订单支付失败");
  }
  // Reached only for an Answer outside the three enumerators.
  return {};
}

// Why the service did not take a confirmation; empty when it did.
std::string refusalOf(const foundation::HttpResponse& response) {
  // A transport error wins over the status, and a non-200 status wins over the body, as in "HTTP
  // 503". Only a JSON msg of exactly "success" counts as taken; a missing body or msg gives "no
  // answer".
  if (!response.error.empty()) return response.error;
  if (response.status != 200) return "HTTP " + std::to_string(response.status);
  const std::string msg = response.json ? foundation::text((*response.json)["msg"]) : "";
  if (msg == "success") return {};
  return msg.empty() ? "no answer" : msg;
}

// The app in front goes away; what it was doing is forgotten.
void clearFront() {
  State& s = state();
  s.front.reset();
  s.confirming = false;
  ++s.generation;
  showSheet(nullptr);
}

// Back to Velmorta with the outcome.
void returnWith(const PaymentApp::Payment& payment, PaymentApp::Answer outcome) {
  // Clearing first dismisses the sheet and stops any confirmation, and it does so before the URL
  // is opened. `payment` is the caller's copy, so resetting the front does not touch it.
  clearFront();
  const std::string url = resultURL(payment, outcome);
  state().returned.push_back(url);
  ui::Application::shared().openURL(
      url, payment.app == PaymentApp::Kind::WeChat ? "com.tencent.xin" : "com.alipay.iphoneclient");
}

void confirm(const PaymentApp::Payment& payment) {
  State& s = state();
  s.confirming = true;
  // This value is captured by the response callback; any later clearFront or confirm advances it,
  // and the callback then ignores its response.
  const std::uint64_t generation = ++s.generation;
  const foundation::FormFields fields = PaymentApp::confirmation(payment);
  s.confirmations.push_back(fields);
  // The progress sheet has no delegate and no buttons, so only the response or a clearFront ends
  // it.
  showSheet(std::make_shared<ui::ActionSheet>(std::string(nameOf(payment.app)) + " · 正在确认支付…",
                                              std::weak_ptr<ui::ActionSheetDelegate>(), "", ""));
  foundation::HttpClient::shared().post(
      foundation::Settings::current().serverBaseUrl + PaymentApp::kConfirmationPath, fields,
      [payment, generation](foundation::HttpResponse response) {
        // For example, bringToFront, leave or reset ran after the post: the generation moved on,
        // so the app is left as it now is.
        if (generation != state().generation) {
          foundation::Log::info("payment app: a confirmation answered after its app had left");
          return;
        }
        const std::string refusal = refusalOf(response);
        if (!refusal.empty()) {
          foundation::Log::warning(std::string("payment app: the service did not take the ") +
                                   nameOf(payment.app) + " confirmation (" + refusal +
                                   "); the payment fails");
        }
        // Any refusal, including an unreachable service, returns with Fail; only an empty refusal
        // returns with Pay.
        const bool taken = refusal.empty();
        returnWith(payment, taken ? PaymentApp::Answer::Pay : PaymentApp::Answer::Fail);
      });
}

}  // namespace

void PaymentApp::bringToFront(Payment payment) {
  State& s = state();
  if (s.front) {
    foundation::Log::info(std::string("payment app: ") + nameOf(s.front->app) +
                          " leaves without an answer");
  }
  // Also dismisses the previous sheet and makes any confirmation still under way drop its
  // response.
  clearFront();
  s.front = std::move(payment);
  foundation::Log::info(std::string("payment app: ") + heading(*s.front));
  showSheet(std::make_shared<ui::ActionSheet>(heading(*s.front), s.answers, kCancel, "",
                                              std::vector<std::string>{kPay}));
}

const PaymentApp::Payment* PaymentApp::inFront() {
  const State& s = state();
  // The pointer refers to State's optional and stays valid only until the app in front changes.
  return s.front ? &*s.front : nullptr;
}

bool PaymentApp::isConfirming() {
  return state().confirming;
}

bool PaymentApp::answer(Answer answer) {
  State& s = state();
  // An answer given while the confirmation is pending is refused, so one payment cannot be
  // confirmed twice.
  if (!s.front || s.confirming) return false;
  // A copy is required because confirm and returnWith reset s.front through clearFront, and a
  // reference would then dangle.
  const Payment payment = *s.front;
  if (answer == Answer::Pay) {
    confirm(payment);
  } else {
    returnWith(payment, answer);
  }
  return true;
}

void PaymentApp::leave(Kind app) {
  const State& s = state();
  // A result URL for the other kind, or for no app in front, changes nothing.
  if (!s.front || s.front->app != app) return;
  foundation::Log::info(std::string("payment app: ") + nameOf(app) +
                        " left without an answer (a result came by URL)");
  clearFront();
}

std::string PaymentApp::heading(const Payment& payment) {
  std::string out = nameOf(payment.app);
  // Empty parts are skipped: with subject "" and amount "10.00" the heading is the name followed
  // by " · ¥10.00".
  if (!payment.subject.empty()) out += " · " + payment.subject;
  if (!payment.amount.empty()) out += " · ¥" + payment.amount;
  return out;
}

foundation::FormFields PaymentApp::confirmation(const Payment& payment) {
  const std::string payType = payTypeOf(payment.app);
  // The signed text lists its fields in key order, such as "payType=ALIPAY&paymentId=P1", and is
  // signed as HMAC-SHA256 hex under the paymentProviderKey setting.
  return {{"paymentId", payment.paymentId},
          {"payType", payType},
          {"sign",
           foundation::hmacSha256Hex(foundation::Settings::current().paymentProviderKey,
                                     "payType=" + payType + "&paymentId=" + payment.paymentId)}};
}

const std::vector<foundation::FormFields>& PaymentApp::confirmations() {
  return state().confirmations;
}

const std::vector<std::string>& PaymentApp::returnedURLs() {
  return state().returned;
}

void PaymentApp::reset() {
  // clearFront runs first so that a pending confirmation's response is ignored before the records
  // are emptied.
  clearFront();
  state().confirmations.clear();
  state().returned.clear();
}

}  // namespace sdk
