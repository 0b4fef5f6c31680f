// One icon advert on a screen: when its object becomes active it shows the icon of list entry `iconIndex`
// if cross promotion is on, the entry has a link and its icon has arrived; otherwise it stays hidden until
// that icon arrives (the manager tells every active advert, so a menu open on the first launch fills in
// during the same visit). Its button calls `OpenLink`.
#pragma once

#include <cstdint>
#include <string>

#include "platform/engine/GameObject.h"

namespace sd {

class Image;
class Button;

class IconAd : public Component {
 public:
  GameObject* adIcon = nullptr;
  Image* iconImage = nullptr;
  Button* iconBtn = nullptr;
  int32_t iconIndex = 0;
  std::string appLink;  // taken from the entry when the icon was shown

  // Opens `appLink` with the system's link opener (web and store pages only).
  void OpenLink();

  void OnEnable() override;
  void OnDisable() override;

  // An icon has just arrived: every active advert of that list entry shows it (the manager calls this).
  static void IconArrived(int32_t index);

 private:
  void SetShown(bool shown);
  void Refresh();
};

}  // namespace sd
