// Opens BeginChargingViewController (or LoginViewController) after "/getChargingPileBySNAPP.ajax".
#include "charging/PileLookup.h"

#include "account/LoginState.h"
#include "account/LoginViewController.h"
#include "charging/BeginChargingViewController.h"
#include "net/MHNetworkManager.h"
#include "platform/foundation/Log.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TabBarController.h"
#include "widgets/TipAlert.h"

namespace velmorta {

namespace {

// Fields a case does not set keep the Style defaults: the window overlay, "msg" tested, the record
// refilled, station name set, tab bar hidden, and no login gate. Only Scan shows its requests
// without an overlay and sends "否" back to the first tab.
PileLookup::Style makeStyle(PileLookup::Page page) {
  PileLookup::Style s;
  switch (page) {
    case PileLookup::Page::Scan:
      s.overlay = Overlay::None;
      s.falseMessage = "无法识别";
      s.falseTag = 2;
      s.loginTag = 1;
      s.noSelectsFirstTab = true;
      s.loginHidesTabBar = true;
      s.failureLog = "数据请求失败";
      break;
    case PileLookup::Page::TypedNumber:
      s.falseMessage = "此终端号无法识别";
      s.loginTag = 10;
      s.setsStationName = false;
      // The typed-number page hides the tab bar itself, for everything pushed above it.
      s.hidesTabBar = false;
      s.failureLog = "请求数据失败";
      break;
    case PileLookup::Page::Nearby:
      s.loginTag = 1;
      s.pileSNFromRecord = true;
      s.failureLog = "数据解析失败";
      break;
    case PileLookup::Page::Grid:
      s.testsMsg = false;
      s.fillsRecordFromData = false;
      s.pileSNFromRecord = true;
      s.hidesTabBar = false;
      s.failureLog = "获取数据失败";
      break;
  }
  return s;
}

}  // namespace

const PileLookup::Style& PileLookup::styleFor(Page page) {
  // Built once, on the first call. The table is indexed by the enum's value, so its order must
  // stay Scan, TypedNumber, Nearby, Grid, as Page declares them.
  static const Style styles[] = {makeStyle(Page::Scan), makeStyle(Page::TypedNumber),
                                 makeStyle(Page::Nearby), makeStyle(Page::Grid)};
  return styles[static_cast<int>(page)];
}

void PileLookup::send(Page page, const std::string& serial,
                      const std::shared_ptr<ui::ViewController>& screen,
                      const std::shared_ptr<ScanModel>& record,
                      std::function<void(const foundation::Json& data)> onPile) {
  const Style& style = styleFor(page);
  // The grid opens the page for the pile as it was when tapped, not as the server now describes it.
  bool idleAtTap = record && record->pileStatus == kIdleStatus;
  if (!screen || !record) return;
  // The lambda keeps the record's shared_ptr, so the record lives until the answer is followed up.
  // The screen reaches the lambda as `self`.
  postFor<ui::ViewController>(
      *screen, kPath, {{"pileSN", serial}},
      [page, serial, idleAtTap, record, onPile = std::move(onPile)](ui::ViewController& self,
                                                                    const Answer& answer) {
        foundation::Log::info("pile answer: " + answer.dic.dump());
        followUp(page, serial, idleAtTap, answer.dic, self, *record, onPile);
      },
      LogFailure{style.failureLog}, style.overlay);
}

void PileLookup::followUp(Page page, const std::string& serial, bool idleAtTap,
                          const foundation::Json& dic, ui::ViewController& screen,
                          ScanModel& record,
                          const std::function<void(const foundation::Json&)>& onPile) {
  const Style& style = styleFor(page);
  const foundation::Json& list = foundation::array(dic["list"]);
  // The Grid course: the pile page opens only when the pile was idle at the tap, whatever "msg"
  // says. Otherwise nothing is shown.
  if (!style.testsMsg) {
    if (idleAtTap) openPilePage(page, serial, record, list, screen);
    return;
  }
  std::string msg = foundation::text(dic["msg"]);
  auto delegate = screen.sharedAs<ui::AlertViewDelegate>();
  // The record is refilled and `onPile` told before the login gate, so both happen even when the
  // prompt stops the push.
  if (msg == "success") {
    const foundation::Json& data = foundation::object(dic["data"]);
    if (style.fillsRecordFromData) record.getScanDic(data);
    if (onPile) onPile(data);
    // A loginTag of 0 skips the gate. For example, on Nearby while logged out, a prompt tagged 1
    // appears and no page is pushed.
    if (style.loginTag != 0 && !LoginState::isLoggedIn()) {
      showTipAlert(delegate, "您尚未登录,请先登录", "否", style.loginTag, {"是"});
      return;
    }
    openPilePage(page, serial, record, list, screen);
  } else if (msg == "false" && !style.falseMessage.empty()) {
    showTipAlert(delegate, style.falseMessage, "确认", style.falseTag);
  }
}

void PileLookup::openPilePage(Page page, const std::string& serial, const ScanModel& record,
                              const foundation::Json& list, ui::ViewController& screen) {
  const Style& style = styleFor(page);
  auto nav = screen.navigationController();
  // Without a navigation stack nothing is opened.
  if (!nav) return;
  auto pilePage = std::make_shared<BeginChargingViewController>();
  pilePage->pileNumStr = record.pileName;
  pilePage->pileType = record.pileType;
  // Nearby and Grid take the record's pileId. Scan and TypedNumber take the serial that was sent.
  pilePage->pileSN = style.pileSNFromRecord ? record.pileId : serial;
  pilePage->stationId = record.stationId;
  if (style.setsStationName) pilePage->stationName = record.stationName;
  pilePage->pileDY = record.voltageMax;
  pilePage->pileDL = record.electricCurMax;
  pilePage->transArr = list;
  if (style.hidesTabBar) pilePage->setHidesBottomBarWhenPushed(true);
  nav->pushViewController(pilePage, true);
}

bool PileLookup::loginPromptAnswered(Page page, ui::ViewController& screen,
                                     const ui::AlertView& alertView, int buttonIndex) {
  const Style& style = styleFor(page);
  // Any other alert returns false, leaving it to the page's own handling.
  if (style.loginTag == 0 || alertView.tag() != style.loginTag) return false;
  // Index 1 is "是", the button after the "否" cancel button that showTipAlert was given.
  if (buttonIndex == 1) {
    if (auto nav = screen.navigationController()) {
      auto login = std::make_shared<LoginViewController>();
      if (style.loginHidesTabBar) login->setHidesBottomBarWhenPushed(true);
      nav->pushViewController(login, true);
    }
  } else if (buttonIndex == 0 && style.noSelectsFirstTab) {
    if (auto tabs = screen.tabBarController()) tabs->setSelectedIndex(0);
  }
  return true;
}

}  // namespace velmorta
