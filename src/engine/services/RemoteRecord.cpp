#include "engine/services/RemoteRecord.h"

namespace trevalon {

namespace {
bool isNameChar(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
}
}  // namespace

bool isValidRecordPath(std::string_view path) {
  if (path.empty()) return true;
  size_t nameLength = 0;
  for (char c : path) {
    if (c == '/') {
      if (nameLength == 0) return false;
      nameLength = 0;
    } else if (isNameChar(c)) {
      ++nameLength;
    } else {
      return false;
    }
  }
  return nameLength > 0;
}

const nlohmann::json* findRecordChild(const nlohmann::json& root, std::string_view path) {
  const nlohmann::json* node = &root;
  while (!path.empty()) {
    const size_t slash = path.find('/');
    const std::string_view name = path.substr(0, slash);
    if (!node->is_object()) return nullptr;
    auto it = node->find(name);
    if (it == node->end()) return nullptr;
    node = &*it;
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  }
  return node;
}

}  // namespace trevalon
