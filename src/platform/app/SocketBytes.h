#pragma once

namespace varn {

// Bytes the program has read from a TCP connection so far: what the kernel received less what
// still waits in its queue (before any decoding); 0 when it cannot tell. Kept apart from the HTTP
// client, whose headers clash with the kernel's.
long long SocketBytesRead(int socket);

}  // namespace varn
