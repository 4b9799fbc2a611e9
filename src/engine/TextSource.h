#pragma once
// Implemented by components that show a text (UI texts, world-space texts): the dump and the trace
// read texts through it.

#include <string>

namespace trevalon {

class TextSource {
 public:
  virtual ~TextSource() = default;
  virtual const std::string& text() const = 0;
};

}  // namespace trevalon
