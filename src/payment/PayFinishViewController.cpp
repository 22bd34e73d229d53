// Opens nothing and sends nothing: it shows the order the paid-order list hands it.
#include "payment/PayFinishViewController.h"

#include <string>

#include "payment/PayModel.h"

namespace velmorta {

PayFinishViewController::PayFinishViewController() {
  outlet("p_orderNum", p_orderNum);
  outlet("p_stationName", p_stationName);
  outlet("p_place", p_place);
  outlet("p_poleNum", p_poleNum);
  outlet("p_time", p_time);
  outlet("p_dushu", p_dushu);
  outlet("servePrice", servePrice);
  outlet("p_money", p_money);
  outlet("p_amount", p_amount);
}

void PayFinishViewController::viewDidLoad() {
  BaseViewController::viewDidLoad();
  setTitle("订单信息");
  PayModel order;
  order.getPayModelDic(dic);
  auto show = [](const std::shared_ptr<ui::Label>& label, const std::string& text) {
    if (label) label->setText(text);
  };
  show(p_orderNum, order.orderId);
  show(p_stationName, order.stationName);
  show(p_place, order.location);
  show(p_poleNum, order.userPile);
  show(p_time, order.period + "分钟");
  show(p_dushu, order.electricityAmount + "度");
  show(servePrice, order.serviceCharge + "元");
  show(p_money, order.electricityConsuption + "元");
  show(p_amount, order.totalConsumption + "元");
}

}  // namespace velmorta
