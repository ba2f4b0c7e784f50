#include "platform/fonts/FontConfigPreload.h"

#include <system_error>

#include <fontconfig/fontconfig.h>

TFontConfigPreload::TFontConfigPreload() {
    try {
        reading_ = std::thread([] { FcInit(); });
    } catch (const std::system_error&) {
        // No thread: fontconfig reads its files when Qt first asks for a font.
    }
}

TFontConfigPreload::~TFontConfigPreload() {
    Wait();
}

void TFontConfigPreload::Wait() {
    if (reading_.joinable()) {
        reading_.join();
    }
}
