#pragma once
// What the window and the sim check of the files a run writes, before the run starts: an output's
// folder must exist and take new files, and no two files of a run (outputs, or an output and an
// input) may be the same file.

#include <string>
#include <vector>

namespace trevalon {

struct NamedFile {
  const char* option;
  std::string file;
};

// Empty, or one line naming the option and the file that cannot be written.
std::string outputFileProblem(const std::string& file, const char* option);
// Empty, or one line naming the two options that name the same file.
std::string sharedFileProblem(const std::vector<NamedFile>& files);

}  // namespace trevalon
