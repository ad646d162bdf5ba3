// SPDX-License-Identifier: LicenseRef-Proprietary
#include "diagnostics/CrashWatch.h"

#include "diagnostics/CrashContext.h"
#include "platform/AtomicFile.h"
#include "platform/Files.h"
#include "platform/Paths.h"
#include "platform/ProcessInfo.h"
#include "platform/SignalStack.h"

#include <cxxabi.h>
#include <execinfo.h>
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <charconv>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <memory>
#include <typeinfo>

namespace corvane {
namespace {

constexpr int backtraceDepth = 128;

// Everything a handler touches exists before any handler can run: the descriptor and the frame
// buffer. The stacks the handlers run on (so that a stack overflow can still be reported) are each
// thread's own alternate signal stack (`platform::SignalStack`).
std::atomic<int> crashDescriptor{-1};
void* frames[backtraceDepth];
// The thread writing the crash report (0: none). Two threads crashing at once would share the
// frame buffer and interleave their blocks: the second waits for the first to end the process.
std::atomic<pid_t> reportingThread{0};

// Two seconds of slack for the kernel's start times, which are known to about a second.
constexpr double startTimeSlack = 2.0;

void writeAll(int fd, const char* bytes, std::size_t size) noexcept {
    while (size > 0) {
        const ssize_t n = ::write(fd, bytes, size);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return;
        bytes += n;
        size -= static_cast<std::size_t>(n);
    }
}

template <std::size_t N>
void writeLiteral(int fd, const char (&text)[N]) noexcept {
    writeAll(fd, text, N - 1);
}

void writeSignalLine(int fd, int signal) noexcept {
    switch (signal) {
    case SIGILL: writeLiteral(fd, "\nSignal: SIGILL\n"); break;
    case SIGTRAP: writeLiteral(fd, "\nSignal: SIGTRAP\n"); break;
    case SIGABRT: writeLiteral(fd, "\nSignal: SIGABRT\n"); break;
    case SIGFPE: writeLiteral(fd, "\nSignal: SIGFPE\n"); break;
    case SIGBUS: writeLiteral(fd, "\nSignal: SIGBUS\n"); break;
    case SIGSEGV: writeLiteral(fd, "\nSignal: SIGSEGV\n"); break;
    default: writeLiteral(fd, "\nSignal: other\n"); break;
    }
}

std::string currentExceptionName() {
    const std::type_info* type = abi::__cxa_current_exception_type();
    if (!type) return "unknown";
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(type->name(), nullptr, nullptr, &status),
                                                     std::free);
    return status == 0 && demangled ? demangled.get() : type->name();
}

[[noreturn]] void terminateHandler() {
    CrashWatch::exceptionHandler();
    // What the runtime would have done without a handler; the SIGABRT handler adds its own block.
    std::abort();
}

// Whether "Running" names a live instance of this application rather than a stale ID. After a
// restart of the machine the same number may belong to an unrelated process, or even to this very
// process; only a process that runs this program and already existed when the file was written
// can have written it.
bool namesLiveInstance(std::int32_t id, std::int32_t self, std::optional<double> writtenAt) {
    if (id != self && !platform::ProcessInfo::exists(id)) return false;
    if (id != self) {
        const auto ours = platform::ProcessInfo::executable(self);
        // Without /proc nothing more can be told: trust the probe.
        if (ours && platform::ProcessInfo::executable(id) != ours) return false;
    }
    const auto started = platform::ProcessInfo::startTime(id);
    if (started && writtenAt && *started > *writtenAt + startTimeSlack) return false;
    return true;
}

}  // namespace

std::string CrashWatch::runningFile() const { return platform::Paths::join(directory, runningName); }
std::string CrashWatch::crashFile() const { return platform::Paths::join(directory, crashName); }

std::optional<std::int32_t> CrashWatch::runningProcessID() const {
    const std::string path = runningFile();
    if (!platform::Files::exists(path)) return std::nullopt;
    const auto text = platform::Files::readAll(path);
    if (!text) return -1;
    // An optional sign, then decimal digits only: no white space, no line feed, no overflow.
    std::string_view digits = *text;
    const bool negative = !digits.empty() && digits.front() == '-';
    if (!digits.empty() && (digits.front() == '-' || digits.front() == '+')) digits.remove_prefix(1);
    if (digits.empty() || digits.find_first_not_of("0123456789") != std::string_view::npos) return -1;
    std::uint64_t magnitude = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), magnitude);
    if (error != std::errc() || end != digits.data() + digits.size()) return -1;
    const std::int64_t value = negative ? -static_cast<std::int64_t>(std::min<std::uint64_t>(magnitude, 1ull << 32))
                                        : static_cast<std::int64_t>(std::min<std::uint64_t>(magnitude, 1ull << 32));
    if (value < INT32_MIN || value > INT32_MAX) return -1;
    return static_cast<std::int32_t>(value);
}

std::optional<std::string> CrashWatch::begin(std::string_view header) const {
    (void)platform::Files::createDirectories(directory);  // the writes below fail in its place
    const auto previous = runningProcessID();
    std::optional<std::string> crash;
    if (previous) {
        std::optional<double> writtenAt;
        if (const auto attributes = platform::Files::attributesFollowingLinks(runningFile()))
            writtenAt = attributes->modified;
        if (*previous <= 0 || !namesLiveInstance(*previous, processID, writtenAt))
            crash = platform::Files::readAll(crashFile()).value_or(std::string());
    }
    // Without a writable beta folder the next launch cannot tell a crash; the run goes on.
    (void)platform::AtomicFile::write(runningFile(), std::to_string(processID));
    (void)platform::AtomicFile::write(crashFile(), std::string(header) + "\n");
    return crash;
}

void CrashWatch::end() const {
    if (runningProcessID() == processID) (void)platform::Files::remove(runningFile());
}

bool CrashWatch::installHandlers() const {
    const int fd = ::open(crashFile().c_str(), O_WRONLY | O_APPEND | O_CLOEXEC);
    if (fd < 0) return false;
    const int earlier = crashDescriptor.exchange(fd);
    if (earlier >= 0) ::close(earlier);

    // The first backtrace loads the unwinder, which allocates: do it now, never inside a handler.
    [[maybe_unused]] const int warmUp = ::backtrace(frames, backtraceDepth);

    platform::SignalStack::installOnThisThread();

    struct sigaction action{};
    action.sa_handler = &CrashWatch::signalHandler;
    action.sa_flags = SA_ONSTACK;
    sigemptyset(&action.sa_mask);
    for (const int signal : {SIGABRT, SIGBUS, SIGFPE, SIGILL, SIGSEGV, SIGTRAP}) ::sigaction(signal, &action, nullptr);
    std::set_terminate(&terminateHandler);
    return true;
}

void CrashWatch::signalHandler(int signal) {
    const pid_t self = ::gettid();
    pid_t none = 0;
    if (!reportingThread.compare_exchange_strong(none, self) && none != self) {
        // Another thread is reporting its crash and will end the process; a second report would
        // only garble the first.
        for (;;) ::pause();
    }
    const int fd = crashDescriptor.load();
    if (fd >= 0) {
        writeSignalLine(fd, signal);
        CrashContext::writeTo(fd);
        const int count = ::backtrace(frames, backtraceDepth);
        ::backtrace_symbols_fd(frames, count, fd);
    }
    ::signal(signal, SIG_DFL);
    ::raise(signal);
}

void CrashWatch::exceptionHandler() {
    const int fd = crashDescriptor.load();
    if (fd < 0 || !std::current_exception()) return;
    std::string reason;
    try {
        std::rethrow_exception(std::current_exception());
    } catch (const std::exception& exception) {
        reason = exception.what();
    } catch (...) {
    }
    std::string text = "\nException: " + currentExceptionName() + ": " + reason + "\n";
    // The text stops at a NUL, as a C string would.
    writeAll(fd, text.c_str(), std::strlen(text.c_str()));
    const int count = ::backtrace(frames, backtraceDepth);
    ::backtrace_symbols_fd(frames, count, fd);
    CrashContext::writeTo(fd);
}

}  // namespace corvane
