// The comment page opens the login screen (when the user logged out meanwhile) and returns to the
// station detail once the comment is taken. Sends "/addCommentNEWAPP.ajax".
#include "stations/CommentsViewController.h"

#include <algorithm>
#include <cctype>

#include "account/LoginState.h"
#include "account/LoginViewController.h"
#include "net/MHNetworkManager.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/Text.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/Image.h"
#include "platform/ui/NavigationController.h"

namespace velmorta {

namespace {

// Five stars 34 apart and 24 wide, starting 80 left of the centre; with W = 375 they sit at x
// 107.5, 141.5, 175.5, 209.5 and 243.5.
constexpr int kStars = 5;
constexpr double kStarSpacing = 34;
constexpr double kStarSide = 24;
// While the text is edited the whole page is moved 150 up, animated over half a second.
constexpr double kEditingLift = 150;
constexpr double kPageMove = 0.5;

// Alert tags let alertViewClickedButtonAtIndex tell the login prompt from the confirmation of a
// sent comment.
constexpr int kLoginTag = 1;
constexpr int kSentTag = 2;

// The picture above is the same for every station, and so is its caption.
constexpr const char* kPictureTitle = "沐橙文三路充电站";

const ui::Color kRule = ui::Color::rgb(230, 230, 230);

// Whether the server's "msg" is a reason a person can read, not one of its code words ("false",
// "fail", "error", "unavailable", ...): a bare run of ASCII letters, digits and marks is a code.
bool isReadableReason(const std::string& msg) {
  // Blank means no reason. "fail" or "not_found" is all word marks and counts as a code, while a
  // Chinese sentence or "try later" (it has a space) counts as readable.
  if (foundation::isBlank(msg)) return false;
  return !std::all_of(msg.begin(), msg.end(), [](char c) {
    // The cast keeps isalnum defined for bytes above 127, such as those of UTF-8 text, which would
    // be negative as plain char.
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-' || c == '.';
  });
}

}  // namespace

CommentsViewController::CommentsViewController() {
  // Binds the layout's named views and actions to these members; viewDidLoad tests each outlet for
  // null before using it.
  outlet("logoImg", logoImg);
  outlet("bgView", bgView);
  outlet("pl_1", pl_1);
  outlet("pl_2", pl_2);
  outlet("pl_3", pl_3);
  outlet("pl_4", pl_4);
  outlet("pl_5", pl_5);
  outlet("pl_6", pl_6);
  outlet("pl_7", pl_7);
  outlet("pl_8", pl_8);
  outlet("pl_9", pl_9);
  outlet("textViews", textViews);
  action("clickPL1Action", &CommentsViewController::clickPL1Action);
  action("clickPL2Action", &CommentsViewController::clickPL2Action);
  action("clickPL3Action", &CommentsViewController::clickPL3Action);
  action("clickPL4Action", &CommentsViewController::clickPL4Action);
  action("clickPL5Action", &CommentsViewController::clickPL5Action);
  action("clickPL6Action", &CommentsViewController::clickPL6Action);
  action("clickPL7Action", &CommentsViewController::clickPL7Action);
  action("clickPL8Action", &CommentsViewController::clickPL8Action);
  action("clickPL9Action", &CommentsViewController::clickPL9Action);
  action("clickCommentAction", &CommentsViewController::clickCommentAction);
}

void CommentsViewController::viewDidLoad() {
  BaseViewController::viewDidLoad();
  setTitle("评论");
  setEndsEditingOnTouch(true);
  const double W = ui::mainScreenBounds().width;

  if (logoImg) {
    const ui::Rect picture = logoImg->frame();
    // Centred over the lower edge of the picture: 160 wide from its middle minus 80, and 25 above
    // its bottom.
    titleLabel =
        std::make_shared<ui::Label>(ui::Rect{picture.width / 2 - 80, picture.height - 25, 160, 20});
    titleLabel->setText(kPictureTitle);
    titleLabel->setTextAlignment(ui::TextAlignment::Center);
    titleLabel->setTextColor(ui::Color::white());
    logoImg->addSubview(titleLabel);
  }

  if (bgView) {
    // Star i gets tag i, which clickStar reads as the rating and uses to find the stars again;
    // imgBtn ends up holding only the fifth.
    for (int i = 1; i <= kStars; ++i) {
      imgBtn = std::make_shared<ui::Button>(
          ui::ButtonType::Custom,
          ui::Rect{W / 2 - 80 + kStarSpacing * (i - 1), 15, kStarSide, kStarSide});
      imgBtn->setImage(ui::Image::named("空心星星@2x"), ui::ControlStateNormal);
      imgBtn->setImage(ui::Image::named("点亮星星@2x"), ui::ControlStateSelected);
      imgBtn->setTag(i);
      imgBtn->addTarget(*this, "clickStar", &CommentsViewController::clickStar);
      bgView->addSubview(imgBtn);
    }
  }

  if (textViews) {
    textViews->layer().setBorderWidth(1);
    textViews->layer().setBorderColor(kRule);
    textViews->setClipsToBounds(true);
    // Sends the start and end of editing to this page, which moves itself up and back.
    textViews->setDelegate(weakAs<ui::TextViewDelegate>());
  }
}

// ---- stars and tags --------------------------------------------------------------------------

void CommentsViewController::clickStar(const ui::Sender& sender) {
  // A tap on star 3 sets starCount to "3" and lights stars 1 to 3 while darkening 4 and 5, so a
  // later, lower tap also turns stars off.
  if (!sender || !bgView) return;
  const int chosen = sender->tag();
  starCount = std::to_string(chosen);
  for (int i = 1; i <= kStars; ++i) {
    // Stars are looked up again by tag in bgView, since no member keeps all five.
    auto star = std::dynamic_pointer_cast<ui::Button>(bgView->viewWithTag(i));
    if (!star) continue;
    star->setImage(ui::Image::named(i <= chosen ? "点亮星星@2x" : "空心星星@2x"),
                   ui::ControlStateNormal);
  }
}

void CommentsViewController::markTag(const ui::Sender& sender) {
  // Only a button is marked, with a white title on the green tag picture; a second tap changes
  // nothing and no code here removes the mark.
  auto tag = std::dynamic_pointer_cast<ui::Button>(sender);
  if (!tag) return;
  tag->setTitleColor(ui::Color::white(), ui::ControlStateNormal);
  tag->setBackgroundImage(ui::Image::named("标签绿色@2x"), ui::ControlStateNormal);
}

void CommentsViewController::clickPL1Action(const ui::Sender& sender) {
  markTag(sender);
}
void CommentsViewController::clickPL2Action(const ui::Sender& sender) {
  markTag(sender);
}
void CommentsViewController::clickPL3Action(const ui::Sender& sender) {
  markTag(sender);
}
void CommentsViewController::clickPL4Action(const ui::Sender& sender) {
  markTag(sender);
}
void CommentsViewController::clickPL5Action(const ui::Sender&) {}
void CommentsViewController::clickPL6Action(const ui::Sender&) {}
void CommentsViewController::clickPL7Action(const ui::Sender&) {}
void CommentsViewController::clickPL8Action(const ui::Sender&) {}
void CommentsViewController::clickPL9Action(const ui::Sender&) {}

// ---- editing ---------------------------------------------------------------------------------

void CommentsViewController::movePage(double y) {
  // The page keeps the screen's size and only its top moves to y; page is captured by value so the
  // animation block does not need this.
  const ui::Rect screen = ui::mainScreenBounds();
  auto page = view();
  ui::View::animateWithDuration(kPageMove, [page, screen, y] {
    page->setFrame({0, y, screen.width, screen.height});
  });
}

// Lifted by kEditingLift on begin, back to 0 on end.
void CommentsViewController::textViewDidBeginEditing(ui::TextView&) {
  movePage(-kEditingLift);
}

void CommentsViewController::textViewDidEndEditing(ui::TextView&) {
  movePage(0);
}

// ---- sending ---------------------------------------------------------------------------------

void CommentsViewController::clickCommentAction(const ui::Sender&) {
  // The flag is cleared only by a refusal or a network failure; after acceptance it stays set.
  if (sending_) return;
  const std::string text = textViews ? textViews->text() : "";
  // Both a rating and a text are needed; without a text view the text counts as empty.
  if (starCount.empty() || text.empty()) {
    hud("亲,请写一些评价内容吧");
    return;
  }
  // Login is checked again at sending; kLoginTag routes button 1, "去登录", to the login screen.
  const std::string phone = LoginState::userPhone();
  if (phone.empty()) {
    showAlert("您尚未登录，请先登录", "取消", kLoginTag, {"去登录"});
    return;
  }
  // Set only after every check passed, so a failed check leaves the button usable.
  sending_ = true;
  // The author goes as the phone number, and the station, rating and text all go as strings.
  postFor(
      *this, "/addCommentNEWAPP.ajax",
      {{"userId", phone},
       {"stationId", std::to_string(staId)},
       {"commentContent", text},
       {"starCount", starCount}},
      [](CommentsViewController& self, const Answer& answer) {
        foundation::Log::info(answer.dic.dump());
        // An absent msg becomes empty, which commentAnswered treats as no readable reason.
        self.commentAnswered(answer.succeeded(), answer.msg.value_or(""));
      },
      [](CommentsViewController& self, const NetworkError&) {
        foundation::Log::info("请求数据失败");
        // A network failure only logs and frees the button; no alert is shown.
        self.sending_ = false;
      },
      Overlay::Window);
}

// Only a comment the service took is confirmed; a refusal says why and keeps the stars and the
// text for another try.
void CommentsViewController::commentAnswered(bool accepted, const std::string& refusal) {
  // sending_ stays true here, so nothing more is sent while the confirmation is up and the page is
  // left.
  if (accepted) {
    showAlert("评论成功", "确认", kSentTag);
    return;
  }
  sending_ = false;
  // The server's own words are shown only when readable, otherwise a fixed failure text.
  showAlert(isReadableReason(refusal) ? refusal : "评论失败");
}

void CommentsViewController::alertViewClickedButtonAtIndex(ui::AlertView& alertView,
                                                           int buttonIndex) {
  auto nav = navigationController();
  // Without a navigation controller neither alert leads anywhere.
  if (!nav) return;
  // The confirmation's one button is index 0 and leaves the page; on the login prompt index 1 is
  // "去登录", which pushes the login screen with the bottom bar hidden.
  if (alertView.tag() == kSentTag && buttonIndex == 0) {
    nav->popViewControllerAnimated(true);
  } else if (alertView.tag() == kLoginTag && buttonIndex == 1) {
    auto login = std::make_shared<LoginViewController>();
    login->setHidesBottomBarWhenPushed(true);
    nav->pushViewController(login, true);
  }
}

}  // namespace velmorta
