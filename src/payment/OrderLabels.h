#pragma once

#include <memory>
#include <string>

#include "payment/PayModel.h"
#include "platform/ui/Label.h"

namespace velmorta {

// The labels that show an order the same way on the unpaid list and on the paid-order detail,
// outlets of their interface files.
class OrderLabels {
 public:
  // Calls `bind(name, member)` for each label, for the owner to register it as an outlet.
  template <class Bind>
  void each(Bind bind) {
    bind("p_orderNum", p_orderNum);
    bind("p_stationName", p_stationName);
    bind("p_place", p_place);
    bind("p_poleNum", p_poleNum);
    bind("p_time", p_time);
    bind("p_dushu", p_dushu);
    bind("servePrice", servePrice);
    bind("p_money", p_money);
    bind("p_amount", p_amount);
  }

  // Sets every label, so nothing of an order shown before stays.
  void show(const PayModel& order) const;

  // Shows `text` in `label` when the interface file has it.
  static void show(const std::shared_ptr<ui::Label>& label, const std::string& text);

 private:
  std::shared_ptr<ui::Label> p_orderNum;     // order id
  std::shared_ptr<ui::Label> p_stationName;  // station
  std::shared_ptr<ui::Label> p_place;        // station address
  std::shared_ptr<ui::Label> p_poleNum;      // pile used
  std::shared_ptr<ui::Label> p_time;         // charging time, "分钟"
  std::shared_ptr<ui::Label> p_dushu;        // energy, "度"
  std::shared_ptr<ui::Label> servePrice;     // service fee
  std::shared_ptr<ui::Label> p_money;        // energy cost
  std::shared_ptr<ui::Label> p_amount;       // total
};

}  // namespace velmorta
