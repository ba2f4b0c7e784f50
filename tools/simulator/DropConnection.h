#pragma once
// Ends the connection a request came in on without answering it, as an engine that reads a
// command and then closes would. The server library offers no way to do this from a handler.

// Shuts down this process's TCP socket whose local end is localPort and whose peer is
// remotePort (both on loopback), so the peer sees the connection closed with no answer.
// False when no such socket is found.
bool DropConnection(int localPort, int remotePort);
