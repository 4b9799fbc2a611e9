#pragma once
// The command line: the window, `sim`, `prefs` and `number`.

namespace trevalon {

// Parses the arguments and runs what they ask for; answers the process exit status.
int runCommandLine(int argc, char** argv);

}  // namespace trevalon
