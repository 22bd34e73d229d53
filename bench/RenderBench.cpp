// What a full redraw of the busiest screens costs at two pixels a point (a 750 x 1334 frame): the
// map with its pins, a long list scrolled into its middle, and the pile page, each inside the tab
// bar and a navigation bar as the app shows them. The desktop window draws such a frame whenever
// something may have changed; the goal is under 8 ms.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "charging/BeginChargingViewController.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/Json.h"
#include "platform/foundation/RunLoop.h"
#include "platform/render/Renderer.h"
#include "platform/sdk/MapView.h"
#include "platform/sdk/PinAnnotationView.h"
#include "platform/sdk/PointAnnotation.h"
#include "platform/ui/UI.h"

namespace {

constexpr const char* kPin = "annotationReuseIndetifier";

class PinDelegate : public sdk::MapViewDelegate {
 public:
  std::shared_ptr<sdk::AnnotationView> mapViewViewForAnnotation(
      sdk::MapView& map, const std::shared_ptr<sdk::Annotation>& annotation) override {
    auto view = map.dequeueReusableAnnotationView(kPin);
    if (!view) view = std::make_shared<sdk::PinAnnotationView>(annotation, kPin);
    view->setCanShowCallout(true);
    view->setCenterOffset({0, -16});
    return view;
  }
};

class Rows : public ui::TableViewDataSource {
 public:
  int tableViewNumberOfRowsInSection(ui::TableView&, int) override { return 10000; }
  std::shared_ptr<ui::TableViewCell> tableViewCellForRowAtIndexPath(
      ui::TableView& table, const ui::IndexPath& indexPath) override {
    auto cell = table.dequeueReusableCellWithIdentifier("station");
    if (!cell) {
      cell = std::make_shared<ui::TableViewCell>(ui::TableViewCellStyle::Subtitle, "station");
      cell->setAccessoryType(ui::TableViewCellAccessoryType::DisclosureIndicator);
      cell->imageView()->setImage(ui::Image::named("我的订单图标"));
    }
    cell->textLabel()->setText("光谷创业街充电站 " + std::to_string(indexPath.row));
    cell->detailTextLabel()->setText("武汉市洪山区关山大道 " + std::to_string(indexPath.row) +
                                     " 号 · 快充 4 / 慢充 8 · 1.2 km");
    return cell;
  }
};

// The app's frame around a screen: tabs, a navigation stack, the window, on a manual clock.
std::shared_ptr<ui::Window> host(std::shared_ptr<ui::ViewController> screen,
                                 const std::string& title) {
  foundation::RunLoop::main().setClock(std::make_shared<foundation::ManualClock>());
  screen->setTitle(title);
  auto tabs = std::make_shared<ui::TabBarController>();
  std::vector<std::shared_ptr<ui::ViewController>> stacks;
  for (const char* name : {"找桩", "充电", "关注", "我的"}) {
    auto root = std::string(name) == "找桩" ? screen : std::make_shared<ui::ViewController>();
    auto nav = ui::NavigationController::create(root);
    nav->setTabBarItem(std::make_shared<ui::TabBarItem>(name, ui::Image::named("充电图标－灰色@2x"),
                                                        ui::Image::named("充电图标－点亮@2x")));
    stacks.push_back(nav);
  }
  tabs->setViewControllers(stacks);
  auto window = std::make_shared<ui::Window>(ui::Rect{0, 0, 375, 667});
  window->setBackgroundColor(ui::Color::white());
  window->setRootViewController(tabs);
  window->makeKeyAndVisible();
  foundation::RunLoop::main().runPending();
  return window;
}

void drawFrames(benchmark::State& state, ui::Window& window) {
  const render::Renderer renderer(2);
  render::Canvas canvas;
  renderer.renderWindow(window, canvas);  // fonts and pictures loaded once, as in the window
  for (auto _ : state) {
    renderer.renderWindow(window, canvas);
    benchmark::DoNotOptimize(canvas.data());
  }
  state.counters["pixels"] = static_cast<double>(canvas.width()) * canvas.height();
}

void BM_MapWithPins(benchmark::State& state) {
  auto screen = std::make_shared<ui::ViewController>();
  auto window = host(screen, "找桩");
  auto delegate = std::make_shared<PinDelegate>();
  auto map = std::make_shared<sdk::MapView>(ui::Rect{0, 64, 375, 554});
  map->setDelegate(delegate);
  map->setZoomLevel(15);
  map->setCenterCoordinate({30.5, 114.3});
  map->setShowsUserLocation(true);
  screen->view()->addSubview(map);
  // 10,000 stations on a 100 x 100 grid about 150 m apart: the screen holds a few hundred pins.
  std::vector<std::shared_ptr<sdk::Annotation>> stations;
  for (int row = 0; row < 100; ++row) {
    for (int column = 0; column < 100; ++column) {
      stations.push_back(std::make_shared<sdk::PointAnnotation>(
          sdk::Coordinate{30.425 + row * 0.0015, 114.225 + column * 0.0015},
          "充电站 " + std::to_string(row * 100 + column)));
    }
  }
  map->addAnnotations(stations);
  map->reportUserLocation({30.5, 114.3});
  foundation::RunLoop::main().runPending();
  map->selectAnnotation(stations[5050], false);
  drawFrames(state, *window);
  state.counters["pins"] = static_cast<double>(map->liveAnnotationViewCount());
}
BENCHMARK(BM_MapWithPins)->Unit(benchmark::kMillisecond);

void BM_LongStationList(benchmark::State& state) {
  auto screen = std::make_shared<ui::ViewController>();
  auto window = host(screen, "附近电桩");
  auto rows = std::make_shared<Rows>();
  auto table = std::make_shared<ui::TableView>(ui::Rect{0, 0, 375, 667});
  table->setRowHeight(60);
  table->setDataSource(rows);
  screen->view()->addSubview(table);
  window->layoutTree();
  table->scrollToRowAtIndexPath(ui::IndexPath::forRow(5000, 0), ui::TableViewScrollPosition::Top,
                                false);
  window->layoutTree();
  drawFrames(state, *window);
  state.counters["cells"] = static_cast<double>(table->visibleCells().size());
}
BENCHMARK(BM_LongStationList)->Unit(benchmark::kMillisecond);

void BM_PilePage(benchmark::State& state) {
  auto pile = std::make_shared<velmorta::BeginChargingViewController>();
  pile->pileSN = "VELM_AC00001";
  pile->pileNumStr = "1号桩";
  pile->stationName = "光谷创业街充电站";
  pile->pileDY = "220";
  pile->pileDL = "32";
  pile->transArr = foundation::Json::parse(
                       R"([{"chargePeroid":"峰","eCharge":1.1,"sCharge":0.8},
          {"chargePeroid":"平","eCharge":0.75,"sCharge":0.8},
          {"chargePeroid":"谷","eCharge":0.35,"sCharge":0.8}])")
                       .value_or(foundation::Json::array());
  auto window = host(pile, "电桩信息");
  drawFrames(state, *window);
}
BENCHMARK(BM_PilePage)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
