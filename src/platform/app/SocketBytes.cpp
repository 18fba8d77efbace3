#include "platform/app/SocketBytes.h"

#include <linux/sockios.h>
#include <linux/tcp.h>
#include <netinet/in.h>
#include <sys/ioctl.h>
#include <sys/socket.h>

namespace varn {

long long SocketBytesRead(int socket) {
    if (socket < 0) return 0;
    tcp_info info{};
    socklen_t size = sizeof info;
    if (::getsockopt(socket, IPPROTO_TCP, TCP_INFO, &info, &size) != 0) return 0;
    // Received first, waiting second: what arrives in between only makes the count lower.
    const auto received = static_cast<long long>(info.tcpi_bytes_received);
    int waiting = 0;
    if (::ioctl(socket, SIOCINQ, &waiting) != 0) return 0;
    return received - waiting;
}

}  // namespace varn
