#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/Json.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"
#include "widgets/BaseViewController.h"

namespace velmorta {

// "电站详情": one station with its piles, opening time, prices by period and latest comment, a
// favourite toggle, and the ways to its pile grid and its comments.
class EleDetailViewController : public BaseViewController, public ui::AlertViewDelegate {
 public:
  EleDetailViewController();

  // Inputs, set before the push.
  std::int64_t stationId = 0;
  std::string meterStr;  // the opener's distance text, shown as it is
  std::string nameStr;   // the station's name: needed to add or remove the favourite
  std::string placeStr;  // the station's address: needed to add the favourite

  // The station request, as the stored user (or none).
  void parseJsonURL();
  void initScrollView();
  void initControl();
  // The price rows of one period / of several periods.
  void creatTime1();
  void creatTime3();
  // The heart: adds or removes the favourite.
  void clickCollectAction();
  // "电桩状态", "评论" and the all-comments button.
  void clickChongDianAction();
  void clickPingLunAction();
  void clickAllEvaBtnAction();

  // ui::ViewController
  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;

  // ui::AlertViewDelegate (both login prompts)
  void alertViewClickedButtonAtIndex(ui::AlertView& alertView, int buttonIndex) override;

 private:
  friend class EleDetailViewControllerTestAccess;

  void showStation(const foundation::Json& dic);
  void showHeart(const std::string& imageName);
  void toggleAnswered(bool adding, bool succeeded);
  void addPriceRow(const std::string& period, const std::string& energyPrice,
                   const std::string& serviceFee, double y, double height);
  // The parts of the scroll view, top to bottom.
  void addHeader(double W);
  void addStationInfo(double W);
  void addLatestComment(double W);

  bool isCollect = false;                                    // the station is the user's favourite
  foundation::Json timeArr = foundation::Json::array();      // "timeList", tariff periods
  foundation::Json commentList = foundation::Json::array();  // "commentList"
  foundation::Json jsonArr = foundation::Json::array();      // "stationInfo", the first is read
  std::string comment;  // "COMMENT_COUNT", the station's comment count as received
  // The stored number the last station request was sent with.
  std::optional<std::string> askedAs_;

  std::shared_ptr<ui::ScrollView> scrollview;
  std::shared_ptr<ui::Label> nameLabel;
  std::shared_ptr<ui::Label> placeLabel;  // the address
  std::shared_ptr<ui::Label> meterLabel;  // the distance
  std::shared_ptr<ui::Label> numText;     // pile count
  std::shared_ptr<ui::Label> timeText;    // opening time
  std::shared_ptr<ui::Label> parkText;    // parking fee
  std::shared_ptr<ui::Label> payText;     // payment method
  std::shared_ptr<ui::Label> operatorText;
  std::shared_ptr<ui::Label> con_phone;    // the latest comment's author
  std::shared_ptr<ui::Label> con_time;     // its time
  std::shared_ptr<ui::Label> content;      // its text
  std::shared_ptr<ui::Label> l1, l2, l3;   // the price columns' headers
  std::shared_ptr<ui::View> line2;         // the rule above the prices
  std::shared_ptr<ui::Button> collectBtn;  // the heart ("collect")
  std::shared_ptr<ui::Button> allEvaBtn;   // all comments ("evaluations")
  // The price rows and their explanation button, replaced with each answer.
  std::vector<std::shared_ptr<ui::View>> priceViews_;
};

}  // namespace velmorta
