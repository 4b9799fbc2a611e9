// Reading a whole file from outside: every failure is an answer.
#include "engine/FileText.h"

#include <gtest/gtest.h>

#include <stdlib.h>

#include <fstream>

namespace trevalon {
namespace {

// One 18-byte file in a fresh temporary folder is read at its exact size, then five faults are
// tried. Each fault must give its error and an empty text, so a caller never gets part of a file.
TEST(FileText, ReadsTheWholeFileOrSaysWhyNot) {
  std::string made = (std::filesystem::temp_directory_path() / "trevalon-file-text-XXXXXX").string();
  ASSERT_NE(mkdtemp(made.data()), nullptr);
  const std::filesystem::path folder = made;
  const auto file = folder / "script.txt";
  // The length is passed because the text holds a zero byte: 13 bytes up to the newline, the zero,
  // then 4.
  std::ofstream(file, std::ios::binary) << std::string("0.5 down 1 1\n\0tail", 18);
  // The limit is inclusive: 18 bytes pass at 18 and fail at 17 below.
  EXPECT_EQ(readFileText(file, 18).text, std::string("0.5 down 1 1\n\0tail", 18));
  EXPECT_EQ(readFileText(file, 18).error, "");

  const struct {
    std::filesystem::path file;
    size_t maxBytes;
    std::string error;
  } faults[] = {
      {folder / "missing", 100, "cannot open " + (folder / "missing").string()},
      {folder, 100, "cannot read " + folder.string()},
      {"/proc/self/mem", 100, "cannot read /proc/self/mem"},  // opens, then fails while read
      {file, 17, file.string() + " is larger than 17 bytes"},
      {"/dev/zero", 1 << 20, "/dev/zero is larger than 1048576 bytes"},  // never ends
  };
  for (const auto& f : faults) {
    SCOPED_TRACE(f.file);
    const FileText read = readFileText(f.file, f.maxBytes);
    // A match at position 0 tests a prefix, so the error may carry more detail after the expected
    // words.
    EXPECT_EQ(read.error.rfind(f.error, 0), 0u) << read.error;
    EXPECT_EQ(read.text, "");
  }
  std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace trevalon
