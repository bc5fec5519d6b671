/*
 * Fills a request's collection point with a regulation's parameters: the setters store the codes
 * and the progress object, and AddParametros does the work. AddParametros first reads the
 * regulation's parameter rows on FQueryPesquisa. Then, inside solicitacao::EmTransacao on FQuery's
 * query, it locks and checks the point's mark, inserts one row per parameter, and has the status
 * updater set the mark to "S". A failed search becomes std::runtime_error, while a bad point code
 * or an already-filled point throws the application's exceptions. Once the progress bar has been
 * shown, it is hidden on both the normal and the error exit.
 */
#include "model/operations/requests/TModelUtilsSolicitacaoAddParametrosPortaria.h"

#include "core/EAvisoTervalis.h"
#include "data/DataSet.h"
#include "model/entities/TModelEntidade.h"
#include "model/operations/requests/TModelUtilsUpdateSolicitacaoStatusPontoColeta.h"

#include <stdexcept>

namespace tervalis::model {

using Self = TModelUtilsSolicitacaoAddParametrosPortaria;

// The status updater is created once per object and reused by every AddParametros.
Self::TModelUtilsSolicitacaoAddParametrosPortaria()
    : FStatusPonto(TModelUtilsUpdateSolicitacaoStatusPontoColeta::New())
{
}

iModelUtilsSolicitacaoAddParametrosPortaria::Ptr Self::New()
{
    return Ptr(new Self());
}

iModelUtilsSolicitacaoAddParametrosPortaria::Ptr Self::IdSolicitacao(const QString& AValue)
{
    FIdSolicitacao = AValue;
    return shared_from_this();
}

iModelUtilsSolicitacaoAddParametrosPortaria::Ptr Self::IdPontoColeta(const QString& AValue)
{
    FIdPontoColeta = AValue;
    return shared_from_this();
}

iModelUtilsSolicitacaoAddParametrosPortaria::Ptr Self::CodIdentificador(const QString& AValue)
{
    FCodIdentificador = AValue;
    return shared_from_this();
}

iModelUtilsSolicitacaoAddParametrosPortaria::Ptr Self::IdPortaria(const QString& AValue)
{
    FIdPortaria = AValue;
    return shared_from_this();
}

iModelUtilsSolicitacaoAddParametrosPortaria::Ptr Self::Progress(iProgresso::Ptr AValue)
{
    FProgress = std::move(AValue);
    return shared_from_this();
}

iModelUtilsSolicitacaoAddParametrosPortaria::Ptr Self::AddParametros()
{
    bool mostrado = false;
    try {
        data::DataSet* parametros = nullptr;
        try {
            // Opened on FQueryPesquisa, not the writing query, because the insert loop walks this
            // data set while it executes on the other query.
            FQueryPesquisa->Params(QStringLiteral("Codigo"), FIdPortaria)->OpenSQL(kSQLPesquisa);
            parametros = FQueryPesquisa->DataSet();
        } catch (const std::exception& e) {
            // A plain error here, not the application exception.
            throw std::runtime_error(QString(kErroPesquisa + solicitacao::TextoDoErro(e)).toStdString());
        }
        bool ok = false;
        // The code is trimmed before parsing: " 15 " gives 15. A code like "15x" sets ok to false
        // and throws before anything is written.
        const int ponto = FIdPontoColeta.trimmed().toInt(&ok);
        if (!ok)
            throw core::ExceptionTervalis(
                kErroInsert + QStringLiteral("código do ponto de coleta inválido: '%1'.").arg(FIdPontoColeta),
                QString::fromLatin1(kClassName), QString::fromLatin1(kUnitName));
        // The session user is read once and reused for every insert.
        const QString usuario = QString::number(TModelEntidade::IdUsuarioSessao());
        const auto& query = FQuery.Ptr();
        // The updater gets the writing query before the transaction opens, so its mark update runs
        // on the same query as the inserts.
        FStatusPonto->QueryGravacao(query);
        solicitacao::Passo(kErroInsert, kClassName, kUnitName, [&] {
            solicitacao::EmTransacao(*query, [&] {
                // Checked under the point's lock: two stations or a stale screen must not add the
                // regulation's parameters twice.
                query->Params(QStringLiteral("Codigo"), QVariant(ponto))->OpenSQL(kSQLTrava);
                data::DataSet* trava = query->DataSet();
                // A missing point row and any mark other than "N", such as "S" after an earlier
                // fill, both throw the warning before any insert.
                if (trava->IsEmpty() || trava->Fields(0)->AsString().trimmed() != u"N")
                    throw core::EAvisoTervalis(kErroJaAdicionados, QString::fromLatin1(kClassName),
                                               QString::fromLatin1(kUnitName));
                // With no parameter rows the bar is never set up, so mostrado stays false and
                // nothing is hidden later.
                if (!parametros->IsEmpty()) {
                    solicitacao::Maximo(FProgress, parametros->RecordCount());
                    mostrado = true;
                    int feitos = 0;
                    for (parametros->First(); !parametros->Eof(); parametros->Next()) {
                        // FIdPontoColeta goes in as the original text, not the parsed ponto; only
                        // COD_PARAM comes from the regulation row.
                        query->Params(QStringLiteral("IdPontoColeta"), FIdPontoColeta)
                            ->Params(QStringLiteral("IdSolicitacao"), FIdSolicitacao)
                            ->Params(QStringLiteral("IdParametro"),

                                     parametros->FieldByName(QStringLiteral("COD_PARAM"))->Value())
                            ->Params(QStringLiteral("CodIdentificador"), FCodIdentificador)
                            ->Params(QStringLiteral("IdUsuario"), usuario)
                            ->ExecuteSQL(kSQLInsert);
                        solicitacao::Posicao(FProgress, ++feitos);
                    }
                }
                // Also with no parameters: the point counts as filled.
                FStatusPonto->IDPontoColeta(ponto)->UpdateValue(QStringLiteral("S"))->UpdatePontoColeta();
            });
        });
    } catch (...) {
        // Hides the bar only if it was set up, then rethrows the same exception unchanged.
        if (mostrado)
            solicitacao::Esconder(FProgress);
        throw;
    }
    if (mostrado)
        solicitacao::Esconder(FProgress);
    return shared_from_this();
}

} // namespace tervalis::model
