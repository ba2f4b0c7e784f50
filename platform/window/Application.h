#pragma once
// The application object: initialisation, the title, the main window and the message loop.
// Errors while the main window is built end the program through the fatal path.

#include <memory>

#include <QApplication>
#include <QString>
#include <QWidget>

#include "platform/window/ErrorDisplay.h"

class TQtTextsOnNeed;

// Builds the main window; an error while its controls are built is fatal.
template <class Form>
std::unique_ptr<Form> CreateMainFormOrExit() {
    std::unique_ptr<Form> form;
    FatalBarrier([&form] { form = std::make_unique<Form>(); });
    return form;
}

class TApplication {
  public:
    // Ends the program with a plain message when Qt could open no window: no display, or no
    // display plugin for it.
    TApplication(int& argc, char** argv);

    // The caption of the standard error display.
    void SetTitle(const QString& title);

    ~TApplication();

    // The main window also owns every error box.
    template <class Form>
    void CreateForm() {
        TakeMainForm(CreateMainFormOrExit<Form>());
    }

    // Shows the main window and handles input until it is closed; then destroys it.
    int Run();

  private:
    void TakeMainForm(std::unique_ptr<QWidget> form);

    std::unique_ptr<QApplication> app_;
    std::unique_ptr<TQtTextsOnNeed> qtTexts_;
    std::unique_ptr<QWidget> mainForm_;
};
