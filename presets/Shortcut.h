#pragma once
// The shortcut value of a key press, which decides whether the press picks a preset:
// the virtual-key code, plus ShortcutShift, ShortcutCtrl and ShortcutAlt for the modifiers
// carried by the key event (not the live state of the keyboard).

#include <cstdint>
#include <optional>

#include <QString>
#include <Qt>

constexpr uint16_t ShortcutShift = 0x2000;
constexpr uint16_t ShortcutCtrl = 0x4000;
constexpr uint16_t ShortcutAlt = 0x8000;

// The shortcut value of a press of `qtKey` with the event's `modifiers`; a key without a
// virtual-key code gives just its modifier bits.
uint16_t ShortcutFromKeyPress(int qtKey, Qt::KeyboardModifiers modifiers);

// The preset a shortcut picks: 0 for F1 ... 11 for F12, with no modifier. Anything else,
// F13 to F24 included, picks none.
std::optional<int> PresetIndexForShortcut(uint16_t shortcut);

// The key press as text, for the diagnostic label: "F5", "Shift+F1", "Ctrl+Alt+A", "Return".
// Only the modifiers the shortcut value carries are named.
QString ShortcutText(int qtKey, Qt::KeyboardModifiers modifiers);
