/*
 * Registers ClickProbe's counters and operations by name, so that control bindings can call them
 * by string.
 */
#include "ClickProbe.h"

namespace varn {

VARN_REGISTER(ClickProbe, Component) {
    type.Field("taps", &ClickProbe::taps);
    type.Field("pauses", &ClickProbe::pauses);
    type.Operation("Tap", &ClickProbe::Tap);
    type.Operation("Pause", &ClickProbe::Pause);
    type.Operation("Slide", &ClickProbe::Slide);
}

}  // namespace varn
