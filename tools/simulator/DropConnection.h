#pragma once
// Ends the connection a request came in on without answering it, as an engine that reads a
// command and then closes would, or that answers in a way no HTTP client can read. The server
// library offers no way to do either from a handler.

#include <string_view>

// Shuts down this process's TCP socket whose local end is localPort and whose peer is
// remotePort (both on loopback), so the peer sees the connection closed with no answer, or
// with just `lastBytes` when there are any. False when no such socket is found.
bool DropConnection(int localPort, int remotePort, std::string_view lastBytes = {});
