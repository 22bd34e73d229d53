/*
 * Shows the harness driving a two-screen flow inside a navigation stack. An entry screen raises an
 * alert when its field is empty, and otherwise pushes a detail screen that carries the typed
 * number. The detail screen shows a toast and changes a label from a delayed run-loop task, and
 * the test advances the harness clock to watch both happen. It then taps back and checks that the
 * detail screen has been released.
 */
#include <gtest/gtest.h>

#include "platform/foundation/RunLoop.h"
#include "platform/ui/UI.h"
#include "support/AppHarness.h"

namespace {

using namespace ui;

// A pushed screen: the number it was given, a back button of its own, a toast, and a label that
// changes a second after it appears.
class NumberDetailViewController : public ViewController {
 public:
  explicit NumberDetailViewController(std::string number) : number_(std::move(number)) {}

  void viewDidLoad() override {
    setTitle("详情");
    view()->setBackgroundColor(Color::white());
    auto back = std::make_shared<Button>(ButtonType::Custom, Rect{0, 0, 13, 25});
    back->setImage(Image::named("返回图标"));
    // A weak target, so the button does not keep its own screen alive; the test expects the screen
    // freed after going back.
    back->addTarget(weak_from_this(), "backAction", [this](const Sender&) {
      navigationController()->popViewControllerAnimated(true);
    });
    navigationItem().setLeftBarButtonItem(std::make_shared<BarButtonItem>(back));
    numberLabel = std::make_shared<Label>(Rect{20, 100, 335, 30});
    numberLabel->setText("编号：" + number_);
    stateLabel = std::make_shared<Label>(Rect{20, 140, 335, 30});
    stateLabel->setText("等待");
    view()->addSubview(numberLabel);
    view()->addSubview(stateLabel);
  }

  void viewDidAppear(bool) override {
    auto hud = std::make_shared<ProgressHUD>(view());
    hud->setMode(ProgressHUDMode::Text);
    hud->setLabelText("已加载");
    hud->show(true);
    // Shown at once and hidden after 2 seconds; the test sees it still present at 1 second and
    // gone at 2.
    hud->hide(true, 2.0);
    view()->addSubview(hud);
    // The task captures only a weak pointer and checks it with lock, so if it fires after the
    // screen is released it does nothing.
    std::weak_ptr<NumberDetailViewController> weak = sharedAs<NumberDetailViewController>();
    foundation::RunLoop::main().postAfter(1.0, [weak] {
      if (auto self = weak.lock()) self->stateLabel->setText("就绪");
    });
  }

  std::shared_ptr<Label> numberLabel;
  std::shared_ptr<Label> stateLabel;

 private:
  std::string number_;
};

class NumberEntryViewController : public ViewController, public AlertViewDelegate {
 public:
  void viewDidLoad() override {
    setTitle("示例");
    view()->setBackgroundColor(Color::rgb(239, 239, 239));
    auto prompt = std::make_shared<Label>(Rect{20, 80, 335, 20});
    prompt->setText("请输入编号");
    field = std::make_shared<TextField>(Rect{20, 110, 335, 40});
    field->setPlaceholder("编号");
    auto next = std::make_shared<Button>(ButtonType::Custom, Rect{137.5, 170, 100, 40});
    next->setTitle("下一步");
    next->addTarget(weak_from_this(), "clickNext", [this](const Sender&) { clickNext(); });
    for (const auto& v : std::vector<ViewPtr>{prompt, field, next}) view()->addSubview(v);
  }

  void clickNext() {
    if (field->text().empty()) {
      auto alert =
          std::make_shared<AlertView>("提示", "编号为空", weakAs<AlertViewDelegate>(), "确定");
      // The tag tells this alert apart in the delegate callback; with one button the test records
      // "1:0".
      alert->setTag(1);
      alert->show();
      return;
    }
    navigationController()->pushViewController(
        std::make_shared<NumberDetailViewController>(field->text()), true);
  }

  void alertViewClickedButtonAtIndex(AlertView& alert, int index) override {
    answered.push_back(std::to_string(alert.tag()) + ":" + std::to_string(index));
  }

  // A touch on the screen's background ends any editing in its view.
  void touchesBegan(const TouchSet&, const Event&) override { view()->endEditing(true); }

  std::shared_ptr<TextField> field;
  std::vector<std::string> answered;
};

TEST(HarnessExample, TypeTapPushAlertAdvanceAndBack) {
  AppHarness h;
  auto entry = std::make_shared<NumberEntryViewController>();
  h.hostInNavigation(entry);
  EXPECT_TRUE(h.isShowing("请输入编号"));
  EXPECT_TRUE(h.isShowing("示例"));  // the navigation title

  ASSERT_TRUE(h.tapText("下一步"));
  ASSERT_EQ(h.alerts().size(), 1u);
  EXPECT_EQ(h.topAlert()->message(), "编号为空");
  ASSERT_TRUE(h.pressAlertButton("确定"));
  // The delegate gets the tag and button index 0, and the entry screen stays on top.
  EXPECT_EQ(entry->answered, (std::vector<std::string>{"1:0"}));
  EXPECT_EQ(h.top<NumberEntryViewController>(), entry);

  // The field is found by its placeholder; typing into it fills the text that the next tap pushes.
  ASSERT_TRUE(h.type(h.findField("编号"), "A001"));
  ASSERT_TRUE(h.tap(h.findButton("下一步")));
  auto detail = h.top<NumberDetailViewController>();
  ASSERT_NE(detail, nullptr);
  EXPECT_FALSE(entry->field->isFirstResponder());  // the field left the window with its screen
  EXPECT_NE(h.findLabel("编号：A001"), nullptr);
  EXPECT_EQ(h.toastTexts(detail->view()), (std::vector<std::string>{"已加载"}));
  EXPECT_NE(h.dump().find("Label \"编号：A001\" (20,100,335,30) font=system 17"),
            std::string::npos);

  // Advancing 1 second runs the delayed label task, while the toast's 2-second hide has not yet
  // come.
  h.advance(1.0);
  EXPECT_EQ(detail->stateLabel->text(), "就绪");
  EXPECT_FALSE(h.toastTexts(detail->view()).empty());
  h.advance(1.0);
  EXPECT_TRUE(h.toastTexts(detail->view()).empty());

  std::weak_ptr<NumberDetailViewController> weak = detail;
  // After dropping the test's own pointer, the navigation stack is the only owner left, so popping
  // it lets the weak pointer expire.
  detail.reset();
  ASSERT_TRUE(h.tapBack());
  EXPECT_EQ(h.topViewController(), entry);
  EXPECT_TRUE(weak.expired());
  // The entry screen keeps the typed text after the detail screen is popped.
  EXPECT_EQ(entry->field->text(), "A001");
}

}  // namespace
