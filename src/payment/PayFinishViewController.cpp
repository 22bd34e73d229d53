// Opens nothing and sends nothing: it shows the order the paid-order list hands it.
#include "payment/PayFinishViewController.h"

#include <memory>

#include "payment/PayModel.h"

namespace velmorta {

PayFinishViewController::PayFinishViewController() {
  labels.each([this](const char* name, std::shared_ptr<ui::Label>& label) { outlet(name, label); });
}

void PayFinishViewController::viewDidLoad() {
  BaseViewController::viewDidLoad();
  setTitle("订单信息");
  PayModel order;
  order.getPayModelDic(dic);
  labels.show(order);
}

}  // namespace velmorta
