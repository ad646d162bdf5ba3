// SPDX-License-Identifier: LicenseRef-Proprietary
#include "ChildProcess.h"

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <stdexcept>

// Needed so that both spawn calls pass this process's environment on to the child.
extern char** environ;

namespace corvane::testing {
namespace {

// The pointers point into the caller's strings and are valid only while program and arguments
// live. The list ends in nullptr, as the exec family requires.
std::vector<char*> argv(const std::string& program, const std::vector<std::string>& arguments) {
    std::vector<char*> list{const_cast<char*>(program.c_str())};
    for (const auto& argument : arguments) list.push_back(const_cast<char*>(argument.c_str()));
    list.push_back(nullptr);
    return list;
}

}  // namespace

// The child's standard output is the pipe's write end, and its copy of the read end is closed. The
// parent closes its write end right after spawning, so read reports end of file once the child
// exits. posix_spawn does not search PATH here, so program must be a path.
ChildResult runChild(const std::string& program, const std::vector<std::string>& arguments) {
    int pipeEnds[2];
    if (::pipe(pipeEnds) != 0) throw std::runtime_error("pipe");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
    auto list = argv(program, arguments);
    pid_t child = 0;
    const int error = ::posix_spawn(&child, program.c_str(), &actions, nullptr, list.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(pipeEnds[1]);
    if (error != 0) {
        ::close(pipeEnds[0]);
        throw std::runtime_error("cannot start " + program);
    }
    ChildResult result;
    char buffer[4096];
    // Reads until end of file or an error, retrying after EINTR.
    for (;;) {
        const ssize_t n = ::read(pipeEnds[0], buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        result.output.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(pipeEnds[0]);
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    result.exited = WIFEXITED(status);
    // When the child ended by a signal, exitCode is -1 and signal holds that signal; a normal exit
    // leaves signal at 0.
    result.exitCode = result.exited ? WEXITSTATUS(status) : -1;
    result.signal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
    return result;
}

LiveProcess LiveProcess::forkOfThisProgram() {
    const pid_t child = ::fork();
    if (child == 0) {
        // The forked copy sleeps forever until the destructor sends SIGKILL.
        for (;;) ::pause();
    }
    if (child < 0) throw std::runtime_error("fork");
    return LiveProcess(child);
}

LiveProcess LiveProcess::spawn(const std::string& program, const std::vector<std::string>& arguments) {
    auto list = argv(program, arguments);
    pid_t child = 0;
    // posix_spawnp searches PATH, so a bare program name such as "sleep" works.
    if (::posix_spawnp(&child, program.c_str(), nullptr, nullptr, list.data(), environ) != 0)
        throw std::runtime_error("cannot start " + program);
    return LiveProcess(child);
}

LiveProcess::~LiveProcess() {
    // A moved-from object has id -1 and neither kills nor waits.
    if (id_ <= 0) return;
    ::kill(id_, SIGKILL);
    int status = 0;
    while (::waitpid(id_, &status, 0) < 0 && errno == EINTR) {
    }
}

// The child is reaped before returning, so the returned ID no longer names a live process.
int goneProcessID() {
    const pid_t child = ::fork();
    if (child == 0) ::_exit(0);
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    return child;
}

}  // namespace corvane::testing
