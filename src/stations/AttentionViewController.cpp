// Opens InfoSerViewController, BuildFileViewController, ActivityViewController and
// UseGuideViewController; sends nothing.
#include "stations/AttentionViewController.h"

#include "account/UseGuideViewController.h"
#include "platform/foundation/Log.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/NavigationController.h"
#include "stations/ActivityViewController.h"
#include "stations/BuildFileViewController.h"
#include "stations/InfoSerViewController.h"
#include "widgets/BaseViewController.h"

namespace velmorta {
namespace {

const ui::Color kBackground = ui::Color::rgb(236, 236, 236);
constexpr double kBannerHeight = 160;
constexpr double kTabBarHeight = 49;
constexpr double kBarsHeight = 64;
constexpr double kBannerInterval = 4.0;
// The news page is handed an article address it does not open.
constexpr const char* kNewsArticle = "https://news.velmorta.example/articles/charging";

}  // namespace

AttentionViewController::AttentionViewController() = default;

void AttentionViewController::viewDidLoad() {
  // Calls ui::ViewController::viewDidLoad directly, then applies the bar styling through the
  // static BaseViewController helper.
  ui::ViewController::viewDidLoad();
  BaseViewController::styleNavigationBar(*this);
  setTitle("关注");
  const auto screen = ui::mainScreenBounds();
  const double W = screen.width;
  const double H = screen.height;

  // The outer scroll view fills the screen above the 49-point tab bar: for H = 568 its frame is
  // 519 high.
  scrolls = std::make_shared<ui::ScrollView>(ui::Rect{0, 0, W, H - kTabBarHeight});
  // The content height also subtracts the 64-point bars, so for H = 568 it is 455.
  scrolls->setContentSize({W, H - kTabBarHeight - kBarsHeight});
  scrolls->setScrollEnabled(true);
  scrolls->setShowsVerticalScrollIndicator(false);
  scrolls->setBackgroundColor(kBackground);
  view()->addSubview(scrolls);

  // The table starts below the 160-point banner. With its own scrolling off, it moves only with
  // the outer scroll view.
  tableview = std::make_shared<ui::TableView>(ui::Rect{0, kBannerHeight, W, H - kBannerHeight},
                                              ui::TableViewStyle::Plain);
  tableview->setSeparatorStyle(ui::TableViewCellSeparatorStyle::None);
  tableview->setBackgroundColor(kBackground);
  tableview->setScrollEnabled(false);
  // This controller supplies both the table's rows and its selection handling.
  tableview->setDataSource(weakAs<ui::TableViewDataSource>());
  tableview->setDelegate(weakAs<ui::TableViewDelegate>());
  scrolls->addSubview(tableview);

  imageArray = {"atten_toppic_picture1", "atten_toppic_picture2", "atten_toppic_picture3"};
  scrollView = CycleScrollView::create({0, 0, W, kBannerHeight});
  scrollView->setDelegate(weakAs<CycleScrollViewDelegate>());
  scrollView->setDataource(weakAs<CycleScrollViewDatasource>());
  // kBannerInterval (4.0) is the value passed as the banner's animation duration.
  scrollView->setAnimationDuration(kBannerInterval);
  scrolls->addSubview(scrollView);

  // Each key maps to a one-entry list, giving four sections of one row each; dict2 uses the same
  // keys for the icon names.
  dict = {{"1", {"资讯服务"}}, {"2", {"合作建桩"}}, {"3", {"优惠活动"}}, {"4", {"使用指南"}}};
  dict2 = {{"1", {"行业资讯图标"}},
           {"2", {"合作建桩图标"}},
           {"3", {"优惠活动图标"}},
           {"4", {"关于我们图标"}}};
  arr.clear();
  // arr and arr2 take the keys in each map's iteration order. Section s reads dict[arr[s]] and
  // dict2[arr2[s]], so the two maps must share keys for titles and icons to line up.
  for (const auto& entry : dict) arr.push_back(entry.first);
  arr2.clear();
  for (const auto& entry : dict2) arr2.push_back(entry.first);
}

int AttentionViewController::numberOfSectionsInTableView(ui::TableView&) {
  return static_cast<int>(arr.size());
}

int AttentionViewController::tableViewNumberOfRowsInSection(ui::TableView&, int section) {
  // at() throws for a section index or key that is not there, so the table's counts must come from
  // arr and dict.
  return static_cast<int>(dict.at(arr.at(section)).size());
}

std::shared_ptr<ui::TableViewCell> AttentionViewController::tableViewCellForRowAtIndexPath(
    ui::TableView& tableView, const ui::IndexPath& indexPath) {
  auto cell = tableView.dequeueReusableCellWithIdentifier("cell");
  if (!cell) cell = std::make_shared<ui::TableViewCell>(ui::TableViewCellStyle::Default, "cell");
  // A dequeued cell keeps its earlier state, so style, accessory, text and image are all set on
  // every call.
  cell->setSelectionStyle(ui::TableViewCellSelectionStyle::None);
  cell->setAccessoryType(ui::TableViewCellAccessoryType::DisclosureIndicator);
  cell->textLabel()->setText(dict.at(arr.at(indexPath.section)).at(indexPath.row));
  cell->imageView()->setImage(
      ui::Image::named(dict2.at(arr2.at(indexPath.section)).at(indexPath.row)));
  return cell;
}

double AttentionViewController::tableViewHeightForHeaderInSection(ui::TableView&, int) {
  return 5;
}

void AttentionViewController::tableViewDidSelectRowAtIndexPath(ui::TableView&,
                                                               const ui::IndexPath& indexPath) {
  // The row's title picks the page. A title with no matching branch reaches the else and pushes
  // nothing.
  const std::string& title = dict.at(arr.at(indexPath.section)).at(indexPath.row);
  std::shared_ptr<ui::ViewController> page;
  if (title == "资讯服务") {
    auto news = std::make_shared<InfoSerViewController>();
    news->URL = foundation::Url::parse(kNewsArticle);
    page = news;
  } else if (title == "合作建桩") {
    page = std::make_shared<BuildFileViewController>();
  } else if (title == "优惠活动") {
    page = std::make_shared<ActivityViewController>();
  } else if (title == "使用指南") {
    page = std::make_shared<UseGuideViewController>();
    // The guide page is told to hide the bottom bar here; ActivityViewController does so in its
    // own constructor.
    page->setHidesBottomBarWhenPushed(true);
  } else {
    return;
  }
  // Nothing is pushed when this controller has no navigation controller.
  if (auto nav = navigationController()) nav->pushViewController(page, true);
}

int AttentionViewController::numberOfPages() {
  // One banner page per picture name: three.
  return static_cast<int>(imageArray.size());
}

std::shared_ptr<ui::View> AttentionViewController::pageAtIndex(int index, ui::Size) {
  // Each call builds a new image view the size of the banner; an index out of range gives one with
  // no image.
  auto picture = std::make_shared<ui::ImageView>(ui::Rect{{0, 0}, scrollView->frame().size()});
  if (index >= 0 && index < static_cast<int>(imageArray.size())) {
    picture->setImage(ui::Image::named(imageArray[static_cast<std::size_t>(index)]));
  }
  return picture;
}

void AttentionViewController::scrollViewDidClickPageAtIndex(CycleScrollView&, ui::View&,
                                                            int index) {
  // The log shows the page number counted from 1: index 0 logs the first.
  foundation::Log::info("你点的是第" + std::to_string(index + 1) + "个");
}

}  // namespace velmorta
