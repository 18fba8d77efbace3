/*
 * Registers four methods of the recorder as operations under their own names, for bindings to
 * call.
 */
#include "UiTestSupport.h"

namespace varn::test {

VARN_REGISTER(Recorder, Component) {
    type.Operation("Hit", &Recorder::Hit);
    type.Operation("SetLevel", &Recorder::SetLevel);
    type.Operation("SelectCar", &Recorder::SelectCar);
    type.Operation("Hide", &Recorder::Hide);
}

}  // namespace varn::test
