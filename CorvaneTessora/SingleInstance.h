// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include <QObject>

#include <functional>
#include <string>
#include <vector>

class QLocalServer;

namespace corvane {

// One running instance per user. The first launch takes an exclusive lock on a file in the user's
// private runtime folder and listens on a local socket beside it; a later launch finds the lock
// taken, hands its paths to the first over the socket and exits. The lock is an `flock` on an open
// descriptor, so the system drops it with the process: a crashed instance never blocks the next.
class SingleInstance final : public QObject {
    Q_OBJECT
public:
    enum class Role { primary, handedOver, failed };

    // `folder`: where the lock file and the socket live (the private runtime folder by default).
    explicit SingleInstance(std::string folder = defaultFolder(), QObject* parent = nullptr);
    ~SingleInstance() override;

    // Becomes the primary instance, or hands `paths` (made absolute against the working folder) to
    // the running one. `failed` when neither works (no folder, or a running instance that never
    // answers within `waitMs`).
    Role start(const std::vector<std::string>& paths, int waitMs = 5000);

    // Paths handed over by later launches, on the main thread; an empty list asks only to come forward.
    std::function<void(const std::vector<std::string>& paths)> onPaths;

    std::string socketPath() const;
    std::string lockPath() const;
    static std::string defaultFolder();

private:
    void acceptConnection();

    std::string folder_;
    int lockFd_ = -1;
    QLocalServer* server_ = nullptr;
};

}  // namespace corvane
