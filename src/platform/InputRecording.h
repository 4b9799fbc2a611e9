#pragma once
// Writes what plays the finger (the autoplay player) as an input script, so that `--input` plays the
// same run again: every change of the finger and the keys, at the start time of the frame that saw it.
//
// Replayed, the script must hand the game the very same pointer as the recording did, to the last
// bit: times are written exactly (a frame's start time round-trips), and positions are written to a
// thousandth of a pixel and handed to the game as the script reader will read them back.

#include <memory>
#include <ostream>

#include "engine/Input.h"

namespace trevalon {

class RecordedInput : public InputSource {
 public:
  // `script` is first written to in the first frame.
  RecordedInput(std::unique_ptr<InputSource> player, std::ostream& script);

  RawInput sample(double unscaledTime) override;

 private:
  std::unique_ptr<InputSource> player_;
  std::ostream& script_;
  RawInput last_;
  bool first_ = true;
};

}  // namespace trevalon
