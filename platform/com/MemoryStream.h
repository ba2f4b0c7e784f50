#pragma once
// A read-only stream over bytes held in memory, for handing a control its stored state.

#include <memory>

#include <QByteArray>

#include "platform/com/OleObject.h"

// The stream holds exactly `bytes` and reads from their start.
std::shared_ptr<IStream> CreateMemoryStream(const QByteArray& bytes);
