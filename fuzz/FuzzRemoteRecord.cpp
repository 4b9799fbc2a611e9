// The remote version record as the file or the server gives it: any text is a document or an error,
// and a document is walked, copied and written out without running out of stack.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/services/RemoteRecord.h"

using namespace trevalon;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const RecordDocument parsed = parseRecordDocument(text);
  if (!parsed.error.empty()) {
    if (!parsed.value.is_null()) std::abort();
    return 0;
  }
  // What the game does with an answer: the child at a path, copied into the answer, read.
  for (const char* path :
       {"", "VersionManagement", "VersionManagement/Android", "VersionManagement/iOS/MinVersion"}) {
    if (const nlohmann::json* child = findRecordChild(parsed.value, path)) {
      const nlohmann::json answer = *child;
      answer.dump();
    }
  }
  return 0;
}
