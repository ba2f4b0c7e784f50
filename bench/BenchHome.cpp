// Every benchmark runs in a home folder of its own, made before main(): the programs it starts
// and the window it opens read no settings file of the player's.
#include "tests/support/PrivateHome.h"

namespace {
const PrivateHome home;
}  // namespace
