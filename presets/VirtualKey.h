#pragma once
// The original platform's virtual-key codes, which its shortcut values are built on.

#include <cstdint>

#include <Qt>

// The virtual-key code of a Qt key, or 0 when the key has none. `modifiers` are those carried
// by the key event; only Qt::KeypadModifier matters here (keypad digits and operators have
// codes of their own).
uint8_t VirtualKeyFromQtKey(int qtKey, Qt::KeyboardModifiers modifiers);
