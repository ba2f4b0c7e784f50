#pragma once
// The engine's answer to a poll: percent-encoded records separated by byte 0x01.

#include <string_view>

#include <QStringList>

// Decodes the body once, splits it into records, drops empty ones, and reads each as UTF-8.
QStringList DecodeEventRecords(std::string_view body);
