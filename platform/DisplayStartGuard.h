#pragma once
// Opening the application object when Qt has a display plugin but its display does not
// answer: Qt then ends the program through its fatal path, with several lines that advise
// reinstalling and a core dump. Here that ending becomes one line that names the display,
// and exit status 1, at no cost to a start-up that succeeds.

#include <memory>

#include <QApplication>

std::unique_ptr<QApplication> OpenApplication(int& argc, char** argv);
