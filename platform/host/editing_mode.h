// The editor of the data files as a mode of the session: the mouse over
// the picture paints, both of its buttons the editor's (a right click
// opens no options screen then), a press and the moves while it is held
// handed to the editor at the screen's pixel. The front end says where
// over the screen the mouse is and what it pressed; what that means for
// the editor is decided here, for the window and the page alike. (The
// player's closing of the window is the session's Close: the editor asks
// back while changes are unsaved.)
#pragma once

#include <optional>

#include "platform/host/frontend_session.h"

class EditingMode final : public SessionMode {
 public:
  explicit EditingMode(FrontendSession& session) : session_(session) {}

  // A button pressed at the screen's pixel (x, y); shift: Shift held.
  void Press(int x, int y, bool right, bool shift);
  // The mouse moved to (x, y): a drag while a button pressed over the
  // picture is held.
  void Move(int x, int y, bool shift);
  // The buttons were let go, or the mouse left the picture.
  void Release() { held_.reset(); }

 private:
  FrontendSession& session_;
  std::optional<bool> held_;  // the button pressed, right or not
  int lastX_ = -1;            // where the drag was last handed over
  int lastY_ = -1;
};
