/*
 * Gathers the callbacks of all probes in one process-wide list, so a test can check their order
 * across objects. An event is logged before its hook runs, so whatever the hook sets off comes
 * after it. The list outlives a test and has to be cleared between them.
 */
#include "Probe.h"

#include <cstring>

namespace varn::test {

std::vector<std::string>& CallLog::Entries() {
    static std::vector<std::string> entries;
    return entries;
}

std::vector<std::string> CallLog::Only(std::initializer_list<const char*> events) {
    std::vector<std::string> out;
    for (const std::string& entry : Entries()) {
        // "door:Update" gives "Update", so labels must hold no colon. An entry without one is
        // compared whole, as npos + 1 is 0.
        std::string event = entry.substr(entry.find(':') + 1);
        for (const char* wanted : events) {
            if (event == wanted) out.push_back(entry);
        }
    }
    return out;
}

void Probe::Record(const char* event, const std::function<void(Probe&)>& hook) {
    bool frameEvent =
        std::strcmp(event, "Update") == 0 || std::strcmp(event, "Physics") == 0 || std::strcmp(event, "Late") == 0;
    if (!(quietFrames && frameEvent)) CallLog::Entries().push_back(label + ":" + event);
    // The hook runs even when quietFrames keeps the event out of the log.
    if (hook) hook(*this);
}

VARN_REGISTER(Probe, Component) {
    type.Field("label", &Probe::label);
    type.Field("counter", &Probe::counter);
    type.Field("speed", &Probe::speed);
    type.Field("note", &Probe::note);
    type.Operation("Tick", &Probe::Tick);
    type.Operation("AddAmount", &Probe::AddAmount);
    type.Operation("SetNote", &Probe::SetNote);
}

}  // namespace varn::test
