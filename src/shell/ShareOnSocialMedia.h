#pragma once
// The share button: a screenshot of the game with an invitation text and the game's store page,
// through the system share sheet. The picture is taken for this share at the end of the frame the
// button was pressed in (so the frame is fully drawn, without the settings panel the press hid) and
// written whole into the cache folder as "sharedimg.png" before the sheet is given it. When the
// screen cannot be read or the file cannot be written, a notice says so and nothing is shared: never
// the picture of an earlier share.

#include <string>
#include <string_view>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/Routine.h"

namespace trevalon {

class ShareOnSocialMedia : public Component {
 public:
  static constexpr std::string_view kFileName = "sharedimg.png";
  static constexpr std::string_view kSubject = "Trevalon Game";
  static constexpr std::string_view kBody =
      "It's an amazing Game. \nLet's play Trevalon! \n\nDownload it now : ";
  static constexpr float kNoticeSeconds = 2;

  std::string share_URL;            // the store link put into the last share text
  Handle<GameObject> failedNotice;  // shown for a moment when no picture could be made (scene)

  void OnShareButtonClick();
  Routine TakeSSAndShare(std::string message);

 private:
  void showFailure(std::string_view why);
};

}  // namespace trevalon
