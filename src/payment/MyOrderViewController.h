#pragma once

#include <memory>
#include <string>
#include <vector>

#include "payment/FinishViewController.h"
#include "payment/NotPayViewController.h"
#include "platform/ui/Button.h"
#include "platform/ui/ScrollView.h"
#include "widgets/BaseViewController.h"

namespace velmorta {

// "我的订单": the unpaid and the paid orders on two pages, switched by "未支付" and "已支付" or by
// a swipe. An unpaid order's pay button opens its pay page, a paid order its detail.
class MyOrderViewController : public BaseViewController,
                              public NotPayDelegate,
                              public FinishDelegate,
                              public ui::ScrollViewDelegate {
 public:
  MyOrderViewController();

  // "未支付" or "已支付": selects it and shows its page.
  void buttonclick(const ui::Sender& sender);

  static constexpr int kNotPayTag = 5050;
  static constexpr int kFinishTag = 5051;

  // ui::ViewController
  void viewDidLoad() override;

  // NotPayDelegate: opens the pay page of the order.
  void transMoney(const std::string& money, const std::string& Orders,
                  ui::TableView& Table) override;
  // FinishDelegate: opens the detail of the order.
  void trans(const foundation::Json& dic) override;

  // ui::ScrollViewDelegate: the button of the page the pages rest on is selected.
  void scrollViewDidScroll(ui::ScrollView& scrollView) override;

 private:
  void selectOnly(const std::shared_ptr<ui::Button>& button);

  // The two pages, unpaid first.
  std::vector<std::shared_ptr<ui::ViewController>> viewControllers;
  std::shared_ptr<ui::ScrollView> scrollView;
  std::shared_ptr<ui::Button> notPayButton;  // "未支付"
  std::shared_ptr<ui::Button> finishButton;  // "已支付"
};

}  // namespace velmorta
