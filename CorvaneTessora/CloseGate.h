// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>

namespace corvane {

class TessoraSession;
struct FolderTab;
namespace platform {
class Dispatcher;
}

// What stands in front of closing a tab and of ending the run: the rejects question of each tab
// that may owe it, the moves it starts, and the last sidecar writes. The rejects steps of closes and
// of the quit run one after the other, so that two questions never stand on each other. Main thread
// only; the delegate points its two steps at the rejects model and the sidecar sync (tests may put
// their own in their place).
class CloseGate {
public:
    // The rejects step.
    struct Rejects {
        // At once and without touching a file: false when closing the tab surely owes no question.
        std::function<bool(const FolderTab& tab)> mayNeedQuestion = [](const FolderTab&) { return true; };
        // Whether closing the tab owes the question; the files are looked at in the background and
        // `done` runs later on the main thread.
        std::function<void(const FolderTab& tab, std::function<void(bool needed)> done)> needsQuestion =
            [](const FolderTab&, std::function<void(bool)> done) { done(false); };
        std::function<void(const FolderTab& tab, std::function<void()> done)> offer =
            [](const FolderTab&, std::function<void()> done) { done(); };
        std::function<int()> running = [] { return 0; };
        std::function<void(std::function<void()> done)> waitUntilIdle = [](std::function<void()> done) { done(); };
        // No question from now on; one open now is closed unanswered by its window.
        std::function<void()> stopAsking = [] {};
    };
    // The sidecar writes still owed; the null form owes none.
    struct Sidecars {
        std::function<int()> pending = [] { return 0; };
        std::function<bool()> sending = [] { return false; };
        std::function<void(std::function<void()> done)> flush = [](std::function<void()> done) { done(); };
    };

    // `session` gives the open tabs, in tab-bar order; both outlive the gate.
    CloseGate(platform::Dispatcher& main, TessoraSession& session);

    Rejects rejects;
    Sidecars sidecars;

    // A tab about to close: `proceed` closes it, at once when it surely owes no question, else after
    // its rejects step has had its turn. A tab already on its way out, or any tab once a quit is
    // under way, is not asked about again.
    void closeTab(const FolderTab& tab, std::function<void()> proceed);
    // Tabs whose rejects step is under way or waiting for its turn.
    std::size_t closingTabs() const { return closing_.size(); }

    // The quit path of a person (the Quit command, closing the main window): at once when nothing
    // is owed, else after the closes under way, the rejects questions of the open tabs in tab-bar
    // order, the moves and the last sidecar writes; `terminate` ends the run. Once delayed, a quit
    // is never cancelled, and asking again meanwhile changes nothing. True when it terminated at once.
    bool shouldTerminate(std::function<void()> terminate);
    // The quit path when nobody may be there to answer (a termination signal: a logout, a shutdown,
    // a service stop, Ctrl+C in a terminal): asks nothing and sets nothing aside, so rejected photos
    // stay where they are as "Leave Them" leaves them and the question comes again next time; a
    // question open now counts as unanswered, and closes under way are dropped (their tabs stay
    // open). It waits only for the moves already queued and the last sidecar writes, then
    // `terminate` ends the run, also when a quit of a person was under way. Called again while it
    // waits, it ends the run at once.
    void quitWithoutAsking(std::function<void()> terminate);
    bool isTerminating() const { return terminating_; }

private:
    using Gate = std::function<void(std::function<void()> finished)>;
    void runGate(Gate gate);
    void nextGate();
    void finish(const std::function<void()>& terminate);

    platform::Dispatcher& main_;
    TessoraSession& session_;
    std::deque<Gate> gates_;  // the rejects steps waiting for their turn, in request order
    bool gateRunning_ = false;
    std::map<std::string, std::uint64_t> closing_;  // tab id -> the task of its close step
    std::uint64_t closeTasks_ = 0;
    bool terminating_ = false;
    bool unattended_ = false;  // quitting without asking
    bool terminated_ = false;  // `terminate` was called: a later wait coming to its end does nothing
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);  // cut when the gate goes
};

}  // namespace corvane
