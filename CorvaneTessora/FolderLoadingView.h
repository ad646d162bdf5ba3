// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include <QWidget>

#include <vector>

class QKeyEvent;
class QLabel;

namespace corvane {

// The screen of a folder still being listed and read, before its photos show. It takes the keyboard
// meanwhile, so that the window does not hand it to the sidebar, and keeps the keys typed on it:
// the photographer who starts culling as the window appears has every key reach the photos once
// they show (`handOver`). Main thread only.
class FolderLoadingView final : public QWidget {
    Q_OBJECT
public:
    explicit FolderLoadingView(QWidget* parent = nullptr);

    QLabel* text() const { return text_; }
    // Sends the kept keys, in the order they were typed, to the view that now shows the photos,
    // and forgets them.
    void handOver(QWidget* photos);
    // Forgets the kept keys (the folder did not show: missing, or no tab any more).
    void forget() { keys_.clear(); }
    std::size_t keptKeys() const { return keys_.size(); }

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    struct Key {
        int key;
        Qt::KeyboardModifiers modifiers;
        QString text;
        quint32 nativeScanCode, nativeVirtualKey, nativeModifiers;
    };
    QLabel* text_;
    std::vector<Key> keys_;
};

}  // namespace corvane
