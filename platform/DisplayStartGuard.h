#pragma once
// Opening the application object when Qt has a display plugin but cannot open a window with
// it: Qt then ends the program through its fatal path, with lines that advise reinstalling
// and a core dump. Here that ending becomes one line that says what failed (a display that
// does not answer, or a plugin that could not be loaded or initialised, followed by Qt's own
// lines on it), and exit status 1, at no cost to a start-up that succeeds.

#include <memory>

#include <QApplication>

std::unique_ptr<QApplication> OpenApplication(int& argc, char** argv);
