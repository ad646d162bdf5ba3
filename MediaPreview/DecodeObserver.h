// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include <functional>
#include <string>

// The process-wide hook around every decode: `before` is called with the photo's path when a
// decode begins and `after` with the same path when it ends, on success and on failure alike, on
// the decoding thread. The application connects it to the crash context, so that a crash report
// names the photo being decoded. Callbacks run without any lock held and may be called from many
// threads at once; installing or removing from inside a callback is allowed.
namespace corvane::DecodeObserver {

using Callback = std::function<void(const std::string& url)>;

// Replaces the installed pair (either may be empty), releasing the previous one.
void install(Callback before, Callback after);
void remove();

// Called by the decoder.
void decodeBegins(const std::string& url);
void decodeEnds(const std::string& url);

}  // namespace corvane::DecodeObserver
