// Program entry: fontconfig's files read beside the display's opening, the application object,
// its title, the connector control's registration, the main window, and the message loop.
#include <QGuiApplication>

#include "app/PallorinForm.h"
#include "app/WindowFont.h"
#include "engine/KaiConnectorControl.h"
#include "platform/fonts/FontConfigPreload.h"
#include "platform/window/Application.h"
#include "platform/window/ErrorDisplay.h"

int main(int argc, char** argv) {
    TFontConfigPreload fonts;  // read while the display opens
    TApplication application(argc, argv);
    fonts.Wait();
    application.SetTitle(QStringLiteral("PallorinWindow"));
    SetErrorBoxFontFamilies(WindowFontFamilies());
    // The desktop entry's name: it is the window's app id on Wayland, by which docks and
    // window switchers find the entry's name and icon.
    QGuiApplication::setDesktopFileName(QStringLiteral("org.pallorin.Pallorin"));
    RegisterKaiConnectorControl();
    application.CreateForm<TPallorinForm>();
    return application.Run();
}
