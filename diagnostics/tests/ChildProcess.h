// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include <string>
#include <vector>

namespace corvane::testing {

// A finished child process: how it ended and what it printed.
struct ChildResult {
    bool exited = false;
    int exitCode = -1;
    int signal = 0;  // the signal that ended it, 0 when it exited
    std::string output;
};

// Runs a program with an argument list (no shell) and waits for it.
ChildResult runChild(const std::string& program, const std::vector<std::string>& arguments);

// A process that stays alive until the object is destroyed.
class LiveProcess {
public:
    // A copy of this test process, paused (it runs the same program file).
    static LiveProcess forkOfThisProgram();
    // Another program.
    static LiveProcess spawn(const std::string& program, const std::vector<std::string>& arguments);
    ~LiveProcess();
    LiveProcess(LiveProcess&& other) noexcept : id_(other.id_) { other.id_ = -1; }
    LiveProcess(const LiveProcess&) = delete;
    LiveProcess& operator=(const LiveProcess&) = delete;
    int id() const { return id_; }

private:
    explicit LiveProcess(int id) : id_(id) {}
    int id_;
};

// The ID of a process that existed and has been reaped.
int goneProcessID();

}  // namespace corvane::testing
