/*
 * Declares the events subcommand and lists stored analytics events as text or JSON. Register binds
 * the options to one static Parsed object, the command-line parser fills it, and Run reads it
 * afterwards, so the three must happen in that order. Run settles the store path and hands over to
 * List, which turns --since into the store's UTC text form, opens the event store beside that path
 * and prints what the query finds. Register also sets how the consent and ad services behave with
 * and without a window.
 */
#include "app/EventsCommand.h"

#include <CLI/CLI.hpp>
#include <nlohmann/json.hpp>

#include <cctype>
#include <ctime>
#include <filesystem>
#include <ostream>
#include <regex>

#include "app/ExitCode.h"
#include "app/PlayCommand.h"
#include "packages/ads/AdMediationService.h"
#include "packages/analytics/AnalyticsService.h"
#include "packages/analytics/EventStore.h"
#include "packages/analytics/StoreCompanion.h"
#include "platform/prefs/PrefsStore.h"
#include "services/AdsConsentFirstController.h"
#include "services/ServicesConfig.h"

namespace varn {
namespace {

struct Parsed {
    std::string name;
    std::string since;
    bool json = false;
};

Parsed& Arguments() {
    // Static because the parser keeps references to these fields and writes to them after Register
    // has returned.
    static Parsed parsed;
    return parsed;
}

// Seconds since the epoch of a UTC time in the store's format (only the date and time part).
std::optional<std::time_t> ParseUtc(const std::string& text) {
    std::tm utc{};
    // 19 characters are exactly a date and time down to the second, so a shorter text is refused
    // and a trailing fraction or Z is ignored.
    if (text.size() < 19 || std::sscanf(text.c_str(), "%4d-%2d-%2dT%2d:%2d:%2d", &utc.tm_year, &utc.tm_mon,
                                        &utc.tm_mday, &utc.tm_hour, &utc.tm_min, &utc.tm_sec) != 6) {
        return std::nullopt;
    }
    // The tm structure counts years from 1900 and months from 0, so 2026-12 becomes 126 and 11.
    // timegm then reads the fields as UTC, where mktime would apply the local time zone.
    utc.tm_year -= 1900;
    utc.tm_mon -= 1;
    return timegm(&utc);
}

// A real calendar time: 2026-13-45 or 25:61 read by the patterns are refused here.
bool IsRealTime(const std::string& text) {
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    const int read = std::sscanf(text.c_str(), "%4d-%2d-%2dT%2d:%2d:%2d", &year, &month, &day, &hour, &minute, &second);
    // Three fields are enough because a bare date is allowed; the time fields then keep their 0.
    // Checking the month here also keeps the table index below in range.
    if (read < 3 || month < 1 || month > 12 || day < 1 || hour > 23 || minute > 59 || second > 59) return false;
    static constexpr int kDays[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    // The table holds 29 for February, so other years are cut to 28: 2028-02-29 passes and
    // 2026-02-29 does not.
    return day <= (month == 2 && !leap ? 28 : kDays[month - 1]);
}

std::string FormatUtc(std::time_t seconds) {
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    char buffer[64];
    // Fixed widths and the ".000Z" ending give the same shape as the other times SinceToStoreTime
    // returns.
    std::snprintf(buffer, sizeof(buffer), "%04d-%02d-%02dT%02d:%02d:%02d.000Z", utc.tm_year + 1900, utc.tm_mon + 1,
                  utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec);
    return buffer;
}

void PrintText(const StoredEvent& event, std::ostream& out) {
    out << event.loggedAt << '\t' << event.sdk << '\t' << event.name << '\t' << event.parameters << '\n';
}

nlohmann::ordered_json AsJson(const StoredEvent& event) {
    // Parsing without exceptions yields a discarded value for text that is not JSON. Such
    // parameters are then output as a plain string, so one odd event does not stop the listing.
    nlohmann::ordered_json parameters = nlohmann::ordered_json::parse(event.parameters, nullptr, false);
    if (parameters.is_discarded()) parameters = event.parameters;
    return {{"id", event.id},
            {"loggedAt", event.loggedAt},
            {"sdk", event.sdk},
            {"name", event.name},
            {"parameters", parameters}};
}

}  // namespace

std::string EventsCommand::SinceToStoreTime(const std::string& text, const std::string& now) {
    // Nine digits at most keep the arithmetic in range: 999999999 days times 86400 still fits a
    // long long. A longer number matches no pattern and gives an empty result.
    static const std::regex kAgo(R"(^([0-9]{1,9})([smhd])$)");
    static const std::regex kDate(R"(^[0-9]{4}-[0-9]{2}-[0-9]{2}$)");
    static const std::regex kDateTime(R"(^[0-9]{4}-[0-9]{2}-[0-9]{2}T[0-9]{2}:[0-9]{2}(:[0-9]{2}(\.[0-9]{1,3})?)?Z?$)");
    std::smatch match;
    if (std::regex_match(text, match, kAgo)) {
        std::optional<std::time_t> current = ParseUtc(now);
        if (!current) return {};
        long long amount = std::stoll(match[1].str());
        const char unit = match[2].str()[0];
        // "15m" is 15 times 60, or 900 seconds, so at 08:00:00 the result is 07:45:00.000Z of the
        // same day.
        long long scale = unit == 's' ? 1 : unit == 'm' ? 60 : unit == 'h' ? 3600 : 86400;
        return FormatUtc(*current - static_cast<std::time_t>(amount * scale));
    }
    if (std::regex_match(text, kDate)) return IsRealTime(text) ? text + "T00:00:00.000Z" : std::string();
    if (std::regex_match(text, kDateTime)) {
        if (!IsRealTime(text)) return {};
        // The Z comes off so that missing digits can be appended, and it is put back at the end.
        std::string stamp = text.back() == 'Z' ? text.substr(0, text.size() - 1) : text;
        // Fill the parts left out, so that the comparison with stored times is by time.
        static const std::string kZero = "0000-00-00T00:00:00.000";
        // The template supplies whatever lies beyond the text's length. "2026-12-23T08:00" has 16
        // characters and gains ":00.000"; a fraction of ".5" gains "00" and becomes ".500".
        if (stamp.size() < kZero.size()) stamp += kZero.substr(stamp.size());
        if (stamp.size() == 16) stamp += ":00.000";
        return stamp + "Z";
    }
    return {};
}

void EventsCommand::Register(CLI::App& app) {
    Parsed& parsed = Arguments();
    // Clears values left by an earlier registration in the same process.
    parsed = Parsed{};
    // Starting values for every command; a parsed play command replaces them in its callback
    // below.
    AdsConsentFirstController::SetUnattended(false);
    AdMediationService::SetInteractiveByDefault(false);

    app.add_option_function<std::string>(
        "--config", [](const std::string& path) { ServicesConfig::SetPath(path); },
        "The services configuration (default: $VARN_CONFIG, else services.json beside the program or in "
        "share/varn beside its bin folder, else the built-in placeholders; docs/configuration.md)");

    CLI::App* events = app.add_subcommand("events", "List the analytics events stored beside the saved progress");
    events->add_option("--name", parsed.name, "Only events with exactly this name");
    events->add_option("--since", parsed.since,
                       "Only events logged at or after this UTC time (2026-12-23, 2026-12-23T08:00:00) or this "
                       "long ago (90s, 15m, 2h, 7d)");
    events->add_flag("--json", parsed.json, "One JSON array instead of tab-separated lines");

    // Whoever plays without a window has no player to answer the consent panel or close an ad.
    for (CLI::App* play : app.get_subcommands([](const CLI::App* sub) { return sub->get_name() == "play"; })) {
        play->parse_complete_callback([play] {
            // Evaluated after play has been parsed, since --headless has no count before that. A
            // window also needs g_windowedPlay to be set.
            bool windowed = play->count("--headless") == 0 && static_cast<bool>(g_windowedPlay);
            AdsConsentFirstController::SetUnattended(!windowed);
            AdMediationService::SetInteractiveByDefault(windowed);
        });
    }
}

int EventsCommand::Run(const CLI::App& app, std::ostream& out, std::ostream& err) {
    const Parsed& parsed = Arguments();
    std::string store;
    // The lookup that does not throw allows for an app without --store. An option that is absent
    // or empty falls through to the default path.
    if (const CLI::Option* option = app.get_option_no_throw("--store"); option != nullptr && option->count() > 0) {
        store = option->as<std::string>();
    }
    if (store.empty()) store = PrefsStore::DefaultPath();
    Options options;
    const CLI::App* events = app.get_subcommand("events");
    // The count, not the text, tells whether an option was given. An empty --since thus still
    // reaches List and is refused there, instead of being taken as no limit.
    if (events->count("--name") > 0) options.name = parsed.name;
    if (events->count("--since") > 0) options.since = parsed.since;
    options.json = parsed.json;
    return List(store, options, out, err);
}

int EventsCommand::List(const std::string& storePath, const Options& options, std::ostream& out, std::ostream& err) {
    EventQuery query;
    query.name = options.name;
    if (options.since) {
        // Checked before the store is looked for, so a malformed time is a usage error even where
        // no events exist.
        std::string since = SinceToStoreTime(*options.since, EventStore::NowUtc());
        if (since.empty()) {
            err << "varn events: --since takes a UTC time (2026-12-23, 2026-12-23T08:00:00) or a time ago (90s, 15m, "
                   "2h, 7d), not '"
                << *options.since << "'\n";
            return kExitUsage;
        }
        query.since = since;
    }
    std::string path = StoreCompanion::PathBeside(storePath, AnalyticsService::kEventStoreFile);
    std::error_code ec;
    // The error-code form does not throw, and a path that cannot be examined counts as absent.
    // Having no events yet is a success: JSON readers still get an empty array on out, while the
    // notice goes to err.
    if (path.empty() || !std::filesystem::exists(path, ec)) {
        if (options.json) out << "[]\n";
        err << "varn events: no events have been stored beside '" << storePath << "' yet\n";
        return kExitOk;
    }
    // Listing only reads, hence the read-only open. An existing file need not be an event store,
    // which is why IsOnDisk is asked before the query.
    EventStore store(path, /*readOnly=*/true);
    if (!store.IsOnDisk()) {
        err << "varn events: '" << path << "' is not an event store\n";
        return kExitUsage;
    }
    std::vector<StoredEvent> found = store.Query(query);
    if (options.json) {
        // Created explicitly as an array so that an empty result prints as [] and not as null.
        nlohmann::ordered_json list = nlohmann::ordered_json::array();
        for (const StoredEvent& event : found) list.push_back(AsJson(event));
        out << list.dump(2) << '\n';
    } else {
        for (const StoredEvent& event : found) PrintText(event, out);
    }
    return kExitOk;
}

}  // namespace varn
