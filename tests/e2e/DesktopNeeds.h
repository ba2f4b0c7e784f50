#pragma once
// What a desktop of the table needs from the machine, beyond what every desktop test needs.

#include <QString>

#include "tests/e2e/PlayerDesktop.h"

// What the machine lacks for `desktop`, with the Debian package that brings it; empty when
// it lacks nothing.
QString MissingFor(Desktop desktop);
