#pragma once

#include <vector>

namespace foundation {

// The state a process keeps beside its objects (singletons, caches, the main queue), put back as
// a fresh process has it in one call: the test harness does so before and after every test.
//
// A singleton joins where it is defined, with a Registrar in the .cpp that holds its accessor,
// so whatever links the singleton links its reset too (a static library's object file that
// nothing refers to is left out of the program, and a registrar of its own file would go with
// it):
//
//   const foundation::ProcessState::Registrar registrar(foundation::ProcessState::Stage::Values,
//                                                       [] { Thing::shared().reset(); });
class ProcessState {
 public:
  // When a reset runs. Stages run in this order; within one, resets run in no order to rely on,
  // so a reset that must come before another takes an earlier stage.
  enum class Stage {
    // Work on other threads stops first (the HTTP client's workers), so nothing that a later
    // stage lets go is released on a worker at the same time or posts after the main queue is
    // emptied.
    Threads,
    // What holds a screen until an answer comes (the request layer's items).
    Requests,
    // The stand-ins for other apps and vendor SDKs; one takes its sheet off the application's
    // window, so they go while the window is there.
    StandIns,
    // The application with its delegate, windows and screens.
    Application,
    // The main queue, after everything above that may post to it while it is torn down.
    MainQueue,
    // State that posts nothing and holds no screen: animations, focus, appearance, caches,
    // notification observers, the device id set for a test.
    Values,
  };
  using Reset = void (*)();

  // Joins the process's registry while the program starts.
  class Registrar {
   public:
    Registrar(Stage stage, Reset reset);
  };

  // The one the registrars join.
  static ProcessState& shared();

  void add(Stage stage, Reset reset);
  // Every reset, stage by stage.
  void reset() const;
  // The resets of one stage.
  void reset(Stage stage) const;

 private:
  struct Entry {
    Stage stage;
    Reset reset;
  };
  std::vector<Entry> entries_;
};

}  // namespace foundation
