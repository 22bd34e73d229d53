#pragma once

#include <memory>
#include <string>

#include "charging/TariffRows.h"
#include "platform/foundation/Json.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "widgets/BaseViewController.h"

namespace velmorta {

// The pile page: the pile a user identified, its tariff and the button that starts a charge.
// Its fixed layout comes from the interface file named after the class.
class BeginChargingViewController : public BaseViewController, public ui::AlertViewDelegate {
 public:
  BeginChargingViewController();

  // Builds the start button and the no-tariff label.
  void creatBtn();
  // The three hint texts inside the hint box ("shuoming kuang").
  void creatShuoMingKuang();
  // The tariff rows for one period / for several periods, and the explanation button.
  void creatTime1();
  void creatTime3();
  // "开始充电": checks the login and asks the server to start.
  void clickBeginChargeAction();

  // Inputs, set before the push.
  std::string pileNumStr;  // the pile's name
  std::string pileType;
  std::string pileSN;
  std::string stationId;
  std::string stationName;
  std::string pileDY;                                     // maximum voltage ("dianya")
  std::string pileDL;                                     // maximum current ("dianliu")
  foundation::Json transArr = foundation::Json::array();  // tariff periods

  // ui::ViewController
  void viewDidLoad() override;
  void touchesBegan(const ui::TouchSet& touches, const ui::Event& event) override;
  void touchesEnded(const ui::TouchSet& touches, const ui::Event& event) override;
  void touchesCancelled(const ui::TouchSet& touches, const ui::Event& event) override;

  // ui::AlertViewDelegate
  void alertViewClickedButtonAtIndex(ui::AlertView& alertView, int buttonIndex) override;

 private:
  friend class BeginChargingViewControllerTestAccess;

  void handleStartAnswer(const foundation::Json& dic);
  // One row of three W/3-wide labels in the tariff container.
  void addRow(const TariffRow& row, double y, double height);
  double firstRowY() const;
  void addExplanationButton();

  // Outlets of the interface file.
  std::shared_ptr<ui::Label> pileNum;        // "桩编码：<serial>"
  std::shared_ptr<ui::ImageView> image;      // "交流" or "直流"
  std::shared_ptr<ui::ImageView> tishiImg;   // the hint box, up while a finger is down
  std::shared_ptr<ui::View> diView;          // the bottom ("di") rule; the button sits below
  std::shared_ptr<ui::Label> shiduanLabel;   // tariff header "时段" (period)
  std::shared_ptr<ui::Label> cddanjiaLabel;  // tariff header of the energy price ("danjia")
  std::shared_ptr<ui::Label> fuwufeiLabel;   // tariff header of the service fee ("fuwufei")
  std::shared_ptr<ui::View> zifeiView;       // the tariff ("zifei") container
  std::shared_ptr<ui::Label> textLabel;      // "暂无资费说明", shown without periods

  // Hint texts inside the hint box, built in code.
  std::shared_ptr<ui::Label> pileBianHao;  // the connector standard ("bianhao")
  std::shared_ptr<ui::Label> voltage;
  std::shared_ptr<ui::Label> electricity;  // the rated current
};

}  // namespace velmorta
