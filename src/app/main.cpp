/*
 * Registers the set of types the build selects, then lets RunVarn handle the arguments and supply
 * the exit code.
 */
#include "app/VarnCommand.h"
#ifdef VARN_DESKTOP_CLIENT
#include "client/ClientRegistration.h"
#include "client/RegisterClientTypes.h"
#else
#include "app/RegisterCommandTypes.h"
#endif

int main(int argc, char** argv) {
#ifdef VARN_DESKTOP_CLIENT
    varn::RegisterClientTypes();
    varn::RegisterDesktopClient();
#else
    varn::RegisterCommandTypes();
#endif
    return varn::RunVarn(argc, argv);
}
