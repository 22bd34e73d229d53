#pragma once

#include <functional>
#include <memory>
#include <string>

#include "charging/ScanModel.h"
#include "net/MHNetworkManager.h"
#include "platform/foundation/Json.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/ViewController.h"

namespace velmorta {

// Asks the server for a pile by its serial and follows the answer up: the record is refilled, and
// the pile page is pushed (or the login prompt, or "unknown pile", shown). The four pages that
// identify a pile share this one course and differ only by their Style.
class PileLookup {
 public:
  enum class Page { Scan, TypedNumber, Nearby, Grid };

  struct Style {
    Overlay overlay = Overlay::Window;
    // The grid does not look at "msg": it opens the pile page for an idle pile whatever the answer.
    bool testsMsg = true;
    bool fillsRecordFromData = true;
    std::string falseMessage;  // alert for "msg" "false"; empty: none
    int falseTag = 0;
    int loginTag = 0;  // tag of the login prompt; 0: no login gate
    // "否" of the login prompt selects the first tab (else it only closes the prompt).
    bool noSelectsFirstTab = false;
    // The pile page's pileSN: the record's pileId, or else the serial that was sent.
    bool pileSNFromRecord = false;
    bool setsStationName = true;
    bool hidesTabBar = true;  // the pushed pile page hides the tab bar
    // The login screen opened from the prompt hides the tab bar (the scan page, a tab root, needs
    // it; the other pages already sit above a screen that hides it).
    bool loginHidesTabBar = false;
    std::string failureLog;
  };
  static const Style& styleFor(Page page);

  // Sends `serial` as pileSN on behalf of `screen`, which must be an ui::AlertViewDelegate: it
  // gets the alerts, and its navigation stack the pushed screens. The screen is kept until the
  // answer has been followed up; one that has left its stack meanwhile opens nothing. `record` is
  // the screen's pile record. `onPile` is told the answer's "data" when the server knows the pile,
  // before the login gate.
  static void send(Page page, const std::string& serial,
                   const std::shared_ptr<ui::ViewController>& screen,
                   const std::shared_ptr<ScanModel>& record,
                   std::function<void(const foundation::Json& data)> onPile = {});

  // The login prompt's buttons: "是" opens the login screen, "否" does what the page's style says.
  // Returns whether `alertView` was the page's login prompt.
  static bool loginPromptAnswered(Page page, ui::ViewController& screen,
                                  const ui::AlertView& alertView, int buttonIndex);

  static constexpr const char* kPath = "/getChargingPileBySNAPP.ajax";
  static constexpr const char* kIdleStatus = "空闲中";

 private:
  static void followUp(Page page, const std::string& serial, bool idleAtTap,
                       const foundation::Json& dic, ui::ViewController& screen, ScanModel& record,
                       const std::function<void(const foundation::Json&)>& onPile);
  static void openPilePage(Page page, const std::string& serial, const ScanModel& record,
                           const foundation::Json& list, ui::ViewController& screen);
};

}  // namespace velmorta
