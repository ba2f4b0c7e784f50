/*
 * Checks the index before it reaches the array, then converts the stored program text anew on each
 * call.
 */
#include "presets/DefaultFunctionKeyTexts.h"

#include "platform/Exception.h"
#include "platform/ProgramText.h"

QString DefaultFunctionKeyText(int index) {
    if (index < 0 || index >= FunctionKeyCount) {
        throw EListError::IndexOutOfBounds(index);
    }
    const std::string_view text = DefaultFunctionKeyTexts[static_cast<size_t>(index)];
    return AnsiToWide(AnsiString(text));
}
