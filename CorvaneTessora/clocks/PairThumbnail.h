// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include <QImage>
#include <QWidget>

#include <memory>
#include <string>

class QLabel;

namespace corvane {

// One photo of an evidence pair: its small preview (a grey placeholder until it is decoded, and
// when it cannot be) with the file name below. Decodes at 440 pixels from the embedded preview on
// a background thread; the picture reaches the view on the main thread, if it is still there.
class PairThumbnail final : public QWidget {
    Q_OBJECT
public:
    explicit PairThumbnail(std::string url, QWidget* parent = nullptr);
    ~PairThumbnail() override;

    const std::string& url() const { return url_; }

    static constexpr int decodeSide = 440;

private:
    void show(const QImage& image);

    std::string url_;
    QLabel* picture_ = nullptr;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace corvane
