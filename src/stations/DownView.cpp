/*
 * Builds the map page's station panel from labels, icons, rules and three bottom buttons at fixed
 * positions, then lets fill change only the texts and the star picture. create is the way in: it
 * makes the view and runs initShowDownView once, so a panel made by the constructor alone stays
 * empty. Each button press goes through a private click method that calls the matching
 * std::function only when the owner set one.
 */
#include "stations/DownView.h"

#include "platform/ui/Font.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/Image.h"

namespace velmorta {

namespace {

const ui::Color kGrey = ui::Color::rgb(136, 136, 136);
const ui::Color kGreen = ui::Color::rgb(136, 193, 89);
const ui::Color kRule = ui::Color::rgb(230, 230, 230);

// Label helper: system font of the given size, the colour only when one is passed (else the label
// keeps its own), and an optional fixed text.
std::shared_ptr<ui::Label> label(const ui::Rect& frame, double size,
                                 std::optional<ui::Color> colour = std::nullopt,
                                 const std::string& text = "") {
  auto l = std::make_shared<ui::Label>(frame);
  l->setFont(ui::Font::systemFont(size));
  if (colour) l->setTextColor(*colour);
  l->setText(text);
  return l;
}

// A rule is an empty label painted light grey, one point high or wide.
std::shared_ptr<ui::Label> rule(const ui::Rect& frame) {
  auto l = std::make_shared<ui::Label>(frame);
  l->setBackgroundColor(kRule);
  return l;
}

std::shared_ptr<ui::ImageView> icon(const ui::Rect& frame, const std::string& image) {
  auto v = std::make_shared<ui::ImageView>(frame);
  v->setImage(ui::Image::named(image));
  return v;
}

// A bottom-bar button: black 16-point title over no background.
std::shared_ptr<ui::Button> barButton(const ui::Rect& frame, const std::string& title) {
  auto b = std::make_shared<ui::Button>(ui::ButtonType::Custom, frame);
  b->setTitle(title, ui::ControlStateNormal);
  b->setTitleColor(ui::Color::black(), ui::ControlStateNormal);
  b->titleLabel()->setFont(ui::Font::systemFont(16));
  return b;
}

}  // namespace

DownView::DownView(const ui::Rect& frame) : ui::View(frame) {}

std::shared_ptr<DownView> DownView::create(const ui::Rect& frame) {
  auto view = std::make_shared<DownView>(frame);
  view->initShowDownView();
  return view;
}

void DownView::initShowDownView() {
  // Every x comes from the screen width rather than the frame's, so the panel is laid out for the
  // full width; with W = 375 the three buttons are 125 wide at x 0, 125 and 250.
  const double W = ui::mainScreenBounds().width;
  img1 = std::make_shared<ui::Button>(ui::ButtonType::Custom, ui::Rect{10, 12, 25, 10});
  img1->setImage(ui::Image::named("arrow_down"), ui::ControlStateNormal);
  // The arrow and "收起" both call clickPackUp, so either one reaches onPackUp.
  img1->addTarget(*this, "clickPackUpAction", &DownView::clickPackUp);
  packup = std::make_shared<ui::Button>(ui::ButtonType::Custom, ui::Rect{38, 5, 30, 25});
  packup->setTitle("收起", ui::ControlStateNormal);
  packup->setTitleColor(kGrey, ui::ControlStateNormal);
  packup->titleLabel()->setFont(ui::Font::systemFont(15));
  packup->addTarget(*this, "clickPackUpAction", &DownView::clickPackUp);
  meter = label({W - 100, 5, 90, 25}, 17, kGreen);
  meter->setTextAlignment(ui::TextAlignment::Right);
  name = label({25, 45, W - 115, 25}, 18);
  star = std::make_shared<ui::ImageView>(ui::Rect{W - 90, 46, 80, 20});
  operateText = label({105, 90, 100, 20}, 14, kGrey);
  timesText = label({105, 120, 100, 20}, 14, kGrey);
  messageText = label({105, 150, 200, 20}, 14, kGrey);
  promptText = label({10, 180, W - 20, 20}, 13, kGreen);
  naviBtn = barButton({0, 210, W / 3, 40}, "导航");
  naviBtn->addTarget(*this, "clickNaviBtnAction", &DownView::clickNavi);
  statusBtn = barButton({W / 3, 210, W / 3, 40}, "电桩状态");
  statusBtn->addTarget(*this, "clickStatusBtnAction", &DownView::clickStatus);
  detailBtn = barButton({2 * W / 3, 210, W / 3, 40}, "详情");
  detailBtn->addTarget(*this, "clickDetailBtnAction", &DownView::clickDetail);

  // Views are added in this order, so later ones draw over earlier ones: the two vertical rules
  // come after the buttons and stay visible on top of them.
  for (const std::shared_ptr<ui::View>& v : std::vector<std::shared_ptr<ui::View>>{
           img1,
           packup,
           meter,
           rule({0, 35, W, 1}),
           name,
           star,
           rule({0, 80, W, 1}),
           icon({10, 90, 18, 18}, "图标"),
           icon({10, 120, 18, 18}, "6789"),
           icon({10, 150, 18, 18}, "52"),
           label({40, 90, 60, 20}, 14, kGrey, "运营商"),
           operateText,
           label({40, 120, 60, 20}, 14, kGrey, "开放时间"),
           timesText,
           label({40, 150, 60, 20}, 14, kGrey, "站点信息"),
           messageText,
           promptText,
           rule({0, 210, W, 1}),
           naviBtn,
           statusBtn,
           detailBtn,
           rule({W / 3, 210, 1, 40}),
           rule({2 * W / 3, 210, 1, 40}),
       }) {
    addSubview(v);
  }
}

void DownView::fill(const Content& content) {
  name->setText(content.name);
  meter->setText(content.meter);
  // An empty starImage clears the picture instead of asking for an image with no name; every other
  // field is set as given, so empty fields blank their labels.
  star->setImage(content.starImage.empty() ? nullptr : ui::Image::named(content.starImage));
  operateText->setText(content.operate);
  timesText->setText(content.times);
  messageText->setText(content.message);
  promptText->setText(content.prompt);
}

}  // namespace velmorta
