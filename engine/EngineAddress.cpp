/*
 * Splits the typed address into host, port and address family, and puts the parts back together
 * for use in a URL. ParseEngineAddress first refuses characters outside printable ASCII, then
 * takes the bracketed or the plain form, and last checks the port for both. The first rule broken
 * ends the parse with a message and no address.
 */
#include "engine/EngineAddress.h"

#include <arpa/inet.h>

namespace {

bool IsHostNameChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '.';
}

// Five digits at most keep value at or below 99999, so it cannot overflow. "65536" passes the
// length check and fails the range; "00080" is accepted as 80.
std::optional<uint16_t> ParsePort(const std::string& text) {
    if (text.empty() || text.size() > 5) {
        return std::nullopt;
    }
    uint32_t value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') {
            return std::nullopt;
        }
        value = value * 10 + static_cast<uint32_t>(c - '0');
    }
    if (value < 1 || value > 65535) {
        return std::nullopt;
    }
    return static_cast<uint16_t>(value);
}

ParsedEngineAddress Invalid(const QString& text, const char* why) {
    return {std::nullopt, QStringLiteral("The engine address \"%1\" is not valid: %2")
                              .arg(text, QString::fromLatin1(why))};
}

}  // namespace

ParsedEngineAddress ParseEngineAddress(const QString& text) {
    // Any character outside ASCII cannot belong to an address we accept.
    for (QChar c : text) {
        // The lower bound also refuses spaces, so blanks around an address are an error and are
        // not trimmed.
        if (c.unicode() < 0x21 || c.unicode() > 0x7E) {
            return Invalid(text, "it may hold only letters, digits and . - : [ ]");
        }
    }
    const std::string ascii = text.toStdString();
    EngineAddress address;
    std::string portText;
    bool hasPort = false;
    if (!ascii.empty() && ascii.front() == '[') {
        const size_t close = ascii.find(']');
        if (close == std::string::npos) {
            return Invalid(text, "the IPv6 address has no closing bracket");
        }
        // For "[::1]:80" the bracket is at 4, so the host is the three characters "::1" and rest
        // becomes ":80". Empty brackets give an empty host, which inet_pton refuses.
        address.host = ascii.substr(1, close - 1);
        address.ipv6 = true;
        in6_addr parsed;
        if (inet_pton(AF_INET6, address.host.c_str(), &parsed) != 1) {
            return Invalid(text, "the part in brackets is not an IPv6 address");
        }
        const std::string rest = ascii.substr(close + 1);
        if (!rest.empty()) {
            if (rest.front() != ':') {
                return Invalid(text, "only a port may follow the IPv6 address");
            }
            hasPort = true;
            portText = rest.substr(1);
        }
    } else {
        // Without a colon, find gives npos and substr takes the whole text. An IPv6 address
        // without brackets fails: "::1" has an empty host, and "fe80::1" leaves ":1" as its port.
        const size_t colon = ascii.find(':');
        address.host = ascii.substr(0, colon);
        if (colon != std::string::npos) {
            hasPort = true;
            portText = ascii.substr(colon + 1);
        }
        if (address.host.empty()) {
            return Invalid(text, "the host is missing");
        }
        for (char c : address.host) {
            if (!IsHostNameChar(c)) {
                return Invalid(text, "the host may hold only letters, digits, '.' and '-'");
            }
        }
        if (address.host.front() == '-' || address.host.front() == '.') {
            return Invalid(text, "the host must begin with a letter or digit");
        }
    }
    if (hasPort) {
        // A colon with nothing after it, as in "host:", is refused here; without a colon the
        // default port stays.
        const std::optional<uint16_t> port = ParsePort(portText);
        if (!port) {
            return Invalid(text, "the port must be a number from 1 to 65535");
        }
        address.port = *port;
    }
    return {address, QString()};
}

std::string EngineAuthority(const EngineAddress& address) {
    const std::string host = address.ipv6 ? "[" + address.host + "]" : address.host;
    return host + ":" + std::to_string(address.port);
}
