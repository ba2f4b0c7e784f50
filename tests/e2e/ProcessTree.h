#pragma once
// The processes a test session starts, each in a session (setsid) of its own, and whatever
// they start in turn: a descendant keeps its session even where it makes a process group of
// its own (ibus-daemon does, for the engines it starts). This process reaps its orphaned
// descendants (it is their child subreaper), so each of them becomes its child once its
// parent has ended, and is stopped by its id while that id cannot have been reused: the id
// of a child not yet reaped is never given to another process.

#include <sys/types.h>

#include <memory>
#include <set>
#include <vector>

#include <QProcess>
#include <QString>
#include <QStringList>

class ProcessTree {
  public:
    ProcessTree();
    ProcessTree(const ProcessTree&) = delete;
    ProcessTree& operator=(const ProcessTree&) = delete;

    // Starts `process` in a session of its own, as one of the tree's.
    void Start(QProcess& process, const QString& program, const QStringList& arguments);

    // Stops `started`, the processes started here, the first one last; before it, whatever
    // they left running.
    void StopAll(const std::vector<std::unique_ptr<QProcess>>& started);

    // Stops `process` by its id: SIGTERM, SIGKILL when it has not ended within 10 s.
    static void Stop(QProcess* process);

  private:
    void StopLeftovers(const std::vector<qint64>& owned);

    std::set<pid_t> sessions_;  // the ids of the sessions of the processes started here
};
