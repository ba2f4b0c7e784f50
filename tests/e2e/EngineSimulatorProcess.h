#pragma once
// The engine simulator as a separate process on the program's engine port.

#include <QByteArray>
#include <QProcess>

// Waits until the simulator says on standard error that it listens; what it said goes to
// `said`. False when it has not within 10 s.
bool WaitForEngineListening(QProcess& engine, QByteArray* said);
