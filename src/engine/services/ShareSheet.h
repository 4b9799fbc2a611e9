#pragma once
// The system share sheet: one file with a subject and a text, handed to whatever the player picks.

#include <filesystem>
#include <string>

namespace trevalon {

struct ShareRequest {
  std::filesystem::path file;  // written whole before the request; its name a plain one ("sharedimg.png")
  std::string subject;
  std::string text;
};

class ShareSheet {
 public:
  virtual ~ShareSheet() = default;
  // False when the share could not be offered (the log says why).
  virtual bool share(const ShareRequest& request) = 0;
};

}  // namespace trevalon
