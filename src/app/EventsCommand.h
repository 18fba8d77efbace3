#pragma once

#include <iosfwd>
#include <optional>
#include <string>

namespace CLI {
class App;
}

namespace varn {

// `varn events [--name N] [--since T] [--json]`: the analytics events stored beside the
// saved-progress store (the one --store names, or the default), oldest first. Also the
// command-wide `--config PATH` (the services configuration) and what a `play` run tells the
// services: a headless run has no player to answer the consent panel or close an ad.
class EventsCommand {
public:
    struct Options {
        std::optional<std::string> name;
        std::optional<std::string> since;
        bool json = false;
    };

    // Adds the `events` subcommand and `--config` to `app`, and the services' reading of `play`.
    static void Register(CLI::App& app);
    // Runs `events` as parsed by `app`.
    static int Run(const CLI::App& app, std::ostream& out, std::ostream& err);

    // Lists the events stored beside `storePath`.
    static int List(const std::string& storePath, const Options& options, std::ostream& out, std::ostream& err);
    // "2026-12-23", "2026-12-23T08:00", "...:SS[.mmm][Z]" (UTC), or a time ago: "90s", "15m",
    // "2h", "7d". Empty when the text is none of these; `now` is the current UTC time in the
    // store's format.
    static std::string SinceToStoreTime(const std::string& text, const std::string& now);
};

}  // namespace varn
