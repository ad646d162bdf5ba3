// SPDX-License-Identifier: LicenseRef-Proprietary
#include "CorvaneTessora/FolderLoadingView.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>

namespace corvane {

FolderLoadingView::FolderLoadingView(QWidget* parent) : QWidget(parent), text_(new QLabel(this)) {
    setObjectName("folder");
    setFocusPolicy(Qt::StrongFocus);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    text_->setAlignment(Qt::AlignCenter);
    column->addWidget(text_);
}

void FolderLoadingView::keyPressEvent(QKeyEvent* event) {
    // A held key repeats on the photos by itself; its repeats typed before they show are not kept.
    // Menu shortcuts never come here: the window's actions take them first.
    if (event->isAutoRepeat()) {
        event->accept();
        return;
    }
    keys_.push_back({event->key(), event->modifiers(), event->text(), event->nativeScanCode(),
                     event->nativeVirtualKey(), event->nativeModifiers()});
    event->accept();
}

void FolderLoadingView::handOver(QWidget* photos) {
    std::vector<Key> keys = std::move(keys_);
    keys_.clear();
    QPointer<QWidget> target(photos);
    for (const Key& key : keys) {
        if (!target) return;
        QKeyEvent press(QEvent::KeyPress, key.key, key.modifiers, key.nativeScanCode, key.nativeVirtualKey,
                        key.nativeModifiers, key.text);
        QCoreApplication::sendEvent(target, &press);
        if (!target) return;
        QKeyEvent release(QEvent::KeyRelease, key.key, key.modifiers, key.nativeScanCode, key.nativeVirtualKey,
                          key.nativeModifiers, key.text);
        QCoreApplication::sendEvent(target, &release);
    }
}

}  // namespace corvane
