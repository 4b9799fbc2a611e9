#pragma once
// `trevalon number format N` and `trevalon number parse TEXT`: the game's number format for content
// designers, who set health values and want to see what the game will show and read back.

#include <iosfwd>
#include <string>
#include <vector>

namespace trevalon {

// `words` are the arguments after "number". Prints the result line on `out` and answers 0; for bad
// usage or input, one line saying what is wrong goes to `err`, and the answer is 2.
int runNumberCommand(const std::vector<std::string>& words, std::ostream& out, std::ostream& err);

}  // namespace trevalon
