#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "platform/ui/Color.h"
#include "platform/ui/TabBarItem.h"
#include "platform/ui/View.h"

namespace ui {

// The bar of tabs at the bottom of a tab bar controller.
class TabBar : public View {
 public:
  TabBar();
  std::string kind() const override { return "TabBar"; }

  static constexpr double kHeight = 49;

  // The global look every tab bar takes unless it sets its own.
  class Appearance {
   public:
    void setTintColor(const Color& color) { tintColor_ = color; }
    const std::optional<Color>& tintColor() const { return tintColor_; }
    void setBarTintColor(const Color& color) { barTintColor_ = color; }
    const std::optional<Color>& barTintColor() const { return barTintColor_; }
    void reset() { *this = Appearance(); }

   private:
    std::optional<Color> tintColor_;
    std::optional<Color> barTintColor_;
  };
  static Appearance& appearance();

  const std::vector<TabBarItemPtr>& items() const { return items_; }
  void setItems(std::vector<TabBarItemPtr> items);
  TabBarItemPtr selectedItem() const { return selected_; }
  void setSelectedItem(TabBarItemPtr item) { selected_ = std::move(item); }
  int selectedIndex() const;

  // The selected tab's tint: this bar's own, else the appearance's, else the platform blue.
  Color effectiveTintColor() const;
  void setTintColor(const Color& color) { ownTint_ = color; }
  Color effectiveBarTintColor() const;
  void setBarTintColor(const Color& color) { ownBarTint_ = color; }

  // Hidden by the screens: set by the tab bar controller while a pushed screen hides it. The
  // hidden flag (setHidden) is the one screens set by hand; either hides the bar.
  bool isHiddenForPushedScreen() const { return hiddenForPush_; }
  void setHiddenForPushedScreen(bool hidden) { hiddenForPush_ = hidden; }
  bool isEffectivelyHidden() const override { return isHidden() || hiddenForPush_; }

  // The frame of the tab at `index` in the bar's coordinates.
  Rect frameForItem(std::size_t index) const;

  // Input: a tap on an item's frame selects it through the controller.
  std::function<void(std::size_t index)> onSelectItem;
  void touchesEnded(const TouchSet& touches, const Event& event) override;

  std::string describeProperties() const override;

 private:
  std::vector<TabBarItemPtr> items_;
  TabBarItemPtr selected_;
  std::optional<Color> ownTint_;
  std::optional<Color> ownBarTint_;
  bool hiddenForPush_ = false;
};

}  // namespace ui
