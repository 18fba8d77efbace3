#include "app/VarnCommand.h"
#ifdef VARN_DESKTOP_CLIENT
#include "client/ClientRegistration.h"
#endif

int main(int argc, char** argv) {
#ifdef VARN_DESKTOP_CLIENT
    varn::RegisterDesktopClient();
#endif
    return varn::RunVarn(argc, argv);
}
