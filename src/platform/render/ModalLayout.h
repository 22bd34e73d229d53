#pragma once

#include <string>
#include <vector>

#include "platform/ui/Geometry.h"

typedef struct _cairo cairo_t;

namespace ui {
class ActionSheet;
class AlertView;
}  // namespace ui

namespace render {

// Where the parts of an alert or an action sheet are on the screen, so the renderer draws them and
// the desktop window turns a click into the press of the button under it.
class ModalLayout {
 public:
  struct Button {
    int index = -1;  // the alert's or sheet's own button index
    ui::Rect frame;
    std::string title;
    bool bold = false;         // the cancel button of an alert
    bool destructive = false;  // a sheet's destructive button
  };

  // An alert: a box in the middle with the title, the message and a row (two buttons) or a column
  // of buttons, the cancel button to the left or at the bottom.
  static ModalLayout forAlert(const ui::AlertView& alert, const ui::Rect& screen);
  // An action sheet: the title and buttons in a group at the bottom, the cancel button apart
  // below them.
  static ModalLayout forSheet(const ui::ActionSheet& sheet, const ui::Rect& screen);

  // The button index under `point`; -1 for none.
  int buttonAt(ui::Point point) const;

  // Dims the screen and draws the box, texts and buttons (one unit: one point). `shown` below 1
  // draws it on its way in or out: an alert fading, a sheet partly risen.
  void draw(cairo_t* cr, double shown = 1) const;

 private:
  enum class Kind { Alert, Sheet };
  Kind kind_ = Kind::Alert;
  ui::Rect screen_;
  ui::Rect box_;        // an alert's box; a sheet's group of its title and buttons
  ui::Rect cancelBox_;  // a sheet's separate cancel group; empty for none
  std::string title_;
  std::string message_;
  ui::Rect titleFrame_;
  ui::Rect messageFrame_;
  std::vector<Button> buttons_;
};

}  // namespace render
