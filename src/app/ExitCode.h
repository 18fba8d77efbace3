#pragma once

namespace varn {

// What every `varn` subcommand returns to the shell.
enum ExitCode : int {
    kExitOk = 0,
    // The command ran and something did not hold (a failed expectation, a write that did not reach
    // the disk, a key that is not there).
    kExitFailed = 1,
    // The command could not run as asked: bad arguments, a script that does not parse, a file
    // that cannot be read.
    kExitUsage = 2,
};

}  // namespace varn
