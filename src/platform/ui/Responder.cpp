/*
 * Default responder behaviour: touch events pass up to nextResponder and stop when there is none.
 * A single process-wide first responder is held as a weak pointer, so a destroyed responder stops
 * counting as first without resigning. Focus moves only when the current holder agrees to resign.
 * The registrar hands resetFirstResponder to ProcessState for its Values stage.
 */
#include "platform/ui/Responder.h"

#include "platform/foundation/ProcessState.h"

namespace ui {
namespace {

// A function-local static, so it exists before first use from any other static's code.
std::weak_ptr<Responder>& focus() {
  static std::weak_ptr<Responder> current;
  return current;
}

const foundation::ProcessState::Registrar registrar(foundation::ProcessState::Stage::Values,
                                                    &Responder::resetFirstResponder);

}  // namespace

Responder::~Responder() = default;

void Responder::touchesBegan(const TouchSet& touches, const Event& event) {
  if (auto next = nextResponder()) next->touchesBegan(touches, event);
}

void Responder::touchesMoved(const TouchSet& touches, const Event& event) {
  if (auto next = nextResponder()) next->touchesMoved(touches, event);
}

void Responder::touchesEnded(const TouchSet& touches, const Event& event) {
  if (auto next = nextResponder()) next->touchesEnded(touches, event);
}

void Responder::touchesCancelled(const TouchSet& touches, const Event& event) {
  if (auto next = nextResponder()) next->touchesCancelled(touches, event);
}

bool Responder::becomeFirstResponder() {
  if (isFirstResponder()) return true;
  if (!canBecomeFirstResponder()) return false;
  // If the current holder refuses to resign, focus stays with it and this call fails.
  if (auto current = currentFirstResponder()) {
    if (!current->resignFirstResponder()) return false;
  }
  focus() = weak_from_this();
  // Runs after focus is set, so the hook already sees isFirstResponder as true.
  didBecomeFirstResponder();
  return true;
}

bool Responder::resignFirstResponder() {
  // A responder that is not first resigns trivially.
  if (!isFirstResponder()) return true;
  if (!canResignFirstResponder()) return false;
  // Cleared before the hook, which therefore sees this responder no longer first.
  focus().reset();
  didResignFirstResponder();
  return true;
}

bool Responder::isFirstResponder() const {
  auto current = focus().lock();
  return current && current.get() == this;
}

std::shared_ptr<Responder> Responder::currentFirstResponder() {
  return focus().lock();
}

void Responder::resetFirstResponder() {
  focus().reset();
}

}  // namespace ui
