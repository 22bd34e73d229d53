// The station detail opens the pile grid (EleStatusViewController), all comments
// (EvaluateViewController), the comment page (CommentsViewController) and the login screen. Sends
// "/getStationInfoNEWAPP.ajax", and "/addCollectionRecordAPP.ajax" or "/deleteCollectionAPP.ajax"
// from the heart.
#include "stations/EleDetailViewController.h"

#include "account/LoginState.h"
#include "account/LoginViewController.h"
#include "charging/EleStatusViewController.h"
#include "charging/TariffRows.h"
#include "net/MHNetworkManager.h"
#include "platform/foundation/Log.h"
#include "platform/ui/Font.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/NavigationController.h"
#include "stations/CommentsViewController.h"
#include "stations/EvaluateViewController.h"
#include "widgets/Layout.h"

namespace velmorta {

namespace {

constexpr int kLoginTag = 1;
// The comment text ends at 705 + 40 = 745, inside the 849-point scroll content; price rows start
// at kPricesTop, under the column heads at 377 and their units at 397.
constexpr double kContentHeight = 849;
constexpr double kPricesTop = 407;

const ui::Color kRule = ui::Color::rgb(230, 230, 230);

// Label style presets; kGreyCentred takes its colour from kGrey so the two greys stay the same.
const LabelStyle kText;
const LabelStyle kCentred{.alignment = ui::TextAlignment::Center};
const LabelStyle kGrey{.color = ui::Color::rgb(136, 136, 136)};
const LabelStyle kGreyCentred{.color = kGrey.color, .alignment = ui::TextAlignment::Center};

// Shown for a station nobody has commented on yet.
constexpr const char* kSampleComment = "充电很快，很好用";
constexpr const char* kSampleCommentTime = "2016年09月01日";
constexpr const char* kSampleCommentAuthor = "13812345678";

// A band across the page with a title on it.
std::shared_ptr<ui::View> addBand(const std::shared_ptr<ui::View>& parent, double y, double W,
                                  const std::string& title) {
  // Bands are 40 high with the title 10 in from the top left; the band is returned so a caller can
  // put a button on it, as the comments band does.
  auto band = std::make_shared<ui::View>(ui::Rect{0, y, W, 40});
  band->setBackgroundColor(kRule);
  addLabel(band, {10, 10, 100, 20}, title, 17, kText);
  parent->addSubview(band);
  return band;
}

}  // namespace

EleDetailViewController::EleDetailViewController() = default;

void EleDetailViewController::viewDidLoad() {
  // parseJsonURL runs before the views exist, so its collectBtn test finds none; addHeader then
  // creates the heart already disabled, and showStation fills the views only when the answer
  // comes.
  BaseViewController::viewDidLoad();
  setTitle("电站详情");
  view()->setBackgroundColor(ui::Color::white());
  parseJsonURL();
  initScrollView();
  initControl();
}

// Back from the login screen (or any page where the user changed), the heart must be the new
// user's: ask again.
void EleDetailViewController::viewWillAppear(bool) {
  // askedAs_ is unset until the first request, so nothing is asked here before it; afterwards any
  // change of phone number, an empty one included, sends the request again.
  if (askedAs_ && *askedAs_ != LoginState::userPhone()) parseJsonURL();
}

// ---- the station -----------------------------------------------------------------------------

void EleDetailViewController::parseJsonURL() {
  // Records whose state this request is for; the same value goes out as userId.
  askedAs_ = LoginState::userPhone();
  // Until this answer is in, the heart would act on the state of another user.
  if (collectBtn) collectBtn->setEnabled(false);
  postFor(
      *this, "/getStationInfoNEWAPP.ajax",
      {{"stationId", std::to_string(stationId)}, {"userId", *askedAs_}},
      [](EleDetailViewController& self, const Answer& answer) {
        foundation::Log::info(answer.dic.dump());
        // A failed answer leaves the page as it was, with the heart still disabled.
        if (answer.succeeded()) self.showStation(answer.dic);
      },
      LogFailure{"数据请求失败"}, Overlay::Window);
}

void EleDetailViewController::showStation(const foundation::Json& dic) {
  // Any non-zero "ifConllected" marks a favourite; 0 or a missing key reads as not.
  isCollect = foundation::integer(dic["ifConllected"]) != 0;
  showHeart(isCollect ? "红色实心心形@2x" : "空心心形");
  collectBtn->setEnabled(true);

  timeArr = foundation::array(dic["timeList"]);
  // Old price views go first, so a repeated answer (after a change of user) does not stack rows on
  // rows.
  for (const auto& view : priceViews_) view->removeFromSuperview();
  priceViews_.clear();
  const std::size_t periods = timeArr.items().size();
  // One period gets a single 20-high row; several get 15-high rows plus the explanation button;
  // none leaves the columns empty.
  if (periods == 1) {
    creatTime1();
  } else if (periods > 1) {
    creatTime3();
  }

  // The first item counts as the latest comment, and its author is shown by USER_NAME.
  commentList = foundation::array(dic["commentList"]);
  if (!commentList.items().empty()) {
    const foundation::Json& latest = commentList.items().front();
    content->setText(foundation::text(latest["COMMENT_CONTENT"]));
    con_time->setText(foundation::text(latest["COMMIT_TIME"]));
    con_phone->setText(foundation::text(latest["USER_NAME"]));
  } else {
    content->setText(kSampleComment);
    con_time->setText(kSampleCommentTime);
    con_phone->setText(kSampleCommentAuthor);
  }

  jsonArr = foundation::array(dic["stationInfo"]);
  // No station record (none, or not an object): its texts and the comment count stay empty.
  if (jsonArr.items().empty() || !jsonArr.items().front().isObject()) return;
  const foundation::Json& station = jsonArr.items().front();
  nameLabel->setText(foundation::text(station["STATION_NAME"]));
  placeLabel->setText(foundation::text(station["LOCATION"]));
  // PILE_COUNT is read as a number and written back, so the label always shows plain digits.
  numText->setText(std::to_string(foundation::integer(station["PILE_COUNT"])));
  timeText->setText(foundation::text(station["OPEN_TIME_START"]));
  operatorText->setText(foundation::text(station["OPERATORS"]));
  // Parking fee and payment are fixed texts, not read from the answer.
  parkText->setText("0元");
  payText->setText("充电币");
  // The count is shown and handed to all comments as it came ("12", 12, "12条"); without one
  // (missing, empty, null, a list or an object) all comments has nothing to ask for.
  const std::string count = foundation::text(station["COMMENT_COUNT"]);
  // With no count, comment keeps its earlier value and allEvaBtn stays as it was, disabled on the
  // first answer.
  if (count.empty()) return;
  comment = count;
  allEvaBtn->setTitle("全部评价(" + comment + ")", ui::ControlStateNormal);
  allEvaBtn->setEnabled(true);
}

void EleDetailViewController::showHeart(const std::string& imageName) {
  collectBtn->setImage(ui::Image::named(imageName), ui::ControlStateNormal);
}

// ---- layout ----------------------------------------------------------------------------------

void EleDetailViewController::initScrollView() {
  const ui::Rect screen = ui::mainScreenBounds();
  // Placed 64 below the top yet screen-high; automatic insets are turned off so the system adds no
  // second offset on top of those 64.
  scrollview = std::make_shared<ui::ScrollView>(ui::Rect{0, 64, screen.width, screen.height});
  scrollview->setContentSize({screen.width, kContentHeight});
  setAutomaticallyAdjustsScrollViewInsets(false);
  scrollview->setContentOffset({0, 0});
  view()->addSubview(scrollview);
  // Each part places its views at fixed y values in the same scroll view, so this call order does
  // not decide where they appear.
  addHeader(screen.width);
  addStationInfo(screen.width);
  addLatestComment(screen.width);
}

// The picture, the name with the heart, the address with the distance.
void EleDetailViewController::addHeader(double W) {
  auto picture = std::make_shared<ui::ImageView>(ui::Rect{0, 0, W, 180});
  picture->setImage(ui::Image::named("替代图片@2x"));
  scrollview->addSubview(picture);

  // Name and address start empty for showStation; meterStr is read only here, so it must be set
  // before the view loads.
  nameLabel = addLabel(scrollview, {10, 190, W - 50, 20}, "", 17, kText);
  nameLabel->setFont(ui::Font::named("Arial-BoldMT", 17));
  collectBtn = std::make_shared<ui::Button>(ui::ButtonType::Custom, ui::Rect{W - 30, 190, 20, 20});
  // Disabled until showStation knows the favourite state for the current user.
  collectBtn->setEnabled(false);
  collectBtn->addTarget(*this, "clickCollectAction", &EleDetailViewController::clickCollectAction);
  scrollview->addSubview(collectBtn);
  placeLabel = addLabel(scrollview, {10, 220, W - 80, 20}, "", 14, kText);
  meterLabel = addLabel(scrollview, {W - 70, 220, 60, 20}, meterStr, 14,
                        {.alignment = ui::TextAlignment::Right});
}

// "站点信息": a grey caption and its value per row, and the heads of the price columns, under
// which the prices come when the station has arrived.
void EleDetailViewController::addStationInfo(double W) {
  addBand(scrollview, 250, W, "站点信息");
  // Each row is a grey caption at x 10 and an empty value label at x 95, returned for showStation
  // to fill.
  auto row = [&](double y, const std::string& caption) {
    addLabel(scrollview, {10, y, 80, 20}, caption, 14, kGrey);
    return addLabel(scrollview, {95, y, 150, 20}, "", 17, kGrey);
  };
  numText = row(300, "电桩数量:");
  addRule(scrollview, {0, 330, W, 1});
  timeText = row(341, "开放时间:");
  line2 = addRule(scrollview, {0, 371, W, 1});
  // Heads split the width in three; with W = 375 they are 125 wide at 0, 125 and 250, the same
  // columns addPriceRow uses.
  l1 = addLabel(scrollview, {0, 377, W / 3, 20}, "时段", 13, kGreyCentred);
  l2 = addLabel(scrollview, {W / 3, 377, W / 3, 20}, "充电单价", 13, kGreyCentred);
  l3 = addLabel(scrollview, {2 * W / 3, 377, W / 3, 20}, "服务费", 13, kGreyCentred);
  for (double x : {W / 3, 2 * W / 3}) {
    addLabel(scrollview, {x, 397, W / 3, 10}, "元/度", 11, kGreyCentred);
  }
  // This rule closes the price area, which has room for three rows at 407, 427 and 447.
  addRule(scrollview, {0, 472, W, 1});
  parkText = row(483, "停车费:");
  addRule(scrollview, {0, 513, W, 1});
  payText = row(524, "支付方式:");
  addRule(scrollview, {0, 554, W, 1});
  operatorText = row(565, "运营商:");
}

// "电站评价" with the all-comments button, and the latest comment.
void EleDetailViewController::addLatestComment(double W) {
  auto comments = addBand(scrollview, 595, W, "电站评价");
  // Added to the band, so its frame is in band coordinates; it stays disabled until a comment
  // count arrives.
  allEvaBtn = std::make_shared<ui::Button>(ui::ButtonType::Custom, ui::Rect{W - 110, 10, 100, 20});
  allEvaBtn->titleLabel()->setFont(ui::Font::systemFont(15));
  allEvaBtn->setTitleColor(ui::Color::black(), ui::ControlStateNormal);
  allEvaBtn->setEnabled(false);
  allEvaBtn->addTarget(*this, "clickAllEvaBtnAction",
                       &EleDetailViewController::clickAllEvaBtnAction);
  comments->addSubview(allEvaBtn);

  // From here on the frames are scroll-view coordinates, under the band that starts at 595.
  auto avatar = std::make_shared<ui::ImageView>(ui::Rect{10, 645, 50, 50});
  avatar->setImage(ui::Image::named("头像@2x"));
  scrollview->addSubview(avatar);
  con_phone = addLabel(scrollview, {70, 647, 100, 15}, "", 15, kText);
  con_time = addLabel(scrollview, {W - 160, 645, 150, 20}, "", 13,
                      {.alignment = ui::TextAlignment::Right});
  content = addLabel(scrollview, {10, 705, W - 20, 40}, "", 14, kText);
  // Any number of lines, but the frame is 40 high, so a long comment shows only what fits.
  content->setNumberOfLines(0);
}

void EleDetailViewController::initControl() {
  const ui::Rect screen = ui::mainScreenBounds();
  const double W = screen.width, H = screen.height;
  // These buttons sit on the page view, not the scroll view, so they stay put while it scrolls,
  // and their white background hides the content behind.
  auto button = [&](const ui::Rect& frame, const std::string& title) {
    auto b = std::make_shared<ui::Button>(ui::ButtonType::Custom, frame);
    b->setTitle(title, ui::ControlStateNormal);
    b->setTitleColor(ui::Color::black(), ui::ControlStateNormal);
    b->setBackgroundColor(ui::Color::white());
    view()->addSubview(b);
    return b;
  };
  addRule(view(), {0, H - 41, W, 1});
  // With W = 375 the left button spans 1 to 188, the divider sits at 187.5 and the right button
  // spans 188 to 374.
  button({1, H - 40, W / 2 - 0.5, 40}, "电桩状态")
      ->addTarget(*this, "clickChongDianAction", &EleDetailViewController::clickChongDianAction);
  addRule(view(), {W / 2, H - 40, 1, 40});
  button({W / 2 + 0.5, H - 40, W / 2 - 1, 40}, "评论")
      ->addTarget(*this, "clickPingLunAction", &EleDetailViewController::clickPingLunAction);
}

// ---- prices ----------------------------------------------------------------------------------

void EleDetailViewController::addPriceRow(const std::string& period, const std::string& energyPrice,
                                          const std::string& serviceFee, double y, double height) {
  const double W = ui::mainScreenBounds().width;
  // Pointers let one loop place the three texts in column order: period, energy price, service
  // fee.
  const std::string* texts[] = {&period, &energyPrice, &serviceFee};
  for (int column = 0; column < 3; ++column) {
    // Each label is kept in priceViews_ so showStation can remove it when the next answer arrives.
    priceViews_.push_back(
        addLabel(scrollview, {column * W / 3, y, W / 3, height}, *texts[column], 12, kCentred));
  }
}

void EleDetailViewController::creatTime1() {
  const auto rows = tariffRows(timeArr);
  // If tariffRows yields no row for the one period, nothing is drawn.
  if (rows.empty()) return;
  addPriceRow(rows[0].period, rows[0].energyPrice, rows[0].serviceFee, kPricesTop, 20);
}

void EleDetailViewController::creatTime3() {
  double y = kPricesTop;
  for (const auto& row : tariffRows(timeArr)) {
    addPriceRow(row.period, row.energyPrice, row.serviceFee, y, 15);
    // 20-point steps with 15-high labels leave a 5-point gap: rows at 407, 427, 447.
    y += 20;
  }
  const double W = ui::mainScreenBounds().width;
  auto explain =
      std::make_shared<ui::Button>(ui::ButtonType::Custom, ui::Rect{W - 100, 342, 80, 20});
  explain->setTitle("电价时段说明", ui::ControlStateNormal);
  explain->setTitleColor(ui::Color::orange(), ui::ControlStateNormal);
  explain->titleLabel()->setFont(ui::Font::systemFont(10));
  scrollview->addSubview(explain);
  priceViews_.push_back(explain);
}

// ---- actions ---------------------------------------------------------------------------------

void EleDetailViewController::clickCollectAction() {
  // Not logged in: a login prompt answered in alertViewClickedButtonAtIndex, whose button 1, "是",
  // opens the login screen.
  const std::string phone = LoginState::userPhone();
  if (phone.empty()) {
    showAlert("您尚未登录,请先登录", "否", kLoginTag, {"是"});
    return;
  }
  // The direction is fixed here and captured by both callbacks, so each answer is applied to what
  // was asked.
  const bool adding = !isCollect;
  // The server is asked only for a station the opener named (and, to add it, placed).
  if (nameStr.empty() || (adding && placeStr.empty())) {
    hud(adding ? "收藏失败" : "取消失败");
    return;
  }
  // Both requests carry only the user and the station; the name and place are checked above but
  // not sent.
  postFor(
      *this, adding ? "/addCollectionRecordAPP.ajax" : "/deleteCollectionAPP.ajax",
      {{"userId", phone}, {"stationId", std::to_string(stationId)}},
      [adding](EleDetailViewController& self, const Answer& answer) {
        foundation::Log::info(answer.dic.dump());
        self.toggleAnswered(adding, answer.succeeded());
      },
      [adding](EleDetailViewController& self, const NetworkError&) {
        foundation::Log::info("请求数据失败");
        // A network error is reported the same way as a refusal.
        self.toggleAnswered(adding, false);
      },
      Overlay::Window);
}

void EleDetailViewController::toggleAnswered(bool adding, bool succeeded) {
  // isCollect and the heart change only on success, so a failure leaves both as they were.
  if (!succeeded) {
    hud(adding ? "收藏失败" : "取消失败");
    return;
  }
  hud(adding ? "收藏成功" : "取消成功");
  showHeart(adding ? "红色实心心形@2x" : "空心心形@2x");
  isCollect = adding;
}

void EleDetailViewController::clickChongDianAction() {
  auto status = std::make_shared<EleStatusViewController>();
  // The station goes over before the push; the pile grid needs no login.
  status->stationId = stationId;
  if (auto nav = navigationController()) nav->pushViewController(status, true);
}

void EleDetailViewController::clickPingLunAction() {
  // Writing needs a login; the prompt goes to the same handler as the heart's.
  if (!LoginState::isLoggedIn()) {
    showAlert("您尚未登录，请先登录", "取消", kLoginTag, {"去登录"});
    return;
  }
  auto write = std::make_shared<CommentsViewController>();
  write->staId = stationId;
  if (auto nav = navigationController()) nav->pushViewController(write, true);
}

void EleDetailViewController::clickAllEvaBtnAction() {
  auto all = std::make_shared<EvaluateViewController>();
  // comment is the count as received; the button is enabled only after a non-empty count was
  // stored, so limit is never empty when tapped.
  all->limit = comment;
  all->stationId = stationId;
  if (auto nav = navigationController()) nav->pushViewController(all, true);
}

void EleDetailViewController::alertViewClickedButtonAtIndex(ui::AlertView& alertView,
                                                            int buttonIndex) {
  // Only button 1 of the login prompt leads on; cancel and any other alert end here.
  if (alertView.tag() != kLoginTag || buttonIndex != 1) return;
  auto login = std::make_shared<LoginViewController>();
  login->setHidesBottomBarWhenPushed(true);
  if (auto nav = navigationController()) nav->pushViewController(login, true);
}

}  // namespace velmorta
