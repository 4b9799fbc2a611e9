#pragma once
// The system share sheet: one file with a subject and a text, handed to whatever the player picks.

#include <string>

namespace trevalon {

struct ShareRequest {
  std::string fileName;  // a plain file name such as "sharedimg.png", no folders
  std::string bytes;     // the file's contents
  std::string subject;
  std::string text;
};

class ShareSheet {
 public:
  virtual ~ShareSheet() = default;
  // False when the share could not be offered (the game reports nothing; the log says why).
  virtual bool share(const ShareRequest& request) = 0;
};

}  // namespace trevalon
