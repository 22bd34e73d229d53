#pragma once

#include <string>

namespace velmorta {

// One way of recharging on the recharge page: its title and logo.
class CellModel {
 public:
  std::string title;   // "微信充值" or "支付宝充值"
  int selectNum = 0;   // always 0
  std::string images;  // name of the logo image
};

}  // namespace velmorta
