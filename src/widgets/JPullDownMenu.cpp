/*
 * Drop-down filter bar: a row of title buttons, each opening its own list of options under the bar
 * while a dimming mask covers the rest of the screen. create builds the mask and a zero-height
 * list first, then configBaseInfo adds the buttons on top, tagged from kFirstTag. A button's tag
 * minus kFirstTag indexes titleArray, menuDataArray and chosenTexts alike. tempButton is the last
 * tapped button; the list's data source and selection read it. Picking a row renames that button,
 * records the choice, reports it through handleSelectDataBlock and folds the list.
 */
#include "widgets/JPullDownMenu.h"

#include <algorithm>
#include <numbers>

#include "platform/ui/Font.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/Image.h"
#include "platform/ui/TapGestureRecognizer.h"
#include "widgets/downMenuCell.h"

namespace velmorta {

namespace {

// A button's tag minus this gives its index into titleArray, menuDataArray and chosenTexts.
constexpr int kFirstTag = 1000;
// Seconds for an arrow to turn.
constexpr double kArrowTurn = 0.5;
// Seconds for the list's spring open or close.
constexpr double kSpring = 0.3;

}  // namespace

std::shared_ptr<JPullDownMenu> JPullDownMenu::create(const ui::Rect& frame,
                                                     std::vector<std::string> menuTitleArray) {
  auto menu = std::make_shared<JPullDownMenu>(frame, std::move(menuTitleArray));
  const ui::Rect screen = ui::mainScreenBounds();

  // In menu coordinates, the mask runs from the menu's top to the screen's bottom: a menu at y 64
  // on a 667-high screen gets a mask 603 high.
  menu->maskBackGroundView =
      std::make_shared<ui::View>(ui::Rect{0, 0, frame.width, screen.height - frame.y});
  menu->maskBackGroundView->setBackgroundColor(ui::Color::rgb(0, 0, 0, 0.2));
  // Hidden and fully transparent until a list opens.
  menu->maskBackGroundView->setHidden(true);
  menu->maskBackGroundView->setAlpha(0);
  menu->maskBackGroundView->setUserInteractionEnabled(true);
  // The recogniser captures the menu weakly, so it does not keep the menu alive.
  std::weak_ptr<JPullDownMenu> weak = menu;
  menu->maskBackGroundView->addGestureRecognizer(std::make_shared<ui::TapGestureRecognizer>(
      weak, "maskBackGroundViewTapClick", [weak](const auto&) {
        if (auto self = weak.lock()) self->maskBackGroundViewTapClick();
      }));
  menu->addSubview(menu->maskBackGroundView);

  // Folded: just under the bar at the menu's own height, with height 0.
  menu->tableView = std::make_shared<ui::TableView>(ui::Rect{0, frame.height, screen.width, 0},
                                                    ui::TableViewStyle::Plain);
  menu->tableView->setRowHeight(kRowHeight);
  menu->tableView->setBackgroundColor(ui::Color::groupTableViewBackground());
  menu->tableView->setDataSource(menu->weakAs<ui::TableViewDataSource>());
  menu->tableView->setDelegate(menu->weakAs<ui::TableViewDelegate>());
  menu->addSubview(menu->tableView);

  // The buttons are added last, so they lie above the mask and the list.
  menu->configBaseInfo();
  return menu;
}

JPullDownMenu::JPullDownMenu(const ui::Rect& frame, std::vector<std::string> menuTitleArray)
    : ui::View(frame), titleArray(std::move(menuTitleArray)), selfOriginalHeight(frame.height) {}

void JPullDownMenu::configBaseInfo() {
  const double W = ui::mainScreenBounds().width;
  auto bar = std::make_shared<ui::View>(ui::Rect{0, 0, W, kBarHeight});
  bar->setBackgroundColor(ui::Color::white());
  addSubview(bar);

  // Equal widths with half a point of gap: a 375-wide screen with 3 titles puts buttons at x 0,
  // 125.5 and 251, each 124.5 wide. With no titles, no button is made.
  const double w = titleArray.empty() ? W : W / static_cast<double>(titleArray.size());
  for (std::size_t i = 0; i < titleArray.size(); ++i) {
    auto button = std::make_shared<ui::Button>(
        ui::ButtonType::Custom,
        ui::Rect{static_cast<double>(i) * (w + 0.5), 0, w - 0.5, kBarHeight});
    button->setTitle(titleArray[i], ui::ControlStateNormal);
    button->setTitleColor(ui::Color::black(), ui::ControlStateNormal);
    button->setTitleColor(ui::Color::rgb(0, 0, 0, 0.3), ui::ControlStateSelected);
    button->titleLabel()->setFont(ui::Font::systemFont(15));
    button->setImage(ui::Image::named("向下箭头1"), ui::ControlStateNormal);
    button->setImageEdgeInsets({0, -10, 0, 0});
    button->setTag(kFirstTag + static_cast<int>(i));
    button->addTarget(*this, "titleButtonClick", &JPullDownMenu::titleButtonClick);
    addSubview(button);
    buttonArray.push_back(button);
  }
  // One empty choice per button; empty means nothing chosen yet.
  chosenTexts.assign(buttonArray.size(), "");
}

void JPullDownMenu::setMenuDataArray(std::vector<std::vector<std::string>> data) {
  // Only stored: list i belongs to button i and is read the next time that button opens.
  menuDataArray = std::move(data);
}

std::string& JPullDownMenu::chosenTextOf(const ui::Button& button) {
  // at() throws for a button whose tag does not come from this menu.
  return chosenTexts.at(static_cast<std::size_t>(button.tag() - kFirstTag));
}

void JPullDownMenu::titleButtonClick(const ui::Sender& sender) {
  // Senders that are not buttons are ignored.
  auto tapped = std::dynamic_pointer_cast<ui::Button>(sender);
  if (!tapped) return;
  // The tapped button toggles and becomes tempButton, even when it is closing. Every other button
  // is deselected and its arrow turned back.
  for (const auto& button : buttonArray) {
    if (button == tapped) {
      button->setSelected(!button->isSelected());
      tempButton = button;
    } else {
      button->setSelected(false);
      changeButtonObject(button, 0);
    }
  }

  // A second tap on the open button folds the list.
  if (!tapped->isSelected()) {
    takeBackTableView();
    return;
  }
  // A half turn points the arrow up while its list is open.
  changeButtonObject(tapped, std::numbers::pi);
  const auto index = static_cast<std::size_t>(tapped->tag() - kFirstTag);
  // A button without a list opens an empty one.
  tableDataArray = index < menuDataArray.size() ? menuDataArray[index] : std::vector<std::string>{};
  std::string& chosen = chosenTextOf(*tapped);
  // On a first opening, the first option counts as chosen, so it shows selected.
  if (chosen.empty() && !tableDataArray.empty()) chosen = tableDataArray.front();
  tableView->reloadData();
  const double rows = static_cast<double>(tableDataArray.size()) * kRowHeight;
  // The list is as tall as its rows, capped at tableViewMaxHeight; past that it scrolls.
  expandWithTableViewHeight(std::min(rows, tableViewMaxHeight));
}

void JPullDownMenu::expandWithTableViewHeight(double tableViewHeight) {
  const ui::Rect screen = ui::mainScreenBounds();
  maskBackGroundView->setHidden(false);
  ui::Rect reach = frame();
  // The menu's frame first grows to the screen's bottom, so the mask and the list lie inside it.
  reach.height = screen.height - reach.y;
  setFrame(reach);
  auto table = tableView;
  auto mask = maskBackGroundView;
  // The list opens from just under the bar, at the menu's original height.
  const double top = selfOriginalHeight;
  showSpringAnimationWithDuration(kSpring,
                                  [table, mask, top, width = screen.width, tableViewHeight] {
                                    table->setFrame({0, top, width, tableViewHeight});
                                    mask->setAlpha(1);
                                  },
                                  {});
}

void JPullDownMenu::takeBackTableView() {
  for (const auto& button : buttonArray) {
    button->setSelected(false);
    changeButtonObject(button, 0);
  }
  ui::Rect folded = frame();
  // The frame shrinks back to the bar at once; only the list and the mask animate.
  folded.height = selfOriginalHeight;
  setFrame(folded);
  auto table = tableView;
  auto mask = maskBackGroundView;
  const double top = selfOriginalHeight;
  showSpringAnimationWithDuration(
      kSpring,
      [table, mask, top, width = ui::mainScreenBounds().width] {
        table->setFrame({0, top, width, 0});
        mask->setAlpha(0);
      },
      // A later opening cuts this animation short; the mask then stays for the new list.
      [mask](bool finished) {
        // Only a finished close hides the mask.
        if (finished) mask->setHidden(true);
      });
}

void JPullDownMenu::changeButtonObject(const std::shared_ptr<ui::Button>& button,
                                       double transformAngle) {
  auto arrow = button->imageView();
  ui::View::animateWithDuration(kArrowTurn, [arrow, transformAngle] {
    // The rotation is set from the identity, not added, so 0 turns the arrow back to its start.
    arrow->setTransform(ui::AffineTransform::rotation(transformAngle));
  });
}

void JPullDownMenu::showSpringAnimationWithDuration(double duration,
                                                    std::function<void()> animations,
                                                    std::function<void(bool)> completion) {
  // No delay, spring damping 0.8 and initial velocity 5.0; a null animation block becomes an empty
  // one.
  ui::View::animateWithDuration(
      duration, 0, 0.8, 5.0, ui::AnimationOptionCurveEaseOut,
      animations ? std::move(animations) : [] {}, std::move(completion));
}

void JPullDownMenu::maskBackGroundViewTapClick() {
  takeBackTableView();
}

int JPullDownMenu::tableViewNumberOfRowsInSection(ui::TableView&, int) {
  // One section holding the open button's options.
  return static_cast<int>(tableDataArray.size());
}

std::shared_ptr<ui::TableViewCell> JPullDownMenu::tableViewCellForRowAtIndexPath(
    ui::TableView& table, const ui::IndexPath& indexPath) {
  auto cell =
      std::dynamic_pointer_cast<downMenuCell>(table.dequeueReusableCellWithIdentifier("cell"));
  if (!cell) cell = downMenuCell::create("cell");
  const auto row = static_cast<std::size_t>(indexPath.row);
  const std::string text = row < tableDataArray.size() ? tableDataArray[row] : std::string();
  cell->textLabel()->setText(text);
  // A cell shows selected when its text equals the open button's choice; repeated option texts
  // would all show selected.
  cell->setIsSelected(tempButton && text == chosenTextOf(*tempButton));
  return cell;
}

void JPullDownMenu::tableViewDidSelectRowAtIndexPath(ui::TableView& table,
                                                     const ui::IndexPath& indexPath) {
  // The row's highlight is dropped at once; the choice shows through setIsSelected instead.
  table.deselectRowAtIndexPath(indexPath, true);
  const auto row = static_cast<std::size_t>(indexPath.row);
  // Rows past the list, or a tap with no button open, change nothing.
  if (row >= tableDataArray.size() || !tempButton) return;
  if (auto cell = std::dynamic_pointer_cast<downMenuCell>(table.cellForRowAtIndexPath(indexPath))) {
    cell->setIsSelected(true);
  }
  const std::string text = tableDataArray[row];
  tempButton->setTitle(text, ui::ControlStateNormal);
  chosenTextOf(*tempButton) = text;
  if (handleSelectDataBlock) {
    // Reports the text, the row and the button's index.
    handleSelectDataBlock(text, indexPath.row, tempButton->tag() - kFirstTag);
  }
  // Each pick folds the list; the next opening reloads every cell from chosenTexts.
  takeBackTableView();
}

}  // namespace velmorta
