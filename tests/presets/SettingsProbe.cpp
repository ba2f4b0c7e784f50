// settings_probe: prints the twelve presets this program reads from the settings file beside
// itself, one a line, as UTF-8. Copied by the tests into folders whose names the program must
// cope with.
#include <cstdio>

#include "platform/ini/IniFile.h"
#include "presets/DefaultFunctionKeyTexts.h"
#include "presets/FunctionKeySettings.h"
#include "presets/SettingsFileLocation.h"

int main() {
    const TIniFile settings(ProgramSettingsFile());
    for (int i = 0; i < FunctionKeyCount; ++i) {
        std::printf("%s\n", ReadFunctionKeyText(settings, i).toUtf8().constData());
    }
    return 0;
}
