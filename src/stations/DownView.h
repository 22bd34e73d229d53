#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/View.h"

namespace velmorta {

// The map page's station panel: the station's name, its distance, stars, operator, opening hours,
// pile counts and notice, and the buttons "导航", "电桩状态" and "详情". A passive view: the map
// page fills it and is told when a button is pressed.
class DownView : public ui::View {
 public:
  static constexpr double kHeight = 250;

  // Builds every subview (initShowDownView); the texts and the star are empty until fill().
  static std::shared_ptr<DownView> create(const ui::Rect& frame);

  struct Content {
    std::string name;
    std::string meter;      // the distance, "1.23km", or nothing
    std::string starImage;  // "三颗星", "四颗星", "五颗星" or nothing
    std::string operate;
    std::string times;
    std::string message;  // the pile counts
    std::string prompt;   // the notice line
  };
  void fill(const Content& content);
  // The distance as the panel shows it.
  const std::string& meterText() const { return meter->text(); }

  // Touch-up-inside of the arrow or "收起", of "导航", "电桩状态" and "详情".
  std::function<void()> onPackUp;
  std::function<void()> onNavi;
  std::function<void()> onStatus;
  std::function<void()> onDetail;

  explicit DownView(const ui::Rect& frame);

 private:
  void initShowDownView();
  void clickPackUp() {
    if (onPackUp) onPackUp();
  }
  void clickNavi() {
    if (onNavi) onNavi();
  }
  void clickStatus() {
    if (onStatus) onStatus();
  }
  void clickDetail() {
    if (onDetail) onDetail();
  }

  std::shared_ptr<ui::Button> packup;      // "收起"
  std::shared_ptr<ui::Label> meter;        // distance
  std::shared_ptr<ui::Label> name;         // station name
  std::shared_ptr<ui::ImageView> star;     // star rating
  std::shared_ptr<ui::Label> operateText;  // operator
  std::shared_ptr<ui::Label> timesText;    // opening hours
  std::shared_ptr<ui::Label> messageText;  // pile counts
  std::shared_ptr<ui::Label> promptText;   // notice
  std::shared_ptr<ui::Button> img1;        // the arrow that closes the panel
  std::shared_ptr<ui::Button> naviBtn;     // "导航"
  std::shared_ptr<ui::Button> statusBtn;   // "电桩状态"
  std::shared_ptr<ui::Button> detailBtn;   // "详情"
};

}  // namespace velmorta
