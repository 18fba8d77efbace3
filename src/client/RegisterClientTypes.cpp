/*
 * Runs the command's type registration first, then ModelGalleryWalker's through its StaticType
 * call.
 */
#include "client/RegisterClientTypes.h"

#include "app/RegisterCommandTypes.h"
#include "client/models/ModelGalleryWalker.h"

namespace varn {

void RegisterClientTypes() {
    RegisterCommandTypes();
    ModelGalleryWalker::StaticType();
}

}  // namespace varn
