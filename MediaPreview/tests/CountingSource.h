// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "platform/ByteSource.h"

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

namespace corvane::testing {

// A byte source that remembers every read reaching it: which bytes of a photo a reader touched.
class CountingSource final : public platform::ByteSource {
public:
    explicit CountingSource(std::shared_ptr<platform::ByteSource> inner) : inner_(std::move(inner)) {}
    static std::shared_ptr<CountingSource> of(std::string bytes) {
        return std::make_shared<CountingSource>(platform::ByteSource::fromBytes(std::move(bytes)));
    }

    std::int64_t size() const override { return inner_->size(); }
    std::int64_t readInto(std::int64_t offset, std::int64_t length, void* out) override {
        const std::int64_t n = inner_->readInto(offset, length, out);
        reads.push_back({offset, std::max<std::int64_t>(n, 0)});
        return n;
    }

    // Bytes read inside [begin, end).
    std::int64_t bytesReadIn(std::int64_t begin, std::int64_t end) const {
        std::int64_t total = 0;
        for (const auto& [offset, length] : reads) total += std::max<std::int64_t>(0, std::min(end, offset + length) - std::max(begin, offset));
        return total;
    }

    std::vector<std::pair<std::int64_t, std::int64_t>> reads;  // offset and bytes delivered

private:
    std::shared_ptr<platform::ByteSource> inner_;
};

}  // namespace corvane::testing
