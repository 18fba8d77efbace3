#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace varn {

// The `varn` command line: scenario, prefs, play and screenshot, each with --help, plus
// --version and --store. Exit codes: 0 ok, 1 failed, 2 usage or input error (messages on stderr).
int RunVarn(int argc, char** argv);
// The same with the arguments after the program name, writing to the given streams.
int RunVarn(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace varn
