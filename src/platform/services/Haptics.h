// Vibrating the phone once. Desktops have no vibrator: the desktop layer does nothing and says so.
#pragma once

namespace sd {

class Haptics {
 public:
  virtual ~Haptics() = default;
  // True when a vibration was started.
  virtual bool Vibrate() = 0;
  virtual bool Available() const = 0;

  static Haptics& Get();
  static void SetInstance(Haptics* haptics);
};

class DesktopHaptics : public Haptics {
 public:
  bool Vibrate() override { return false; }
  bool Available() const override { return false; }
};

class RecordingHaptics : public Haptics {
 public:
  bool Vibrate() override {
    ++vibrations;
    return true;
  }
  bool Available() const override { return true; }
  int vibrations = 0;
};

}  // namespace sd
