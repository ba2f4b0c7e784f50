/*
 * Runs one child at a time with posix_spawn and hands out what it has written without waiting for
 * more. Start ends the previous child, gives the new one the write ends of fresh pipes and keeps
 * the non-blocking read ends, which ReadOutput and ReadErrors drain. Stop signals and reaps the
 * child, then closes the read ends, so output not read by then is lost. A pid_ of -1 means that no
 * child is held.
 */
#include "tests/e2e/SpawnedProcess.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace {

// Everything the pipe holds now; the read end does not block.
QByteArray Drain(int descriptor) {
    QByteArray bytes;
    if (descriptor < 0) {
        return bytes;
    }
    char buffer[4096];
    for (;;) {
        const ssize_t got = ::read(descriptor, buffer, sizeof buffer);
        if (got > 0) {
            bytes.append(buffer, got);
        } else if (got < 0 && errno == EINTR) {
            continue;
        } else {
            return bytes;  // nothing more now, or the child closed its end
        }
    }
}

// True once the child has ended and been reaped, waiting at most `timeout` for it.
bool Reaped(pid_t pid, std::chrono::milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        const pid_t ended = ::waitpid(pid, nullptr, WNOHANG);
        // waitpid gives 0 while the child still runs, which leads to another look 10 ms later. An
        // error other than EINTR counts as ended, since there is no such child left to wait for.
        if (ended == pid || (ended < 0 && errno != EINTR)) {
            return true;
        }
        if (std::chrono::steady_clock::now() > deadline) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

}  // namespace

bool SpawnedProcess::Start(const QString& program, const QStringList& arguments, Output output) {
    Stop();
    int outputPipe[2] = {-1, -1};
    int errorPipe[2] = {-1, -1};
    // When the first pipe2 fails the second is not tried and its entries stay -1, so the loop
    // closes just what was opened. O_CLOEXEC keeps the original descriptors out of the child; the
    // copies dup2 makes as 1 and 2 survive the exec.
    if (::pipe2(outputPipe, O_CLOEXEC) != 0 || ::pipe2(errorPipe, O_CLOEXEC) != 0) {
        for (const int descriptor : {outputPipe[0], outputPipe[1], errorPipe[0], errorPipe[1]}) {
            if (descriptor >= 0) {
                ::close(descriptor);
            }
        }
        return false;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (output == Output::Piped) {
        posix_spawn_file_actions_adddup2(&actions, outputPipe[1], STDOUT_FILENO);
    } else {
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    }
    posix_spawn_file_actions_adddup2(&actions, errorPipe[1], STDERR_FILENO);

    const std::string path = program.toStdString();
    std::vector<std::string> words{path};
    words.reserve(arguments.size() + 1);
    for (const QString& argument : arguments) {
        words.push_back(argument.toStdString());
    }
    // argv points into the strings of `words`, so it is filled only once that vector has stopped
    // growing.
    std::vector<char*> argv;
    argv.reserve(words.size() + 1);
    for (std::string& word : words) {
        argv.push_back(word.data());
    }
    argv.push_back(nullptr);
    // The path is used as given, without a search of PATH. Afterwards the parent drops its write
    // ends, or its reads would never see the end of the output.
    const int failed = posix_spawn(&pid_, path.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(outputPipe[1]);
    ::close(errorPipe[1]);
    output_ = outputPipe[0];
    errors_ = errorPipe[0];
    ::fcntl(output_, F_SETFL, O_NONBLOCK);
    ::fcntl(errors_, F_SETFL, O_NONBLOCK);
    if (failed != 0) {
        pid_ = -1;
        Close();
        return false;
    }
    return true;
}

QByteArray SpawnedProcess::ReadOutput() {
    return Drain(output_);
}

QByteArray SpawnedProcess::ReadErrors() {
    return Drain(errors_);
}

void SpawnedProcess::Stop() {
    if (pid_ > 0) {
        ::kill(pid_, SIGTERM);
        if (!Reaped(pid_, std::chrono::seconds(10))) {
            ::kill(pid_, SIGKILL);
            Reaped(pid_, std::chrono::seconds(10));
        }
        // Forgotten once dealt with, so a later Stop, such as the destructor's, cannot signal
        // another process that has been given the same id.
        pid_ = -1;
    }
    Close();
}

void SpawnedProcess::Close() {
    for (int* descriptor : {&output_, &errors_}) {
        if (*descriptor >= 0) {
            ::close(*descriptor);
            *descriptor = -1;
        }
    }
}
