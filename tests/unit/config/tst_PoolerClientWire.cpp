// What the pooler client puts on the wire: a request's head and body leave in one TCP segment
// (the pooler then finds the request whole and serves it with one hand-over), on every request
// of a kept connection, and the request is still complete and well formed.
#include "config/PoolerClient.h"

#include <QtTest>

#include <arpa/inet.h>
#include <linux/tcp.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <string>
#include <thread>
#include <vector>

using namespace tervalis::config;

namespace {

// One request as a raw HTTP server saw it, with the data segments it came in.
struct Seen
{
    std::string head;
    std::string body;
    unsigned dataSegments = 0;
};

unsigned dataSegmentsIn(int fd)
{
    tcp_info info{};
    socklen_t len = sizeof info;
    if (::getsockopt(fd, IPPROTO_TCP, TCP_INFO, &info, &len) != 0)
        return 0;
    return info.tcpi_data_segs_in;
}

// Serves `count` requests on the first connection, answering each with a pooler list.
std::vector<Seen> serve(int listening, int count)
{
    std::vector<Seen> seen;
    const int fd = ::accept(listening, nullptr, nullptr);
    if (fd < 0)
        return seen;
    timeval limit{10, 0}; // a client that never sends must not hang the test
    ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);
    std::string buffer;
    // The client sends nothing between a request and its answer: what came in since the last
    // request was read is this request.
    unsigned before = 0;
    for (int i = 0; i < count; ++i) {
        Seen s;
        std::size_t headEnd = std::string::npos, length = 0;
        char chunk[65536];
        for (;;) {
            if (headEnd == std::string::npos && (headEnd = buffer.find("\r\n\r\n")) != std::string::npos) {
                const auto at = buffer.find("Content-Length: ");
                length = at < headEnd ? std::stoul(buffer.substr(at + 16)) : 0;
            }
            if (headEnd != std::string::npos && buffer.size() >= headEnd + 4 + length)
                break;
            const ssize_t n = ::recv(fd, chunk, sizeof chunk, 0);
            if (n <= 0) {
                ::close(fd);
                return seen;
            }
            buffer.append(chunk, static_cast<std::size_t>(n));
        }
        const unsigned now = dataSegmentsIn(fd);
        s.dataSegments = now - before;
        before = now;
        s.head = buffer.substr(0, headEnd + 4);
        s.body = buffer.substr(headEnd + 4, length);
        buffer.erase(0, headEnd + 4 + length);
        seen.push_back(s);
        const std::string answer = R"({"poolers":["tervalis"]})";
        const std::string reply = "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: " +
                                  std::to_string(answer.size()) + "\r\n\r\n" + answer;
        ::send(fd, reply.data(), reply.size(), MSG_NOSIGNAL);
    }
    ::close(fd);
    return seen;
}

} // namespace

class tst_PoolerClientWire : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void pedidoSaiNumSoSegmento_data()
    {
        QTest::addColumn<int>("pedidos");
        QTest::addColumn<QString>("pooler"); // its length sets the body's size
        QTest::newRow("um pedido pequeno") << 1 << u"tervalis"_qs;
        QTest::newRow("vários na mesma conexão") << 4 << u"tervalis"_qs;
        QTest::newRow("corpo de 20 KiB") << 2 << QString(20 * 1024, u'p');
    }
    void pedidoSaiNumSoSegmento()
    {
        QFETCH(int, pedidos);
        QFETCH(QString, pooler);
        const int listening = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t len = sizeof a;
        QVERIFY(::bind(listening, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0);
        QVERIFY(::listen(listening, 4) == 0);
        QVERIFY(::getsockname(listening, reinterpret_cast<sockaddr*>(&a), &len) == 0);

        std::vector<Seen> seen;
        std::thread server([&] { seen = serve(listening, pedidos); });
        {
            PoolerSettings s;
            s.host = "127.0.0.1";
            s.port = ntohs(a.sin_port);
            s.poolerName = pooler.toStdString();
            s.readTimeoutMs = 10000;
            PoolerClient client(s);
            for (int i = 0; i < pedidos; ++i) {
                tervalis::protocol::StatementRequest r;
                r.sql = "SELECT 1";
                try {
                    client.Query(r);
                } catch (const PoolerClientError&) {
                    // The stand-in answers with a list, not a result: only the request matters.
                }
            }
        }
        server.join();
        ::close(listening);

        QCOMPARE(int(seen.size()), pedidos);
        for (const Seen& s : seen) {
            QVERIFY2(s.head.rfind("POST /v1/query HTTP/1.1\r\n", 0) == 0, s.head.c_str());
            QVERIFY(s.body.find("\"sql\":\"SELECT 1\"") != std::string::npos);
            QVERIFY(s.body.find(pooler.toStdString()) != std::string::npos);
            QCOMPARE(s.dataSegments, 1u);
        }
    }
};

QTEST_GUILESS_MAIN(tst_PoolerClientWire)
#include "tst_PoolerClientWire.moc"
