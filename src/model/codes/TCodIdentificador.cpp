/*
 * Builds identifier codes by drawing kTamanho characters from kAlfabeto with Qt's global
 * generator, then upper-casing the result. Any standard exception raised along the way is rethrown
 * as ExceptionTervalis carrying this class's names.
 */
#include "model/codes/TCodIdentificador.h"

#include "core/ExceptionTervalis.h"

#include <QRandomGenerator>

#include <cstring>
#include <exception>

namespace tervalis::model {

iCodIdentificador::Ptr TCodIdentificador::New()
{
    return std::make_shared<TCodIdentificador>();
}

QString TCodIdentificador::GetCodIdentificador()
{
    try {
        // QRandomGenerator::global() is seeded once by Qt and safe to share between threads.
        QRandomGenerator* gerador = QRandomGenerator::global();
        const auto tamanhoAlfabeto = static_cast<quint32>(std::strlen(kAlfabeto));
        QString codigo;
        codigo.reserve(kTamanho);
        for (int i = 0; i < kTamanho; ++i)
            codigo.append(QLatin1Char(kAlfabeto[gerador->bounded(tamanhoAlfabeto)]));
        return codigo.toUpper();
    } catch (const std::exception& e) {
        throw core::ExceptionTervalis(QStringLiteral("Erro: ") + QString::fromUtf8(e.what()),
                                      QString::fromLatin1(kClassName), QString::fromLatin1(kUnitName));
    }
}

} // namespace tervalis::model
