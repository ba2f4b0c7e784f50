// Program entry: the application object, its title, the connector control's registration,
// the main window, and the message loop.
#include "app/PallorinForm.h"
#include "engine/KaiConnectorControl.h"
#include "platform/Application.h"

int main(int argc, char** argv) {
    TApplication application(argc, argv);
    application.SetTitle(QStringLiteral("PallorinWindow"));
    RegisterKaiConnectorControl();
    application.CreateForm<TPallorinForm>();
    return application.Run();
}
