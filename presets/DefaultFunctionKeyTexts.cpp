#include "presets/DefaultFunctionKeyTexts.h"

#include "platform/errors/Exception.h"

QString DefaultFunctionKeyText(int index) {
    if (index < 0 || index >= FunctionKeyCount) {
        throw EListError::IndexOutOfBounds(index);
    }
    const std::u16string_view text = DefaultFunctionKeyTexts[static_cast<size_t>(index)];
    return QString::fromRawData(reinterpret_cast<const QChar*>(text.data()),
                                static_cast<qsizetype>(text.size()));
}
