/*
 * Packs a key event into a 16-bit value, with the key code in the low byte and modifier flags in
 * the top three bits, and maps such a value to a preset index. The display text is built from the
 * Qt key and modifiers instead, so it also names keys that have no code.
 */
#include "presets/Shortcut.h"

#include <QKeySequence>

#include "presets/DefaultFunctionKeyTexts.h"
#include "presets/VirtualKey.h"

namespace {

constexpr uint8_t VirtualKeyF1 = 0x70;
constexpr uint8_t VirtualKeyF24 = 0x87;

}  // namespace

uint16_t ShortcutFromKeyPress(int qtKey, Qt::KeyboardModifiers modifiers) {
    uint16_t shortcut = VirtualKeyFromQtKey(qtKey, modifiers);
    if (modifiers.testFlag(Qt::ShiftModifier)) {
        shortcut |= ShortcutShift;
    }
    if (modifiers.testFlag(Qt::ControlModifier)) {
        shortcut |= ShortcutCtrl;
    }
    if (modifiers.testFlag(Qt::AltModifier)) {
        shortcut |= ShortcutAlt;
    }
    return shortcut;
}

std::optional<int> PresetIndexForShortcut(uint16_t shortcut) {
    const uint8_t key = static_cast<uint8_t>(shortcut & 0xFF);
    // Shift+F1 is 0x2070: its low byte passes the range check, so the flags must be tested too.
    if (key < VirtualKeyF1 || key > VirtualKeyF24 ||
        (shortcut & (ShortcutShift | ShortcutCtrl | ShortcutAlt)) != 0) {
        return std::nullopt;
    }
    const int index = key - VirtualKeyF1;
    if (index >= FunctionKeyCount) {
        return std::nullopt;
    }
    return index;
}

QString ShortcutText(int qtKey, Qt::KeyboardModifiers modifiers) {
    // Dropping the keypad flag keeps Qt from writing a "Num+" prefix.
    const Qt::KeyboardModifiers named =
        modifiers & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    return QKeySequence(QKeyCombination(named, static_cast<Qt::Key>(qtKey)))
        .toString(QKeySequence::PortableText);
}
