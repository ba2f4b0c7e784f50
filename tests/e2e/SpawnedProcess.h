#pragma once
// A child process started with posix_spawn, its standard output and error read through pipes,
// stopped by its process id. QProcess starts children with clone(CLONE_VM | CLONE_VFORK),
// which ThreadSanitizer cannot follow (gcc's loses the parent's locks, clang's aborts); a
// plain spawn it can, so the tests run under it use this.

#include <sys/types.h>

#include <QByteArray>
#include <QString>
#include <QStringList>

class SpawnedProcess {
  public:
    enum class Output { Piped, Discarded };

    SpawnedProcess() = default;
    SpawnedProcess(const SpawnedProcess&) = delete;
    SpawnedProcess& operator=(const SpawnedProcess&) = delete;
    ~SpawnedProcess() { Stop(); }

    // Starts `program` with `arguments` in this process's environment; its standard output is
    // piped or thrown away, its standard error piped. False when it could not be started.
    bool Start(const QString& program, const QStringList& arguments, Output output = Output::Piped);

    // What the child wrote since the last call; never waits.
    QByteArray ReadOutput();
    QByteArray ReadErrors();

    // Ends the child by its process id (SIGTERM; SIGKILL when it has not ended within 10 s)
    // and reaps it. Does nothing when it is not running.
    void Stop();

  private:
    void Close();

    pid_t pid_ = -1;
    int output_ = -1;
    int errors_ = -1;
};
