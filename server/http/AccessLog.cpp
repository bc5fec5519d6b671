#include "http/AccessLog.h"

#include <unistd.h>

#include <cerrno>
#include <chrono>

namespace tervalis::server {

namespace {

// While lines keep coming the writer gathers them this long between writes, without being woken
// for each one; after a quiet spell the next line wakes it at once.
constexpr auto kGather = std::chrono::milliseconds(20);

void writeAll(int fd, const std::string& bytes)
{
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return; // nowhere to write to: the lines are lost, as with a closed stderr before
        done += static_cast<std::size_t>(n);
    }
}

} // namespace

AccessLog::AccessLog(int fd) : FFd(fd), FThread([this] { run(); }) {}

AccessLog::~AccessLog()
{
    {
        std::lock_guard lock(FMutex);
        FStop = true;
    }
    FWake.notify_one();
    FThread.join();
}

void AccessLog::add(std::string_view lines)
{
    std::unique_lock lock(FMutex);
    FRoom.wait(lock, [this] { return FPending.size() < kMaxPending || FStop; });
    FPending.append(lines);
    if (FIdle) {
        FIdle = false;
        lock.unlock();
        FWake.notify_one();
    }
}

void AccessLog::run()
{
    std::string batch;
    std::unique_lock lock(FMutex);
    for (;;) {
        if (FPending.empty()) {
            if (FStop)
                return;
            FIdle = true;
            FWake.wait(lock, [this] { return !FPending.empty() || FStop; });
            FIdle = false;
            continue;
        }
        batch.swap(FPending);
        FRoom.notify_all();
        lock.unlock();
        writeAll(FFd, batch);
        batch.clear();
        lock.lock();
        if (!FStop)
            FWake.wait_for(lock, kGather, [this] { return FStop; });
    }
}

std::string AccessLog::printable(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    auto escape = [&out](unsigned char byte) {
        static constexpr char kHex[] = "0123456789abcdef";
        out += "\\x";
        out += kHex[byte >> 4];
        out += kHex[byte & 0xf];
    };
    for (std::size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c < 0x80) {
            if (c < 0x20 || c == 0x7f || c == '\\')
                escape(c);
            else
                out += static_cast<char>(c);
            ++i;
            continue;
        }
        // The length of the sequence the lead byte announces, and the least code point it may
        // carry (shorter forms of a character, surrogates and code points past U+10FFFF are not UTF-8).
        std::size_t length = 0;
        char32_t point = 0, least = 0;
        if (c >= 0xc2 && c <= 0xdf)
            length = 2, point = c & 0x1f, least = 0x80;
        else if (c >= 0xe0 && c <= 0xef)
            length = 3, point = c & 0x0f, least = 0x800;
        else if (c >= 0xf0 && c <= 0xf4)
            length = 4, point = c & 0x07, least = 0x10000;
        bool valid = length > 0 && i + length <= text.size();
        for (std::size_t k = 1; valid && k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            valid = (next & 0xc0) == 0x80;
            point = (point << 6) | (next & 0x3f);
        }
        valid = valid && point >= least && point <= 0x10ffff && !(point >= 0xd800 && point <= 0xdfff);
        if (!valid) {
            escape(c);
            ++i;
            continue;
        }
        out.append(text.substr(i, length));
        i += length;
    }
    return out;
}

} // namespace tervalis::server
