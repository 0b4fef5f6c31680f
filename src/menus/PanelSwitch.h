// Shows or hides one panel from a button (a notice's close button, a panel's own close cross), for panels
// that no controller operation closes.
#pragma once

#include "platform/engine/GameObject.h"

namespace sd {

class PanelSwitch : public Component {
 public:
  GameObject* panel = nullptr;  // unset: the object this switch sits on
  bool clicks = true;           // play the click (BtnSfx) with the change

  void Show();
  void Hide();

 private:
  void Set(bool on);
};

}  // namespace sd
