/*
 * Gives the controls their spoken texts through QCoreApplication::translate, all under the context
 * "FormAccessibility", so the wording follows the translators installed at the time of the call.
 * Nothing here updates itself: a later change of language or of a button's caption needs another
 * call.
 */
#include "app/FormAccessibility.h"

#include <QCoreApplication>
#include <QLineEdit>
#include <QPushButton>

void DescribeControls(QLineEdit& messageBox, QPushButton& sendButton,
                      const std::array<QPushButton*, FunctionKeyCount>& presetButtons) {
    messageBox.setAccessibleName(QCoreApplication::translate("FormAccessibility", "Message"));
    messageBox.setAccessibleDescription(QCoreApplication::translate(
        "FormAccessibility", "Type one line and press Enter to say it in the engine's chat room"));
    // The button's caption stays "送信" in every language; its name is the player's word.
    sendButton.setAccessibleName(QCoreApplication::translate("FormAccessibility", "Send"));
    sendButton.setAccessibleDescription(
        QCoreApplication::translate("FormAccessibility", "Send the line to the engine"));
    for (size_t i = 0; i < presetButtons.size(); ++i) {
        // Each entry must already point to a button.
        QPushButton& button = *presetButtons[i];
        const int key = static_cast<int>(i) + 1;
        // The phrase is filled in last, so a "%1" inside it stays as typed.
        button.setAccessibleName(QCoreApplication::translate("FormAccessibility", "F%1: %2")
                                     .arg(key)
                                     .arg(button.text()));
        button.setAccessibleDescription(
            QCoreApplication::translate("FormAccessibility",
                                        "Puts the preset phrase for F%1 in the message box")
                .arg(key));
    }
}
