#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/ui/Button.h"
#include "platform/ui/Font.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/View.h"

namespace ui {

// The title look of a bar.
struct TextAttributes {
  std::optional<Font> font;
  std::optional<Color> color;
  bool operator==(const TextAttributes& other) const = default;
};

// The bar at the top of a navigation stack, shared by every screen of the stack. It shows the
// top screen's navigation item: the title (or title view) centred, the left item (or a back
// button when the stack is deeper than one and the screen has no left item) and the right item.
class NavigationBar : public View {
 public:
  NavigationBar();
  std::string kind() const override { return "NavigationBar"; }

  static constexpr double kHeight = 44;
  static constexpr double kStatusBarHeight = 20;

  // The bar's background (bar tint); clear means the platform's translucent white.
  const Color& barTintColor() const { return barTintColor_; }
  void setBarTintColor(const Color& color) { barTintColor_ = color; }
  const TextAttributes& titleTextAttributes() const { return titleTextAttributes_; }
  void setTitleTextAttributes(const TextAttributes& attributes);
  bool isTranslucent() const { return translucent_; }
  void setTranslucent(bool translucent) { translucent_ = translucent; }
  const ImagePtr& backgroundImage() const { return backgroundImage_; }
  void setBackgroundImage(ImagePtr image) { backgroundImage_ = std::move(image); }

  // What is shown now (rebuilt by the navigation controller).
  std::shared_ptr<Label> titleLabel() const { return titleLabel_; }
  std::shared_ptr<View> titleView() const { return titleView_; }
  std::shared_ptr<View> leftView() const { return leftView_; }
  std::shared_ptr<View> rightView() const { return rightView_; }
  // The platform's back button, when it is shown.
  std::shared_ptr<Button> backButton() const { return backButton_; }

  // Shows `item`; `backTitle` is the title of the screen below (nothing: no back button);
  // `back` is what the back button does.
  void showItem(NavigationItem* item, std::optional<std::string> backTitle, Action back);

  // View
  void layoutSubviews() override;
  std::string describeProperties() const override;

 private:
  void applyTitleAttributes();

  Color barTintColor_;
  TextAttributes titleTextAttributes_;
  bool translucent_ = true;
  ImagePtr backgroundImage_;
  std::shared_ptr<Label> titleLabel_;
  std::shared_ptr<View> titleView_;
  std::shared_ptr<View> leftView_;
  std::shared_ptr<View> rightView_;
  std::shared_ptr<Button> backButton_;
};

}  // namespace ui
