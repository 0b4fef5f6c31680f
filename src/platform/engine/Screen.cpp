/*
 * Reports a fixed logical size and passes the keep-awake switch to the running engine's backend;
 * without one, keepAwake reads false.
 */
#include "platform/engine/Screen.h"

#include "platform/engine/Engine.h"

namespace sd {

int Screen::width() { return kScreenWidth; }
int Screen::height() { return kScreenHeight; }
void Screen::SetKeepAwake(bool on) {
  if (Engine::Exists()) Engine::Get().backend().SetKeepScreenAwake(on);
}
bool Screen::keepAwake() { return Engine::Exists() && Engine::Get().backend().keepScreenAwake(); }

}  // namespace sd
