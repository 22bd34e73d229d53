#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/Font.h"
#include "platform/ui/View.h"

namespace ui {

enum class ProgressHUDMode { Indeterminate, Text };

std::string toString(ProgressHUDMode mode);

// A progress overlay: a box with an activity indicator or a text, centred over the view it
// covers (shifted by the offsets). It covers the whole view, so it takes the taps meant for what
// is beneath while it is shown. Hiding makes it transparent at once; animated, it leaves after
// kAnimationDuration on the clock (removed from its superview when removeFromSuperViewOnHide).
// Shown or hidden animated, its picture fades in or out over that time (Presentation).
class ProgressHUD : public View {
 public:
  // Covers `view` (its bounds); add it yourself, or use showHUDAddedTo.
  explicit ProgressHUD(const std::shared_ptr<View>& view);
  ProgressHUD();
  std::string kind() const override { return "ProgressHUD"; }

  // Makes an overlay over `view` (the main window when null), adds it on top and shows it.
  static std::shared_ptr<ProgressHUD> showHUDAddedTo(std::shared_ptr<View> view, bool animated);
  // Hides the newest overlay of `view` (the main window when null), marking it to be removed.
  static bool hideHUDForView(std::shared_ptr<View> view, bool animated);
  static std::size_t hideAllHUDsForView(std::shared_ptr<View> view, bool animated);
  // The newest (last in subview order) and all overlays among the direct subviews of `view`
  // (the main window when null), in subview order.
  static std::shared_ptr<ProgressHUD> HUDForView(std::shared_ptr<View> view);
  static std::vector<std::shared_ptr<ProgressHUD>> allHUDsForView(std::shared_ptr<View> view);
  static std::vector<std::shared_ptr<ProgressHUD>> hudsForView(std::shared_ptr<View> view) {
    return allHUDsForView(std::move(view));
  }

  void show(bool animated);
  void hide(bool animated);
  void hide(bool animated, double afterDelay);
  // Shown and not (yet) hidden.
  bool isShowing() const { return showing_; }

  ProgressHUDMode mode() const { return mode_; }
  void setMode(ProgressHUDMode mode) { mode_ = mode; }
  const std::string& labelText() const { return labelText_; }
  void setLabelText(const std::string& text) { labelText_ = text; }
  const Font& labelFont() const { return labelFont_; }
  void setLabelFont(const Font& font) { labelFont_ = font; }
  const Color& labelColor() const { return labelColor_; }
  void setLabelColor(const Color& color) { labelColor_ = color; }
  const std::string& detailsLabelText() const { return detailsText_; }
  void setDetailsLabelText(const std::string& text) { detailsText_ = text; }
  // The box's colour (default black at 0.8).
  const Color& color() const { return color_; }
  void setColor(const Color& color) { color_ = color; }
  double xOffset() const { return xOffset_; }
  void setXOffset(double offset) { xOffset_ = offset; }
  double yOffset() const { return yOffset_; }
  void setYOffset(double offset) { yOffset_ = offset; }
  double margin() const { return margin_; }
  void setMargin(double margin) { margin_ = margin; }
  bool removeFromSuperViewOnHide() const { return removeOnHide_; }
  void setRemoveFromSuperViewOnHide(bool remove) { removeOnHide_ = remove; }
  bool dimBackground() const { return dimBackground_; }
  void setDimBackground(bool dim) { dimBackground_ = dim; }

  // Called when the overlay has left (after the hide animation).
  std::function<void()> completionBlock;

  // The box in the overlay's coordinates: centred, shifted by the offsets, sized to the text or
  // the indicator.
  Rect boxFrame() const;

  static constexpr double kAnimationDuration = 0.3;

  // View
  std::string describeText() const override;
  std::string describeProperties() const override;

 private:
  void done();

  ProgressHUDMode mode_ = ProgressHUDMode::Indeterminate;
  std::string labelText_;
  Font labelFont_ = Font::boldSystemFont(16);
  Color labelColor_ = Color::white();
  std::string detailsText_;
  Color color_ = Color::white(0, 0.8);
  double xOffset_ = 0;
  double yOffset_ = 0;
  double margin_ = 20;
  bool removeOnHide_ = false;
  bool dimBackground_ = false;
  bool showing_ = false;
  unsigned hideGeneration_ = 0;
};

using ProgressHUDPtr = std::shared_ptr<ProgressHUD>;

}  // namespace ui
