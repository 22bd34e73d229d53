#pragma once

#include <memory>
#include <string>
#include <utility>

#include "net/MHNetworkManager.h"
#include "payment/WXApiManager.h"
#include "platform/foundation/Json.h"
#include "platform/foundation/Log.h"
#include "platform/ui/AlertView.h"

namespace velmorta {

// What the screens that pay through a payment app share (the pay page, the recharge page): the
// test whether WeChat is there, the hand-off of the payment the server prepared, and the result
// alerts.
class PaymentHandOff {
 public:
  // Asks the server at `path` for a payment prepared for the app `payType` names ("WXPAY" or
  // "ALIPAY", which `params` carry) and hands a "success" answer's "data" to that app: WeChat, or
  // Alipay, whose success alert on `screen` carries `alipaySuccessTag`. WeChat Pay is asked for
  // only when WeChat is there. A failed request is only logged.
  template <class Screen>
  static void requestPayment(Screen& screen, const std::string& path, Params params,
                             const std::string& payType, int alipaySuccessTag) {
    if (payType == kWeChatPay &&
        !weChatInstalled(screen.template sharedAs<ui::AlertViewDelegate>())) {
      return;
    }
    postFor(
        screen, path, std::move(params),
        [payType, alipaySuccessTag](Screen& self, const Answer& answer) {
          foundation::Log::info(loggable(answer.dic));
          if (!answer.succeeded()) return;
          if (payType == kWeChatPay) {
            payWithWeChat(answer.dic["data"], self.template weakAs<WXApiManagerDelegate>());
          } else {
            payWithAlipay(answer.dic["data"], self.template sharedAs<ui::AlertViewDelegate>(),
                          alipaySuccessTag);
          }
        },
        LogFailure{"数据请求失败"}, Overlay::Window);
  }

  // The tag of the alert that shows a WeChat Pay result: `successTag` for "支付成功", none for a
  // failure (which the log notes).
  static int weChatResultTag(const std::string& message, int successTag);

  // "支付结果" / `message` with "确认", answered to `screen` with `tag`.
  static void showResult(const std::weak_ptr<ui::AlertViewDelegate>& screen,
                         const std::string& message, int tag = 0);

  static constexpr const char* kWeChatPay = "WXPAY";
  static constexpr const char* kAlipaySuccess = "9000";

 private:
  // Whether WeChat is on the phone; when it is not, "提示" / "该设备未安装微信" with "取消" and
  // "确认", neither of which leads anywhere, and the screen sends nothing.
  static bool weChatInstalled(const std::shared_ptr<ui::AlertViewDelegate>& screen);

  // Hands the WeChat Pay request the server prepared ("data" of its answer) to WeChat. `screen`
  // becomes the one the WeChat result goes to, as it is the screen that paid. A "data" that is
  // not an object hands nothing over.
  static void payWithWeChat(const foundation::Json& data,
                            const std::weak_ptr<WXApiManagerDelegate>& screen);

  // Pays the Alipay order string the server signed ("data" of its answer) through Alipay, which
  // returns through the app's own scheme. The result is shown on `screen`: "支付成功" tagged
  // `successTag` for "9000", else Alipay's own "memo" untagged. A "data" that is not a non-empty
  // string hands nothing over. The screen is kept until Alipay has answered.
  static void payWithAlipay(const foundation::Json& data,
                            std::shared_ptr<ui::AlertViewDelegate> screen, int successTag);

  // The answer to a request for a prepared payment, fit for the log: an Alipay order string is
  // masked whole (the WeChat fields are masked by the log itself).
  static std::string loggable(const foundation::Json& answer);
};

}  // namespace velmorta
