#pragma once
// `trevalon prefs [--save DIR] list | get KEY | set KEY VALUE | reset`: reads and changes the saved
// progress of a save folder.

#include <filesystem>
#include <iosfwd>
#include <string>
#include <vector>

namespace trevalon {

// words: what follows `prefs` and its options, e.g. {"set", "HomeScore", "500"}. Answers the exit
// status: 0 done, 1 the save could not be opened or written, 2 bad usage or a value the key cannot hold
// (one line on err, starting "trevalon: ").
int runPrefsCommand(const std::filesystem::path& saveFolder, const std::vector<std::string>& words,
                    std::ostream& out, std::ostream& err);

}  // namespace trevalon
