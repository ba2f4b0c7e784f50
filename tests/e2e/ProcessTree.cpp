/*
 * Runs a test session's processes and ends them together with whatever they started. The
 * constructor makes this process the one that orphaned descendants fall to, and Start records the
 * session each process leads. StopAll then stops the started processes from last to second, sweeps
 * what is left in the recorded sessions, and ends the first. The sweep rereads /proc on every
 * pass, since a descendant can be signalled and reaped here only after its own parent has ended.
 */
#include "tests/e2e/ProcessTree.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QThread>

#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <map>

namespace {

struct Process {
    pid_t parent;
    pid_t session;
    bool ended;  // a zombie: its parent has yet to reap it
};

// Every process of the machine, from /proc/N/stat: "pid (name) state ppid pgrp session ...",
// where the name may hold blanks and parentheses.
std::map<pid_t, Process> Processes() {
    std::map<pid_t, Process> processes;
    const QStringList numbers = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs);
    for (const QString& number : numbers) {
        bool isNumber = false;
        const pid_t pid = number.toInt(&isNumber);
        QFile stat(QStringLiteral("/proc/%1/stat").arg(number));
        if (!isNumber || !stat.open(QIODevice::ReadOnly)) {
            continue;
        }
        const QByteArray line = stat.readAll();
        // The name may itself hold ") ", so the split begins after the last parenthesis. For "7
        // (a) b) S 1 7 7" the fields are S, 1, 7, 7: state, parent, process group, session.
        const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
        if (fields.size() > 3) {
            processes[pid] = {fields[1].toInt(), fields[3].toInt(), fields[0] == "Z"};
        }
    }
    return processes;
}

// Climbs from parent to parent within one snapshot. It yields false when the chain reaches an id
// the snapshot lacks, such as the parent 0 of process 1.
bool DescendsFromThisProcess(pid_t pid, const std::map<pid_t, Process>& processes) {
    for (auto found = processes.find(pid); found != processes.end();
         found = processes.find(found->second.parent)) {
        if (found->second.parent == ::getpid()) {
            return true;
        }
    }
    return false;
}

}  // namespace

ProcessTree::ProcessTree() {
    ::prctl(PR_SET_CHILD_SUBREAPER, 1);
}

void ProcessTree::Start(QProcess& process, const QString& program, const QStringList& arguments) {
    // setsid runs in the child before the program does, so the session's id equals the process id
    // that is recorded below.
    process.setChildProcessModifier([] { ::setsid(); });
    process.start(program, arguments);
    if (process.waitForStarted()) {
        sessions_.insert(static_cast<pid_t>(process.processId()));
    }
}

void ProcessTree::StopAll(const std::vector<std::unique_ptr<QProcess>>& started) {
    // Index 0 is left out: of three processes, the third and then the second stop here, and the
    // first only after the sweep.
    for (size_t i = started.size(); i > 1; --i) {
        Stop(started[i - 1].get());
    }
    std::vector<qint64> owned;  // what would not end, which its QProcess reaps
    for (const auto& process : started) {
        if (process->state() != QProcess::NotRunning) {
            owned.push_back(process->processId());
        }
    }
    StopLeftovers(owned);
    if (!started.empty()) {
        Stop(started.front().get());
    }
}

void ProcessTree::Stop(QProcess* process) {
    if (process->state() == QProcess::NotRunning) {
        return;
    }
    ::kill(static_cast<pid_t>(process->processId()), SIGTERM);
    if (!process->waitForFinished(10000)) {
        ::kill(static_cast<pid_t>(process->processId()), SIGKILL);
        process->waitForFinished(10000);
    }
}

// A leftover is a descendant of this process in one of the tree's sessions. Each is
// signalled only while it is this process's child and not yet reaped; one whose parent runs
// is waited for until the parent has ended.
void ProcessTree::StopLeftovers(const std::vector<qint64>& owned) {
    std::map<pid_t, QElapsedTimer> terminated;
    QElapsedTimer timer;
    timer.start();
    for (;;) {
        bool left = false;
        const std::map<pid_t, Process> processes = Processes();
        for (const auto& [pid, process] : processes) {
            const bool ours = process.parent == ::getpid();
            // Skipped are other sessions, processes that a QProcess will reap itself (the first
            // one, still running, among them), and zombies that another parent has to reap.
            if (std::find(sessions_.begin(), sessions_.end(), process.session) == sessions_.end() ||
                std::find(owned.begin(), owned.end(), pid) != owned.end() ||
                (process.ended && !ours) || !DescendsFromThisProcess(pid, processes)) {
                continue;
            }
            left = true;
            if (!ours) {
                continue;
            }
            // SIGTERM goes out once per process; SIGKILL follows on passes more than 10 s later.
            const auto found = terminated.find(pid);
            if (found == terminated.end()) {
                ::kill(pid, SIGTERM);
                terminated[pid].start();
            } else if (found->second.hasExpired(10000)) {
                ::kill(pid, SIGKILL);
            }
            // Once reaped, the id may be given to a new process, so its timer goes too. `left`
            // stays true, and another pass looks for children that this end has orphaned.
            if (::waitpid(pid, nullptr, WNOHANG) == pid) {
                terminated.erase(pid);
            }
        }
        if (!left) {
            return;
        }
        if (timer.hasExpired(30000)) {
            std::fprintf(stderr, "processes the test session left are still running\n");
            return;
        }
        QThread::msleep(20);
    }
}
