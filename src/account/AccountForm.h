#pragma once

#include <memory>
#include <string>

#include "net/MHNetworkManager.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Button.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/TextField.h"
#include "platform/ui/View.h"

namespace velmorta {

// What the login, registration and login-password screens build and do alike: the boxes of
// their fields, the voice-code request with its confirmation, and the check and the answer of a
// new login password.
class AccountForm {
 public:
  // A field in its bordered box, behind an icon and the small divider.
  struct Box {
    std::shared_ptr<ui::View> view;
    std::shared_ptr<ui::TextField> field;
  };
  // The phone number, on the number pad.
  static Box phoneBox(const ui::Rect& frame);
  // The password, typed in secret.
  static Box passwordBox(const ui::Rect& frame);

  // A box without a border of its own: the code field (bordered, number pad) and the voice-code
  // button beside it. The screen wires the button.
  struct CodeBox {
    std::shared_ptr<ui::View> view;
    std::shared_ptr<ui::TextField> field;
    std::shared_ptr<ui::Button> button;
  };
  static CodeBox codeBox(const ui::Rect& frame);
  // Adds a box to `parent` and hands its parts to the screen's members.
  static void place(ui::View& parent, const Box& box, std::shared_ptr<ui::View>& view,
                    std::shared_ptr<ui::TextField>& field);
  static void place(ui::View& parent, const CodeBox& box, std::shared_ptr<ui::View>& view,
                    std::shared_ptr<ui::TextField>& field, std::shared_ptr<ui::Button>& button);

  // Radius 5, contents clipped to it.
  static void roundCorners(ui::View& view);

  // Before a code is asked for `phone`: "手机号为空" when there is no number, otherwise the
  // confirmation, whose "确认" (index 1) reaches `delegate` with kVoiceCodeAlertTag.
  static constexpr int kVoiceCodeAlertTag = 110;
  static void confirmVoiceCode(const std::string& phone,
                               std::weak_ptr<ui::AlertViewDelegate> delegate);
  // Asks the server to phone a code to `phone`. The answer changes nothing on the screen.
  enum class AnswerLog { Quiet, Logged };
  static void requestVoiceCode(const std::string& phone, Overlay overlay, AnswerLog log);

  // A new login password typed twice: false, after "密码不匹配", when the entries differ.
  static bool newPasswordsMatch(const ui::TextField& password, const ui::TextField& again);
};

}  // namespace velmorta
