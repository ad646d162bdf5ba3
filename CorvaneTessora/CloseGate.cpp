// SPDX-License-Identifier: LicenseRef-Proprietary
#include "CorvaneTessora/CloseGate.h"

#include "CorvaneTessora/TessoraSession.h"
#include "platform/Dispatcher.h"

#include <algorithm>
#include <vector>

namespace corvane {

CloseGate::CloseGate(platform::Dispatcher& main, TessoraSession& session) : main_(main), session_(session) {}

void CloseGate::runGate(Gate gate) {
    gates_.push_back(std::move(gate));
    if (gateRunning_) return;
    gateRunning_ = true;
    // From the event loop: a close or a quit asked from inside a window's event never opens its
    // question there.
    std::weak_ptr<int> alive = alive_;
    main_.post([this, alive] {
        if (alive.lock()) nextGate();
    });
}

void CloseGate::nextGate() {
    if (gates_.empty()) {
        gateRunning_ = false;
        return;
    }
    Gate gate = std::move(gates_.front());
    gates_.pop_front();
    std::weak_ptr<int> alive = alive_;
    gate([this, alive] {
        if (!alive.lock()) return;
        main_.post([this, alive] {
            if (alive.lock()) nextGate();
        });
    });
}

void CloseGate::closeTab(const FolderTab& tab, std::function<void()> proceed) {
    // A quit under way asks about every tab itself and then ends the run; a tab already on its way
    // out (a second click on its close button during the sidecar flush) is asked about once.
    if (terminating_ || closing_.contains(tab.id)) return;
    if (!rejects.mayNeedQuestion(tab)) {
        proceed();
        return;
    }
    const std::uint64_t task = ++closeTasks_;
    closing_[tab.id] = task;
    std::weak_ptr<int> alive = alive_;
    runGate([this, alive, tab, task, proceed = std::move(proceed)](std::function<void()> finished) {
        // The step still wanted: its own task, for a tab still open.
        auto wanted = [this, tab, task] {
            const auto found = closing_.find(tab.id);
            const auto& tabs = session_.tabs();
            return found != closing_.end() && found->second == task &&
                   std::any_of(tabs.begin(), tabs.end(), [&](const FolderTab& open) { return open.id == tab.id; });
        };
        auto close = [this, tab, proceed, finished] {
            closing_.erase(tab.id);
            proceed();
            finished();
        };
        // Once the run ends with nobody to answer, the close is dropped and the tab stays open, to
        // be restored at the next start with its rejects still owed the question.
        auto drop = [this, tab, finished] {
            closing_.erase(tab.id);
            finished();
        };
        rejects.needsQuestion(tab, [this, alive, tab, wanted, close, drop](bool needed) {
            if (!alive.lock()) return;
            if (!wanted() || unattended_) {
                drop();
                return;
            }
            if (!needed) {
                close();
                return;
            }
            rejects.offer(tab, [this, alive, close, drop] {
                if (!alive.lock()) return;
                if (unattended_) drop();
                else close();
            });
        });
    });
}

bool CloseGate::shouldTerminate(std::function<void()> terminate) {
    if (terminating_) return false;
    const std::vector<FolderTab>& tabs = session_.tabs();
    const bool mayOwe = std::any_of(tabs.begin(), tabs.end(), [this](const FolderTab& tab) { return rejects.mayNeedQuestion(tab); });
    if (!mayOwe && closing_.empty() && !gateRunning_ && sidecars.pending() <= 0 && !sidecars.sending() &&
        rejects.running() <= 0) {
        terminating_ = true;
        finish(terminate);
        return true;
    }
    terminating_ = true;
    // After the closes under way: the tabs still open, each looked at and asked about in tab-bar
    // order, then the moves, then the sidecars.
    std::weak_ptr<int> alive = alive_;
    runGate([this, alive, terminate = std::move(terminate)](std::function<void()> finished) {
        auto steps = std::make_shared<std::function<void(std::size_t)>>();
        *steps = [this, alive, owing = session_.tabs(), steps, terminate, finished](std::size_t next) {
            if (!alive.lock()) return;
            if (unattended_) {
                // The quit without asking took over (a signal came): it ends the run itself.
                main_.post([steps] { *steps = nullptr; });
                return;
            }
            if (next < owing.size()) {
                const FolderTab& tab = owing[next];
                if (!rejects.mayNeedQuestion(tab)) {
                    (*steps)(next + 1);
                    return;
                }
                rejects.needsQuestion(tab, [this, alive, tab, steps, next](bool needed) {
                    if (!alive.lock()) return;
                    if (!needed || unattended_) {
                        (*steps)(next + 1);
                        return;
                    }
                    rejects.offer(tab, [steps, next] { (*steps)(next + 1); });
                });
                return;
            }
            rejects.waitUntilIdle([this, alive, steps, terminate, finished] {
                if (!alive.lock()) return;
                sidecars.flush([this, steps, terminate, finished] {
                    finish(terminate);
                    finished();
                    // The chain holds itself while it runs; it is let go once it has returned.
                    main_.post([steps] { *steps = nullptr; });
                });
            });
        };
        (*steps)(0);
    });
    return false;
}

void CloseGate::quitWithoutAsking(std::function<void()> terminate) {
    if (terminated_) return;
    if (unattended_) {
        // Asked again while it waits (a second signal): whatever is still owed, the run ends now.
        finish(terminate);
        return;
    }
    unattended_ = true;
    terminating_ = true;
    rejects.stopAsking();
    std::weak_ptr<int> alive = alive_;
    rejects.waitUntilIdle([this, alive, terminate] {
        if (!alive.lock()) return;
        sidecars.flush([this, alive, terminate] {
            if (alive.lock()) finish(terminate);
        });
    });
}

void CloseGate::finish(const std::function<void()>& terminate) {
    if (terminated_) return;
    terminated_ = true;
    terminate();
}

}  // namespace corvane
