#pragma once

#include <memory>

#include "platform/foundation/RunLoop.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/View.h"

namespace velmorta {

// The overlay over the camera picture: the screen dimmed but for a clear square where codes are
// read, a frame with green corners, a scan line sweeping down through the square, a hint and three
// buttons. It only draws and holds the buttons; the scan page wires them.
class QRView : public ui::View {
 public:
  // Makes the view with its label and buttons (the scan line comes with the first layout).
  static std::shared_ptr<QRView> create(const ui::Rect& frame);
  explicit QRView(const ui::Rect& frame);  // use create()
  ~QRView() override;

  // One step of the scan line.
  void show();

  // The drawing's parts: the dimmed screen, the clear square, its white frame, its green corners.
  void addScreenFillRect(ui::GraphicsContext& ctx, const ui::Rect& rect);
  void addCenterClearRect(ui::GraphicsContext& ctx, const ui::Rect& rect);
  void addWhiteRect(ui::GraphicsContext& ctx, const ui::Rect& rect);
  void addCornerLineWithContext(ui::GraphicsContext& ctx, const ui::Rect& rect);
  // Adds two legs, each given by its two end points, to the context's path.
  void addLine(const ui::Point pointA[2], const ui::Point pointB[2], ui::GraphicsContext& ctx);

  // The clear square's size; the scan page sets it before the first layout.
  ui::Size transparentArea;
  // Made with the view; the scan page wires the buttons.
  std::shared_ptr<ui::Label> textLabel;       // the hint above the square
  std::shared_ptr<ui::Button> lightBtn;       // the torch
  std::shared_ptr<ui::Button> numBtn;         // "输入编号"
  std::shared_ptr<ui::Button> choosePileBtn;  // "选桩充电"

  // ui::View
  void layoutSubviews() override;
  void drawRect(ui::GraphicsContext& ctx, const ui::Rect& rect) override;

 private:
  void initLabelAndBtn();
  void initQRLine();
  // After each step, cut short or not: the next step starts one point lower, or at the top.
  void stepEnded(bool finished);

  std::shared_ptr<ui::ImageView> qrLine;  // the scan line, made at the first layout
  double qrLineY = 0;                     // where its next step starts
  // Runs for the view's life; the view's end stops it.
  std::shared_ptr<foundation::Timer> timer_;
};

}  // namespace velmorta
