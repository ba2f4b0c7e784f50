#pragma once
// The TCP port of the engine's local HTTP API: the engine's default, which the program uses
// for an address without a port.

#include <cstdint>

inline constexpr uint16_t kDefaultEnginePort = 34522;
