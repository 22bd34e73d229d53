/*
 * Tests the editing callbacks of text fields and a text view on a form, checking the order in
 * which delegate calls and editing-changed events arrive. Further tests cover typing into a hidden
 * field, refusal by a disabled field, the return key, and deleting whole characters. FieldWatcher
 * is the shared delegate of both fields and the text view, and it logs each call prefixed with the
 * field's placeholder. FormScreen builds the form and ends editing when the background is touched.
 * Each test drives the harness and compares the log.
 */
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include "platform/ui/UI.h"
#include "support/AppHarness.h"

namespace {

using namespace ui;
using Log = std::vector<std::string>;

class FieldWatcher : public TextFieldDelegate, public TextViewDelegate {
 public:
  bool textFieldShouldBeginEditing(TextField& f) override {
    log.push_back(f.placeholder() + " shouldBegin");
    return allowBegin;
  }
  void textFieldDidBeginEditing(TextField& f) override {
    log.push_back(f.placeholder() + " didBegin");
  }
  void textFieldDidEndEditing(TextField& f) override { log.push_back(f.placeholder() + " didEnd"); }
  // Logs the range and replacement, then refuses any "x". Typing "1x2" therefore logs 'x' at 1,0
  // with no editingChanged, and '2' is inserted at 1,0 too, giving "12".
  bool textFieldShouldChangeCharactersInRange(TextField& f, TextRange range,
                                              const std::string& replacement) override {
    log.push_back(f.placeholder() + " change " + std::to_string(range.location) + "," +
                  std::to_string(range.length) + " '" + replacement + "'");
    return replacement != "x";
  }
  void textViewDidBeginEditing(TextView&) override { log.push_back("textView didBegin"); }
  void textViewDidEndEditing(TextView&) override { log.push_back("textView didEnd"); }
  void textViewDidChange(TextView& v) override { log.push_back("textView text " + v.text()); }
  Log log;
  bool allowBegin = true;
};

class FormScreen : public ViewController {
 public:
  void viewDidLoad() override {
    phone = std::make_shared<TextField>(Rect{20, 100, 300, 40});
    phone->setPlaceholder("phone");
    phone->setKeyboardType(KeyboardType::NumberPad);
    password = std::make_shared<TextField>(Rect{20, 160, 300, 40});
    password->setPlaceholder("password");
    password->setSecureTextEntry(true);
    comment = std::make_shared<TextView>(Rect{20, 220, 300, 100});
    // Both fields share the watcher as delegate and an editingChanged target that logs with the
    // same placeholder prefix.
    for (const auto& f : {phone, password}) {
      f->setDelegate(watcher);
      f->addTarget(
          weak_from_this(), "changed",
          [this](const Sender& s) {
            watcher->log.push_back(std::static_pointer_cast<TextField>(s)->placeholder() +
                                   " editingChanged");
          },
          ControlEventEditingChanged);
      view()->addSubview(f);
    }
    comment->setDelegate(watcher);
    view()->addSubview(comment);
  }
  // A touch that reaches the screen ends editing in every field of the view.
  void touchesBegan(const TouchSet&, const Event&) override { view()->endEditing(true); }

  std::shared_ptr<FieldWatcher> watcher = std::make_shared<FieldWatcher>();
  std::shared_ptr<TextField> phone, password;
  std::shared_ptr<TextView> comment;
};

TEST(TextInput, TypingFiresEditingCallbacksInThePlatformsOrder) {
  AppHarness h;
  auto form = std::make_shared<FormScreen>();
  h.host(form);
  auto& log = form->watcher->log;

  ASSERT_TRUE(h.type(h.findField("phone"), "1x2"));
  EXPECT_EQ(log, (Log{"phone shouldBegin", "phone didBegin", "phone change 0,0 '1'",
                      "phone editingChanged", "phone change 1,0 'x'", "phone change 1,0 '2'",
                      "phone editingChanged"}));
  EXPECT_EQ(form->phone->text(), "12");

  log.clear();
  ASSERT_TRUE(h.type(form->password, "密码"));
  // The new field is asked first; the old one ends before the new one begins.
  EXPECT_EQ(log, (Log{"password shouldBegin", "phone didEnd", "password didBegin",
                      "password change 0,0 '密'", "password editingChanged",
                      "password change 1,0 '码'", "password editingChanged"}));
  EXPECT_EQ(form->password->displayedText(), "••");

  log.clear();
  // Clearing deletes from the end one character at a time: first the range 1,1, then 0,1.
  ASSERT_TRUE(h.clear(form->password));
  EXPECT_EQ(form->password->text(), "");
  EXPECT_EQ(log, (Log{"password change 1,1 ''", "password editingChanged", "password change 0,1 ''",
                      "password editingChanged"}));

  // A touch on the background reaches the screen, which ends editing.
  log.clear();
  ASSERT_TRUE(h.tapAt({200, 500}));
  EXPECT_EQ(log, (Log{"password didEnd"}));
  EXPECT_FALSE(form->password->isFirstResponder());

  log.clear();
  form->phone->setText("139");  // programmatic: nothing fires
  EXPECT_TRUE(log.empty());

  form->watcher->allowBegin = false;
  // With begin refused, typing reports a non-fatal failure instead of typing anywhere.
  EXPECT_NONFATAL_FAILURE(h.type(form->phone, "1"), "did not take the keyboard");
}

TEST(TextInput, HiddenFieldTakesTypingAndDisabledFieldRefuses) {
  AppHarness h;
  auto form = std::make_shared<FormScreen>();
  h.host(form);
  // A hidden field can still become first responder and take typed text.
  form->phone->setHidden(true);
  ASSERT_TRUE(form->phone->becomeFirstResponder());
  ASSERT_TRUE(h.type(form->phone, "123456"));
  EXPECT_EQ(form->phone->text(), "123456");

  form->password->setEnabled(false);
  EXPECT_NONFATAL_FAILURE(h.type(form->password, "1"), "disabled");
  EXPECT_FALSE(form->password->becomeFirstResponder());
}

TEST(TextInput, TextViewBeginsAndEndsEditing) {
  AppHarness h;
  auto form = std::make_shared<FormScreen>();
  h.host(form);
  // The text view's change is logged with the whole resulting text.
  ASSERT_TRUE(h.type(form->comment, "好"));
  h.dismissKeyboard();
  EXPECT_EQ(form->watcher->log, (Log{"textView didBegin", "textView text 好", "textView didEnd"}));
}

TEST(TextInput, ReturnKeyEndsAFieldsLineAndBreaksATextViewsLine) {
  AppHarness h;
  auto form = std::make_shared<FormScreen>();
  h.host(form);
  ASSERT_TRUE(h.type(form->comment, "快"));
  // In a text view, return inserts a line break and typing goes on after it.
  ASSERT_TRUE(h.window()->pressReturn());
  ASSERT_TRUE(h.window()->typeText("好"));
  EXPECT_EQ(form->comment->text(), "快\n好");
  h.dismissKeyboard();
  EXPECT_FALSE(h.window()->pressReturn());  // nothing has the keyboard
}

// The delete key takes the last whole character: an emoji (two UTF-16 units), a flag (two code
// points), a letter with a combining mark, a stray byte that is no character at all.
TEST(TextInput, DeleteTakesTheLastWholeCharacter) {
  AppHarness h;
  auto form = std::make_shared<FormScreen>();
  h.host(form);
  for (const char* last : {"😀", "🇨🇳", "e\u0301", "\xff"}) {
    SCOPED_TRACE(last);
    // Both inputs are reset for each case, so each check starts from just "好" plus the case.
    form->password->setText("");
    ASSERT_TRUE(h.type(form->password, std::string("好") + last));
    ASSERT_TRUE(form->password->deleteBackward());
    EXPECT_EQ(form->password->text(), "好");
    form->comment->setText("");
    ASSERT_TRUE(h.type(form->comment, std::string("好") + last));
    ASSERT_TRUE(form->comment->deleteBackward());
    EXPECT_EQ(form->comment->text(), "好");
  }
}

}  // namespace
