/*
 * Turns a Qt key into a one-byte platform code by trying rules in a fixed order: keypad keys if
 * the event carries the keypad flag, then function keys, then letters and digits, and last a table
 * of named keys. The keypad goes first because Qt gives its digits the same key values as the main
 * row. A result of 0 means that no rule matched, so a table entry must not use 0 as its code.
 */
#include "presets/VirtualKey.h"

#include <algorithm>
#include <iterator>

namespace {

struct KeyCode {
    int qtKey;
    uint8_t virtualKey;
};

// Keys whose code does not follow from a range of Qt keys.
constexpr KeyCode NamedKeys[] = {
    {Qt::Key_Backspace, 0x08},  {Qt::Key_Tab, 0x09},
    {Qt::Key_Backtab, 0x09},  // Qt's name for Shift+Tab
    {Qt::Key_Clear, 0x0C},      {Qt::Key_Return, 0x0D},
    {Qt::Key_Enter, 0x0D},      {Qt::Key_Shift, 0x10},
    {Qt::Key_Control, 0x11},    {Qt::Key_Alt, 0x12},
    {Qt::Key_Pause, 0x13},      {Qt::Key_CapsLock, 0x14},
    {Qt::Key_Kanji, 0x19},      {Qt::Key_Escape, 0x1B},
    {Qt::Key_Henkan, 0x1C},     {Qt::Key_Muhenkan, 0x1D},
    {Qt::Key_Space, 0x20},      {Qt::Key_PageUp, 0x21},
    {Qt::Key_PageDown, 0x22},   {Qt::Key_End, 0x23},
    {Qt::Key_Home, 0x24},       {Qt::Key_Left, 0x25},
    {Qt::Key_Up, 0x26},         {Qt::Key_Right, 0x27},
    {Qt::Key_Down, 0x28},       {Qt::Key_Select, 0x29},
    {Qt::Key_Execute, 0x2B},    {Qt::Key_Print, 0x2C},  // Print Screen
    {Qt::Key_Insert, 0x2D},     {Qt::Key_Delete, 0x2E},
    {Qt::Key_Help, 0x2F},       {Qt::Key_Super_L, 0x5B},
    {Qt::Key_Super_R, 0x5C},    {Qt::Key_Menu, 0x5D},
    {Qt::Key_Sleep, 0x5F},      {Qt::Key_NumLock, 0x90},
    {Qt::Key_ScrollLock, 0x91},
};

// Keypad operators; keypad digits are a range.
constexpr KeyCode KeypadKeys[] = {
    {Qt::Key_Asterisk, 0x6A}, {Qt::Key_Plus, 0x6B},  {Qt::Key_Minus, 0x6D},
    {Qt::Key_Period, 0x6E},   {Qt::Key_Slash, 0x6F},
};

template <size_t N>
uint8_t Lookup(const KeyCode (&table)[N], int qtKey) {
    const auto found = std::find_if(std::begin(table), std::end(table),
                                    [qtKey](const KeyCode& entry) { return entry.qtKey == qtKey; });
    return found == std::end(table) ? 0 : found->virtualKey;
}

bool InRange(int qtKey, int first, int last) {
    return qtKey >= first && qtKey <= last;
}

}  // namespace

uint8_t VirtualKeyFromQtKey(int qtKey, Qt::KeyboardModifiers modifiers) {
    if (modifiers.testFlag(Qt::KeypadModifier)) {
        if (InRange(qtKey, Qt::Key_0, Qt::Key_9)) {
            // Keypad 7 gives 0x67, while 7 on the main row gives 0x37 further down.
            return static_cast<uint8_t>(0x60 + (qtKey - Qt::Key_0));
        }
        // A miss is 0 and so false: keypad Enter is not in this table and falls through to
        // NamedKeys, which gives 0x0D.
        if (const uint8_t keypad = Lookup(KeypadKeys, qtKey)) {
            return keypad;
        }
    }
    if (InRange(qtKey, Qt::Key_F1, Qt::Key_F24)) {
        // Relies on Qt numbering F1 to F24 consecutively: F5 gives 0x74 and F24 gives 0x87.
        return static_cast<uint8_t>(0x70 + (qtKey - Qt::Key_F1));
    }
    if (InRange(qtKey, Qt::Key_A, Qt::Key_Z) || InRange(qtKey, Qt::Key_0, Qt::Key_9)) {
        return static_cast<uint8_t>(qtKey);  // Qt uses the ASCII codes, as the platform does
    }
    return Lookup(NamedKeys, qtKey);
}
