#include "client/RegisterClientTypes.h"

#include "app/RegisterCommandTypes.h"

namespace varn {

void RegisterClientTypes() { RegisterCommandTypes(); }

}  // namespace varn
