#pragma once
// How a test session (an X display, a Wayland compositor) starts programs as its user, for
// services that run beside the program under test.

#include <functional>

#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

struct SessionCommands {
    // Starts a lasting program, stopped by its process id when the session ends.
    std::function<QProcess*(const QStringList& command, const QProcessEnvironment& environment)>
        start;
    // Runs a short program to its end; its standard output.
    std::function<QString(const QStringList& command, const QProcessEnvironment& environment)> run;
};
