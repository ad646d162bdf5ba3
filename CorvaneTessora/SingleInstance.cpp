// SPDX-License-Identifier: LicenseRef-Proprietary
#include "CorvaneTessora/SingleInstance.h"

#include "platform/AppFolders.h"
#include "platform/Json.h"
#include "platform/Paths.h"

#include <QElapsedTimer>
#include <QLocalServer>
#include <QLocalSocket>
#include <QThread>

#include <nlohmann/json.hpp>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace corvane {

// An empty folder is kept as given; `start` then returns `failed` before touching the file system.
SingleInstance::SingleInstance(std::string folder, QObject* parent) : QObject(parent), folder_(std::move(folder)) {}

SingleInstance::~SingleInstance() {
    // The server is closed before the descriptor is closed, so no new hand-over is accepted once
    // the lock is gone.
    if (server_) server_->close();
    if (lockFd_ >= 0) ::close(lockFd_);  // also drops the lock
}

// Empty when the private temporary folder is not available; that empty folder makes `start` fail.
std::string SingleInstance::defaultFolder() { return platform::AppFolders::privateTemporary().value_or(""); }

std::string SingleInstance::socketPath() const { return platform::Paths::join(folder_, "instance.socket"); }
std::string SingleInstance::lockPath() const { return platform::Paths::join(folder_, "instance.lock"); }

SingleInstance::Role SingleInstance::start(const std::vector<std::string>& paths, int waitMs) {
    if (folder_.empty()) return Role::failed;
    QElapsedTimer clock;
    clock.start();
    while (true) {
        // The descriptor is opened once and kept across retries. `O_CLOEXEC` keeps it out of
        // programs this process starts, so they never hold the lock after it exits.
        if (lockFd_ < 0) lockFd_ = ::open(lockPath().c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
        if (lockFd_ < 0) return Role::failed;
        // The lock is tried without blocking. A taken lock falls through at once to the hand-over
        // below, and each later round tries the lock again.
        if (::flock(lockFd_, LOCK_EX | LOCK_NB) == 0) {
            // A socket file left by a crashed instance would make listening fail: only the lock
            // holder ever removes it.
            QLocalServer::removeServer(QString::fromStdString(socketPath()));
            server_ = new QLocalServer(this);
            // `UserAccessOption` limits the socket to the same user.
            server_->setSocketOptions(QLocalServer::UserAccessOption);
            if (!server_->listen(QString::fromStdString(socketPath()))) return Role::failed;
            connect(server_, &QLocalServer::newConnection, this, &SingleInstance::acceptConnection);
            return Role::primary;
        }

        // The paths are sent as one JSON array of standardized paths, on one line with a closing
        // newline, which is what `readLine` waits for on the other side.
        platform::Json::Value list = platform::Json::Value::array();
        for (const std::string& path : paths) list.push_back(platform::Paths::standardize(path));
        QLocalSocket socket;
        socket.connectToServer(QString::fromStdString(socketPath()));
        if (socket.waitForConnected(500)) {
            const std::string message = platform::Json::compact(list, false) + "\n";
            socket.write(message.data(), qint64(message.size()));
            socket.flush();
            // This waits in pieces until a whole reply line has come. Each wait is at least 100
            // ms, even past the deadline: with `waitMs` 5000 and 4950 elapsed, it still waits 100.
            while (!socket.canReadLine() && socket.waitForReadyRead(std::max(100, waitMs - int(clock.elapsed())))) {
            }
            // Any reply line counts as accepted. Its words are not checked.
            if (socket.canReadLine()) return Role::handedOver;
        }
        // The running instance holds the lock but is not listening yet (it is starting), or it
        // quit in between: try again, taking the lock if it was let go.
        if (clock.elapsed() >= waitMs) return Role::failed;
        // The next round starts after 50 ms.
        QThread::msleep(50);
    }
}

void SingleInstance::acceptConnection() {
    // Every pending connection is taken in one call, since a single signal can stand for several.
    while (QLocalSocket* socket = server_->nextPendingConnection()) {
        // The socket is deleted once the other launch disconnects.
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
            // A line not yet complete waits for more data. More than a million bytes without a
            // newline closes the connection.
            if (!socket->canReadLine()) {
                if (socket->bytesAvailable() > 1'000'000) socket->abort();
                return;
            }
            const QByteArray line = socket->readLine();
            platform::Json::Value list;
            std::vector<std::string> paths;
            // Anything that does not parse as an array leaves `paths` empty. It is still answered
            // and still passed on.
            if (platform::Json::parse(std::string_view(line.constData(), std::size_t(line.size())), list) &&
                list.is_array()) {
                // Only non-empty strings that begin with '/' are kept, so relative or empty
                // entries are dropped.
                for (const auto& item : list)
                    if (item.is_string() && !item.get<std::string>().empty() && item.get<std::string>().front() == '/')
                        paths.push_back(item.get<std::string>());
            }
            // The reply goes out before `onPaths` runs, so the waiting launch gets its answer
            // however long the handler takes.
            socket->write("ok\n");
            socket->flush();
            if (onPaths) onPaths(paths);
        });
    }
}

}  // namespace corvane
