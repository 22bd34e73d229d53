// Opens nothing; sends "/getAllnewsForcarAPP.ajax".
#include "stations/InfoSerViewController.h"

#include "net/MHNetworkManager.h"
#include "platform/foundation/Log.h"

namespace velmorta {

InfoSerViewController::InfoSerViewController() {
  // Set in the constructor, before any push, so the bottom bar is hidden while the news page is on
  // screen.
  setHidesBottomBarWhenPushed(true);
}

void InfoSerViewController::viewDidLoad() {
  BaseViewController::viewDidLoad();
  setTitle("资讯服务");
  view()->setBackgroundColor(ui::Color::rgb(239, 239, 244));
  requestNews();
}

void InfoSerViewController::requestNews() {
  postFor(
      *this, "/getAllnewsForcarAPP.ajax", {},
      [](InfoSerViewController&, const Answer& answer) {
        foundation::Log::info("news answer: " + answer.dic.dump());
        // The news is only logged: nothing on the page is filled from it, and a failed answer
        // leaves only the whole-answer log above.
        if (answer.succeeded()) foundation::Log::info("news: " + answer.dic["data"].dump());
      },
      LogFailure{"请求数据失败"}, Overlay::Window);
}

}  // namespace velmorta
