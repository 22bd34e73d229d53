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
  // The three hint texts inside the hint box.
  void creatShuoMingKuang();
  // The tariff rows for one period / for several periods, and the explanation button.
  void creatTime1();
  void creatTime3();
  // "开始充电": checks the login and asks the server to start.
  void clickBeginChargeAction();

  // Inputs, set before the push.
  std::string pileNumStr;
  std::string pileType;
  std::string pileSN;
  std::string stationId;
  std::string stationName;
  std::string pileDY;                                     // maximum voltage
  std::string pileDL;                                     // maximum current
  foundation::Json transArr = foundation::Json::array();  // tariff periods

  // Outlets of the interface file.
  std::shared_ptr<ui::Label> pileNum;
  std::shared_ptr<ui::ImageView> image;
  std::shared_ptr<ui::ImageView> tishiImg;
  std::shared_ptr<ui::View> diView;
  std::shared_ptr<ui::Label> shiduanLabel;
  std::shared_ptr<ui::Label> cddanjiaLabel;
  std::shared_ptr<ui::Label> fuwufeiLabel;
  std::shared_ptr<ui::View> zifeiView;
  std::shared_ptr<ui::Label> textLabel;

  // Hint texts built in code.
  std::shared_ptr<ui::Label> pileBianHao;
  std::shared_ptr<ui::Label> voltage;
  std::shared_ptr<ui::Label> electricity;

  // ui::ViewController
  void viewDidLoad() override;
  void touchesBegan(const ui::TouchSet& touches, const ui::Event& event) override;
  void touchesEnded(const ui::TouchSet& touches, const ui::Event& event) override;
  void touchesCancelled(const ui::TouchSet& touches, const ui::Event& event) override;

  // ui::AlertViewDelegate
  void alertViewClickedButtonAtIndex(ui::AlertView& alertView, int buttonIndex) override;

 private:
  void handleStartAnswer(const foundation::Json& dic);
  // One row of three W/3-wide labels in the tariff container.
  void addRow(const TariffRow& row, double y, double height);
  double firstRowY() const;
  void addExplanationButton();
};

}  // namespace velmorta
