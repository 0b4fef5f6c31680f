// The screen: its logical size and keeping it awake.
#pragma once

namespace sd {

class Screen {
 public:
  static int width();                 // 1080 logical pixels (portrait)
  static int height();                // 1920
  static void SetKeepAwake(bool on);  // through the backend; ignored without an engine
  static bool keepAwake();
};

}  // namespace sd
