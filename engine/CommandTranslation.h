#pragma once
// From the command the program hands the connector (fields separated by ';') to the form body
// the engine's HTTP API takes.

#include <string>

#include <QString>

// The form body "sessionid=<id>&command=<command>" where the command is the wire form:
//  - every ';' is a field separator and becomes TAB (the chat text's own ';' arrive as 0x02
//    and stay so);
//  - in a KAI_CLIENT_CHAT command a '%' becomes "%25", as the engine decodes chat text once
//    more;
//  - a TAB, CR or LF inside a field becomes a space, so text can never add a field;
//  - the result, as UTF-8, is percent-encoded except for A-Z a-z 0-9 - . _ ~, so text can
//    never add or change a form field.
std::string CommandFormBody(const std::string& sessionId, const QString& command);
