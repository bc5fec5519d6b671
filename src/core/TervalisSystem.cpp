/*
 * Two process-level helpers that turn failures into ExceptionTervalis: the login name comes from
 * the reentrant user-database lookup for the effective user id, and the trim gives free heap back
 * through glibc before letting the UI catch up.
 */
#include "core/TervalisSystem.h"

#include "core/ExceptionTervalis.h"

#include <QCoreApplication>
#include <QThread>

#include <cerrno>
#include <cstring>
#include <malloc.h>
#include <pwd.h>
#include <unistd.h>
#include <vector>

namespace tervalis::core {

QString SystemUserName()
{
    std::vector<char> buffer(1024);
    passwd entry{};
    passwd* result = nullptr;
    int rc = 0;
    // ERANGE means the buffer was too small, so it doubles from 1 KiB up to a 1 MiB cap; at the
    // cap the ERANGE is kept and reported below.
    while ((rc = getpwuid_r(geteuid(), &entry, buffer.data(), buffer.size(), &result)) == ERANGE &&
           buffer.size() < 1024 * 1024)
        buffer.resize(buffer.size() * 2);
    // A return code of 0 with no result means the user id has no entry in the database.
    if (rc != 0 || result == nullptr) {
        const QString reason = rc != 0 ? QString::fromLocal8Bit(std::strerror(rc))
                                       : QStringLiteral("usuário sem registro no sistema");
        throw ExceptionTervalis(QStringLiteral("Erro ao obter o usuário do Windows. Erro: ") + reason);
    }
    return QString::fromLocal8Bit(entry.pw_name);
}

void TrimWorkingSet()
{
    try {
        malloc_trim(0);
        auto* app = QCoreApplication::instance();
        // Pending events are processed only on the application's own thread.
        if (app && QThread::currentThread() == app->thread())
            QCoreApplication::processEvents();
    } catch (const std::exception& e) {
        throw ExceptionTervalis(QStringLiteral("Erro ao liberar memória. Erro: ") +
                                QString::fromUtf8(e.what()));
    }
}

} // namespace tervalis::core
