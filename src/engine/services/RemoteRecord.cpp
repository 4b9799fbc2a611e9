/*
 * Checks and reads records without throwing. Text is measured for nesting before it is parsed, and
 * a parsed document is then searched one path name at a time. The search returns a pointer into
 * the caller's document, so that document must outlive the result.
 */
#include "engine/services/RemoteRecord.h"

#include <fmt/format.h>

#include <algorithm>

namespace trevalon {

namespace {
bool isNameChar(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
}
// How deep arrays and objects nest, counted without building anything. Brackets inside strings do not
// count; text that is not JSON may be counted loosely, as the parse refuses it anyway.
int nestingDepth(std::string_view text) {
  int depth = 0, deepest = 0;
  bool inString = false;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (inString) {
      // Skips the escaped character, so an escaped quote does not end the string and let its
      // brackets count.
      if (c == '\\')
        ++i;
      else if (c == '"')
        inString = false;
    } else if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      // For [[1], {"a": [2]}] the depth goes 1, 2, 1, 2, 3, so the answer is 3.
      deepest = std::max(deepest, ++depth);
    } else if (c == ']' || c == '}') {
      --depth;
    }
  }
  return deepest;
}

}  // namespace

RecordDocument parseRecordDocument(std::string_view text) {
  if (nestingDepth(text) > kMaxRecordDepth)
    return {nullptr, fmt::format("the record nests deeper than {} levels", kMaxRecordDepth)};
  nlohmann::json value = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
  if (value.is_discarded()) return {nullptr, "the record is not valid JSON"};
  return {std::move(value), {}};
}

bool isValidRecordPath(std::string_view path) {
  if (path.empty()) return true;
  // Length of the name since the last slash. "/a" and "a//b" fail at a slash, "a/" at the final
  // check.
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
    // Arrays are not indexed: in {"a": [5]} the path "a/0" finds nothing.
    if (!node->is_object()) return nullptr;
    auto it = node->find(name);
    if (it == node->end()) return nullptr;
    node = &*it;
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  }
  return node;
}

}  // namespace trevalon
