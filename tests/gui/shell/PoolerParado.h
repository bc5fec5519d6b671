/*
 * Listens on a localhost port chosen by the system and reads each connection into its own buffer
 * until a whole request, headers plus Content-Length body, has arrived. A POST to the poolers path
 * is answered with a JSON list naming one pooler, "tervalis". Any other request is consumed,
 * counted in Parados and never answered, so the client waiting on it hangs until it times out or
 * is cancelled.
 */
#pragma once

#include "protocol/Codec.h"
#include "protocol/Messages.h"

#include <QTcpServer>
#include <QTcpSocket>

#include <memory>

namespace tervalis::testing {

// A pooler that is alive but paused: it lists its pooler (so a connection can be made) and never
// answers anything else.
class TPoolerParado final : public QObject
{
public:
    TPoolerParado()
    {
        connect(&FServer, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket* s = FServer.nextPendingConnection()) {
                // The buffer is held by a shared_ptr so the copies of the readyRead lambda for one
                // socket share it across reads.
                auto buffer = std::make_shared<QByteArray>();
                connect(s, &QTcpSocket::readyRead, s, [this, s, buffer] {
                    buffer->append(s->readAll());
                    answer(s, *buffer);
                });
            }
        });
        FServer.listen(QHostAddress::LocalHost);
    }
    quint16 Porta() const { return FServer.serverPort(); }
    int Parados = 0; // requests left without an answer

private:
    void answer(QTcpSocket* ASocket, QByteArray& ABuffer)
    {
        // Nothing is answered until the blank line ending the headers has arrived.
        const qsizetype end = ABuffer.indexOf("\r\n\r\n");
        if (end < 0)
            return;
        const QByteArray head = ABuffer.left(end);
        qsizetype length = 0;
        for (const QByteArray& line : head.split('\n'))
            if (line.toLower().startsWith("content-length:"))
                length = line.mid(15).trimmed().toLongLong();
        if (ABuffer.size() < end + 4 + length)
            return;
        // Removes exactly one request from the buffer; any bytes after it stay for the next read.
        ABuffer.remove(0, end + 4 + length);
        const QByteArray poolers = QByteArray("POST ") + protocol::path::kPoolers + ' ';
        if (!head.startsWith(poolers)) {
            ++Parados;
            return;
        }
        protocol::PoolerList list;
        list.names = {"tervalis"};
        const std::string body = protocol::toJson(list);
        const QByteArray reply =
            QByteArray("HTTP/1.1 200 OK\r\nContent-Type: application/json; charset=utf-8\r\n"
                       "Content-Length: ") +
            QByteArray::number(qsizetype(body.size())) + "\r\n\r\n" + QByteArray::fromStdString(body);
        ASocket->write(reply);
    }

    QTcpServer FServer;
};

} // namespace tervalis::testing
