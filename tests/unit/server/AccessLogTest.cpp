// The pooler's access log: lines written by a thread of its own, so that a request never waits
// for stderr.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <future>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "http/AccessLog.h"

namespace {

using tervalis::server::AccessLog;
using namespace std::chrono_literals;

std::string readAll(int fd)
{
    std::string all;
    char buf[65536];
    ssize_t n;
    while ((n = ::read(fd, buf, sizeof buf)) > 0)
        all.append(buf, static_cast<std::size_t>(n));
    return all;
}

// Every line of every thread, whole and once, each thread's lines in the order they were added.
void expectLinesOfThreads(const std::string& text, int threads, int perThread)
{
    std::map<int, int> next;
    std::istringstream in(text);
    std::string line;
    int count = 0;
    while (std::getline(in, line)) {
        int t = -1, i = -1;
        char tail = 0;
        ASSERT_EQ(std::sscanf(line.c_str(), "POST /v1/query 200 %d-%dus%c", &t, &i, &tail), 2) << line;
        ASSERT_EQ(i, next[t]) << "thread " << t << ": a line lost, doubled or out of order";
        ++next[t];
        ++count;
    }
    EXPECT_EQ(count, threads * perThread);
    for (int t = 0; t < threads; ++t)
        EXPECT_EQ(next[t], perThread) << "thread " << t;
}

TEST(AccessLog, EveryLineOnceAndInOrderFromManyThreads)
{
    struct Case
    {
        int threads;
        int perThread;
    };
    for (const Case c : {Case{1, 1}, Case{1, 5000}, Case{4, 5000}}) {
        SCOPED_TRACE(std::to_string(c.threads) + " x " + std::to_string(c.perThread));
        std::FILE* file = std::tmpfile();
        ASSERT_NE(file, nullptr);
        {
            AccessLog log(::fileno(file));
            std::vector<std::thread> writers;
            for (int t = 0; t < c.threads; ++t)
                writers.emplace_back([&log, t, n = c.perThread] {
                    for (int i = 0; i < n; ++i)
                        log.add("POST /v1/query 200 " + std::to_string(t) + "-" + std::to_string(i) + "us\n");
                });
            for (auto& w : writers)
                w.join();
        } // what is pending is written before the log goes
        ::lseek(::fileno(file), 0, SEEK_SET);
        expectLinesOfThreads(readAll(::fileno(file)), c.threads, c.perThread);
        std::fclose(file);
    }
}

TEST(AccessLog, AStalledReaderDoesNotHoldRequestsUp)
{
    int pipeFds[2];
    ASSERT_EQ(::pipe(pipeFds), 0);
    // Far more than the pipe holds (64 KiB), nobody reading yet: a direct write would block here.
    constexpr int kLines = 20000;
    std::string received;
    std::thread reader;
    bool addedAtOnce = false;
    {
        AccessLog log(pipeFds[1]);
        auto adding = std::async(std::launch::async, [&log] {
            for (int i = 0; i < kLines; ++i)
                log.add("POST /v1/query 200 0-" + std::to_string(i) + "us\n");
        });
        addedAtOnce = adding.wait_for(30s) == std::future_status::ready;
        reader = std::thread([&] { received = readAll(pipeFds[0]); });
    } // waits until the reader has taken every pending line
    ::close(pipeFds[1]);
    reader.join(); // end of file
    ::close(pipeFds[0]);
    EXPECT_TRUE(addedAtOnce) << "add() waited for the reader";
    expectLinesOfThreads(received, 1, kLines);
}

// What a client sends in its path stands in a line as text: whole UTF-8 characters as they are,
// any other byte escaped, so a line can neither be split nor carry bytes that are not text.
TEST(AccessLog, PrintableEscapesWhatIsNotText)
{
    struct Case
    {
        const char* name;
        std::string in;
        std::string out;
    };
    const std::vector<Case> cases{
        {"ascii", "/v1/query", "/v1/query"},
        {"utf8 kept", "/v1/caf\xc3\xa9/\xe2\x82\xac/\xf0\x9f\x98\x80",
         "/v1/caf\xc3\xa9/\xe2\x82\xac/\xf0\x9f\x98\x80"},
        {"latin1 byte", "/caf\xe9", "/caf\\xe9"},
        {"stray bytes", "/\xff\xfe\x80", "/\\xff\\xfe\\x80"},
        {"line break and control", "/a\r\nb\x01\x7f", "/a\\x0d\\x0ab\\x01\\x7f"},
        {"backslash", "/a\\b", "/a\\x5cb"},
        {"cut sequence", "/\xe2\x82", "/\\xe2\\x82"},
        {"overlong", "/\xc0\xaf\xe0\x80\xaf", "/\\xc0\\xaf\\xe0\\x80\\xaf"},
        {"surrogate", "/\xed\xa0\x80", "/\\xed\\xa0\\x80"},
        {"past U+10FFFF", "/\xf4\x90\x80\x80", "/\\xf4\\x90\\x80\\x80"},
        {"nul", std::string("/a\0b", 4), "/a\\x00b"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(AccessLog::printable(c.in), c.out) << c.name;
}

} // namespace
