#pragma once
// What a screen reader says for the window's controls, in the player's language: the message
// box (the one control a player types into), the send button and the preset buttons. The
// hidden controls are never shown, so the accessibility bus lists them as invisible.

#include <array>

#include "presets/DefaultFunctionKeyTexts.h"

class QLineEdit;
class QPushButton;

// Names and describes the controls; a preset button's name holds its key and its phrase, so
// this runs once the phrases are on the buttons.
void DescribeControls(QLineEdit& messageBox, QPushButton& sendButton,
                      const std::array<QPushButton*, FunctionKeyCount>& presetButtons);
