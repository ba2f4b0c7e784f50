#pragma once
// What the simulated engine reads from a command request: the form body
// "sessionid=<id>&command=<percent-encoded command>", taken strictly so a client that lets
// text add or change a field is caught.

#include <optional>
#include <string>

struct CommandForm {
    std::string sessionId;
    std::string command;  // decoded once: the wire command in UTF-8
};

// Exactly the two fields, in this order, and nothing else; values percent-decoded.
std::optional<CommandForm> ParseCommandForm(const std::string& body);
