// Which key press picks which preset, and the text the diagnostic label shows for it.
#include <gtest/gtest.h>

#include <optional>

#include "presets/Shortcut.h"

namespace {

struct Press {
    int key;
    Qt::KeyboardModifiers modifiers;
    uint16_t shortcut;
    std::optional<int> preset;
    const char* text;
};

void Check(const Press& press) {
    SCOPED_TRACE(press.text);
    const uint16_t shortcut = ShortcutFromKeyPress(press.key, press.modifiers);
    EXPECT_EQ(shortcut, press.shortcut);
    EXPECT_EQ(PresetIndexForShortcut(shortcut), press.preset);
    EXPECT_EQ(ShortcutText(press.key, press.modifiers), press.text);
}

// F1 to F12 pick presets 0 to 11; F13 to F24 have codes of their own but pick none.
TEST(Shortcut, PlainFunctionKeys) {
    for (int i = 0; i < 24; ++i) {
        const QByteArray text = "F" + QByteArray::number(i + 1);
        const std::optional<int> preset = i < 12 ? std::optional<int>(i) : std::nullopt;
        Check({Qt::Key_F1 + i, Qt::NoModifier, static_cast<uint16_t>(0x70 + i), preset,
               text.constData()});
    }
}

TEST(Shortcut, OtherPressesPickNoneButHaveText) {
    const Press presses[] = {
        {Qt::Key_F1, Qt::ShiftModifier, 0x2070, std::nullopt, "Shift+F1"},
        {Qt::Key_F1, Qt::ControlModifier, 0x4070, std::nullopt, "Ctrl+F1"},
        {Qt::Key_F1, Qt::AltModifier, 0x8070, std::nullopt, "Alt+F1"},
        {Qt::Key_F12, Qt::ControlModifier | Qt::AltModifier, 0xC07B, std::nullopt, "Ctrl+Alt+F12"},
        {Qt::Key_A, Qt::NoModifier, 0x41, std::nullopt, "A"},
        {Qt::Key_Z, Qt::ShiftModifier, 0x205A, std::nullopt, "Shift+Z"},
        {Qt::Key_7, Qt::NoModifier, 0x37, std::nullopt, "7"},
        {Qt::Key_Return, Qt::NoModifier, 0x0D, std::nullopt, "Return"},
        {Qt::Key_Enter, Qt::KeypadModifier, 0x0D, std::nullopt, "Enter"},
        {Qt::Key_7, Qt::KeypadModifier, 0x67, std::nullopt, "7"},
        {Qt::Key_Escape, Qt::NoModifier, 0x1B, std::nullopt, "Esc"},
        {Qt::Key_Backtab, Qt::ShiftModifier, 0x2009, std::nullopt, "Shift+Backtab"},
        {Qt::Key_Left, Qt::NoModifier, 0x25, std::nullopt, "Left"},
        // No virtual-key code: only the modifier bits, and never a preset.
        {Qt::Key_Exclam, Qt::ShiftModifier, 0x2000, std::nullopt, "Shift+!"},
    };
    for (const Press& press : presses) {
        Check(press);
    }
}

}  // namespace
