#pragma once
// The engine's address as the player gives it: a host name or IPv4 address with an optional
// port, or a bracketed IPv6 address with an optional port. Parsed strictly so that nothing
// but a host and a port can reach the request URL.

#include <cstdint>
#include <optional>
#include <string>

#include <QString>

#include "engine/EnginePort.h"

struct EngineAddress {
    std::string host;  // without brackets
    uint16_t port = kDefaultEnginePort;
    bool ipv6 = false;
};

struct ParsedEngineAddress {
    std::optional<EngineAddress> address;
    QString error;  // why the text is not an address, when address is empty
};

// Accepts "host", "host:port", "[v6]" and "[v6]:port" with a port of 1 to 65535.
ParsedEngineAddress ParseEngineAddress(const QString& text);

// "host:port", or "[v6]:port": the authority of the request URL and of the player's messages.
std::string EngineAuthority(const EngineAddress& address);
