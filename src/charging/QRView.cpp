/*
 * Draws the scanner overlay and animates its scan line. create builds the hint and three buttons,
 * and the first layout adds the line and starts a timer that fires every 0.02 seconds. Each tick
 * animates the line to the stored qrLineY, lifted 50 points, and each step's end moves that y one
 * point down, wrapping at the square's bottom. drawRect dims the screen, clears the square, then
 * strokes its white frame and green corners. transparentArea must be set before the first layout,
 * since both the square and the line are sized from it.
 */
#include "charging/QRView.h"

#include "charging/QRUtil.h"
#include "platform/ui/Image.h"

namespace velmorta {

std::shared_ptr<QRView> QRView::create(const ui::Rect& frame) {
  // The subviews are added after construction, so a QRView made only by its constructor has null
  // buttons and label.
  auto view = std::make_shared<QRView>(frame);
  view->initLabelAndBtn();
  return view;
}

QRView::QRView(const ui::Rect& frame) : ui::View(frame) {}

QRView::~QRView() {
  // Stops the repeating timer along with the view. The timer's step reaches the view only through
  // a weak call.
  if (timer_) timer_->invalidate();
}

void QRView::initLabelAndBtn() {
  ui::Rect screen = ui::mainScreenBounds();
  double W = screen.width;
  double H = screen.height;

  // The hint sits at H/2 - 190. With H 568 that is y 94.
  textLabel = std::make_shared<ui::Label>(ui::Rect{10, H / 2 - 190, W - 20, 20});
  textLabel->setText("将二维码对准方框，即可自动扫描");
  textLabel->setTextColor(ui::Color::white());
  textLabel->setTextAlignment(ui::TextAlignment::Center);
  textLabel->setBackgroundColor(ui::Color::clear());
  addSubview(textLabel);

  lightBtn = std::make_shared<ui::Button>(ui::ButtonType::Custom);
  lightBtn->setFrame({W / 2 - 25, H / 2 + 80, 50, 50});
  lightBtn->setImage(ui::Image::named("灯泡灰色@2x"), ui::ControlStateNormal);
  addSubview(lightBtn);

  auto titled = [&](const std::string& title, const ui::Rect& frame) {
    auto button = std::make_shared<ui::Button>(ui::ButtonType::Custom);
    button->setFrame(frame);
    button->setTitle(title, ui::ControlStateNormal);
    button->setBackgroundImage(ui::Image::named("通用背景框－常规@2x"), ui::ControlStateNormal);
    button->layer().setCornerRadius(5);
    button->setClipsToBounds(true);
    addSubview(button);
    return button;
  };
  // The torch ends at H/2 + 130, so numBtn starts at H/2 + 150, the same row as choosePileBtn on
  // the right.
  numBtn = titled("输入编号", {40, lightBtn->frame().maxY() + 20, 100, 40});
  choosePileBtn = titled("选桩充电", {W - 140, H / 2 + 150, 100, 40});
}

void QRView::layoutSubviews() {
  ui::View::layoutSubviews();
  // Later layouts return here, so there is only ever one line and one timer.
  if (qrLine) return;
  initQRLine();
  timer_ = foundation::Timer::scheduled(
      0.02, true, [step = weakCall(&QRView::show)](foundation::Timer&) { step(); });
  // Fires once at once, so the line moves without waiting for the first interval.
  timer_->fire();
}

void QRView::initQRLine() {
  ui::Rect screen = QRUtil::screenBounds();
  double W = screen.width;
  double H = screen.height;
  // The line spans the square's width. qrLineY starts at the unlifted top, H/2 - ah/2.
  qrLine = std::make_shared<ui::ImageView>(ui::Rect{W / 2 - transparentArea.width / 2,
                                                    H / 2 - transparentArea.height / 2,
                                                    transparentArea.width, 2});
  qrLine->setImage(ui::Image::named("扫码横条"));
  qrLine->setContentMode(ui::ContentMode::ScaleAspectFill);
  addSubview(qrLine);
  qrLineY = qrLine->frame().y;
}

void QRView::show() {
  if (!qrLine) return;
  ui::View::animateWithDuration(
      0.02,
      [line = qrLine, y = qrLineY - 50] {
        ui::Rect frame = line->frame();
        frame.y = y;
        line->setFrame(frame);
      },
      // Runs once per step, also when the next step cuts this one short.
      weakCall(&QRView::stepEnded));
}

void QRView::stepEnded(bool /*finished*/) {
  double H = QRUtil::screenBounds().height;
  double ah = transparentArea.height;
  // With H 568 and ah 200, the top is 184 and the limit 380. At 381 qrLineY resets to 184, and the
  // +1 makes it 185. One sweep takes about 197 steps, nearly four seconds.
  if (qrLineY > H / 2 + ah / 2 - 4) qrLineY = H / 2 - ah / 2;
  qrLineY += 1;
}

void QRView::drawRect(ui::GraphicsContext& ctx, const ui::Rect&) {
  ui::Rect screen = QRUtil::screenBounds();
  double W = screen.width;
  double H = screen.height;
  double aw = transparentArea.width;
  double ah = transparentArea.height;
  // The square sits 50 points above the centre, where the camera's area of interest is.
  ui::Rect square{W / 2 - aw / 2, H / 2 - ah / 2 - 50, aw, ah};
  // The order matters. The dim fill covers everything, the clear punches the square back to
  // transparency, and only then are the frame and corners stroked over it.
  addScreenFillRect(ctx, {0, 0, W, H});
  addCenterClearRect(ctx, square);
  addWhiteRect(ctx, square);
  addCornerLineWithContext(ctx, square);
}

void QRView::addScreenFillRect(ui::GraphicsContext& ctx, const ui::Rect& rect) {
  // A dark grey at half opacity, so the camera picture stays visible.
  ctx.setFillColor(ui::Color::rgb(40, 40, 40, 0.5));
  ctx.fillRect(rect);
}

void QRView::addCenterClearRect(ui::GraphicsContext& ctx, const ui::Rect& rect) {
  ctx.clearRect(rect);
}

void QRView::addWhiteRect(ui::GraphicsContext& ctx, const ui::Rect& rect) {
  ctx.setStrokeColor(ui::Color::white());
  ctx.setLineWidth(0.8);
  ctx.strokeRect(rect);
}

// Each corner gets two legs about 15 points long, inset 0.7 from the square's edges. All eight
// legs go into one path, stroked once at the end.
void QRView::addCornerLineWithContext(ui::GraphicsContext& ctx, const ui::Rect& rect) {
  ctx.setLineWidth(2);
  ctx.setStrokeColor(ui::Color::rgb(83, 239, 111));
  double x = rect.x;
  double y = rect.y;
  double r = rect.maxX();
  double b = rect.maxY();

  const ui::Point topLeftSide[] = {{x + 0.7, y}, {x + 0.7, y + 15}};
  const ui::Point topLeftTop[] = {{x, y + 0.7}, {x + 15, y + 0.7}};
  addLine(topLeftSide, topLeftTop, ctx);

  const ui::Point bottomLeftSide[] = {{x + 0.7, b - 15}, {x + 0.7, b}};
  const ui::Point bottomLeftBottom[] = {{x, b - 0.7}, {x + 15.7, b - 0.7}};
  addLine(bottomLeftSide, bottomLeftBottom, ctx);

  const ui::Point topRightSide[] = {{r - 0.7, y}, {r - 0.7, y + 15.7}};
  const ui::Point topRightTop[] = {{r - 15, y + 0.7}, {r, y + 0.7}};
  addLine(topRightSide, topRightTop, ctx);

  const ui::Point bottomRightSide[] = {{r - 0.7, b - 15}, {r - 0.7, b}};
  const ui::Point bottomRightBottom[] = {{r - 15, b - 0.7}, {r, b - 0.7}};
  addLine(bottomRightSide, bottomRightBottom, ctx);

  ctx.strokePath();
}

void QRView::addLine(const ui::Point pointA[2], const ui::Point pointB[2],
                     ui::GraphicsContext& ctx) {
  // Each leg starts with a move, so the two legs of a corner are never joined by a line.
  ctx.moveTo(pointA[0]);
  ctx.addLineTo(pointA[1]);
  ctx.moveTo(pointB[0]);
  ctx.addLineTo(pointB[1]);
}

}  // namespace velmorta
