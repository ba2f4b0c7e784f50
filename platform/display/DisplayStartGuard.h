#pragma once
// Opening the application object when Qt cannot open a window: Qt then ends the program
// through its fatal path, with lines that advise reinstalling and a core dump. Here that ending
// becomes one line that says what failed (a display that does not answer, no plugin installed
// for the platforms Qt tried, or a plugin that could not be loaded or initialised, followed by
// Qt's own lines on it), and exit status 1, at no cost to a start-up that succeeds: Qt's
// plugin folders are looked at again only after it has failed.

#include <memory>

#include <QApplication>
#include <QString>

// `title` begins the line said when no window opens.
std::unique_ptr<QApplication> OpenApplication(int& argc, char** argv, const QString& title);
