#pragma once

#include <memory>
#include <string>

#include "account/LoginState.h"
#include "payment/PayViewController.h"
#include "payment/WXApiManager.h"
#include "platform/foundation/Settings.h"
#include "platform/sdk/WXApi.h"
#include "support/LogLines.h"
#include "support/ScreenFixture.h"

namespace velmorta {

constexpr const char* kPay4Order = "/pay4OrderAPP.ajax";
constexpr const char* kPayByCoins = "/payByVelmortaBiAPP.ajax";
constexpr const char* kOrderId = "VELM_AC0000120240801100000001";

// A logged-in user on a page that pays through a payment app, with the app registered with
// WeChat as at launch.
class PaymentAppFixture : public ScreenFixture {
 protected:
  static constexpr const char* kPhone = "13800000000";

  PaymentAppFixture() {
    LoginState::logIn(kPhone);
    sdk::WXApi::registerApp(foundation::Settings::current().weChatAppId, "velmorta");
  }

  // The page's list of ways to pay.
  std::shared_ptr<ui::TableView> table() const {
    auto tables = h->findAllOf<ui::TableView>();
    return tables.empty() ? nullptr : tables.back();
  }

  // WeChat hands the result of a payment back to the app, as the app delegate passes it on.
  void weChatReturns(int errCode) {
    sdk::WXApi::handleOpenURL(sdk::WXApi::returnURLForErrCode(errCode),
                              &WXApiManager::sharedManager());
    h->runPending();
  }
};

// The pay page of an order pushed over a root screen, the way the bill opens it.
class PayPageFixture : public PaymentAppFixture {
 protected:
  std::shared_ptr<PayViewController> makePage(const std::string& money = "10.85") {
    auto page = std::make_shared<PayViewController>();
    page->moneyStr = money;
    page->orderId = kOrderId;
    page->stationId = "1";
    return page;
  }

  std::shared_ptr<PayViewController> open(const std::string& money = "10.85") {
    auto page = makePage(money);
    nav = showPushed(page);
    return page;
  }

  // Taps a way of paying: 0 WeChat Pay, 1 Alipay, 2 coins.
  void tapRow(int row) {
    ASSERT_TRUE(h->tapRow(table(), 0, row));
    h->runPending();
  }

  std::shared_ptr<ui::NavigationController> nav;
};

}  // namespace velmorta
