#pragma once
// A press that begins and ends between two samples of the input (a click or a key tap shorter than a
// frame) is still seen: held in one sample and released in the next, as a phone shows a quick tap.

namespace trevalon {

class ShortPress {
 public:
  // At the start of a sample: a press that was let go during the last one ends now.
  void beginSample(bool& held) {
    if (releaseNextSample_) held = false;
    releaseNextSample_ = pressedThisSample_ = false;
  }
  void press(bool& held) {
    held = true;
    pressedThisSample_ = true;
    releaseNextSample_ = false;
  }
  void release(bool& held) {
    if (pressedThisSample_) {
      releaseNextSample_ = true;
    } else {
      held = false;
    }
  }

 private:
  bool pressedThisSample_ = false;
  bool releaseNextSample_ = false;
};

}  // namespace trevalon
