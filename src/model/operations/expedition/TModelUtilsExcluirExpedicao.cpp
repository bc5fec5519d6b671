#include "model/operations/expedition/TModelUtilsExcluirExpedicao.h"

#include "core/EAvisoTervalis.h"
#include "data/DataSet.h"
#include "model/operations/expedition/TModelExpedicaoSessao.h"
#include "model/operations/requests/TModelUtilsSolicitacaoStatusColeta.h"

#include <QDateTime>

namespace tervalis::model {

iModelUtilsExcluirExpedicao::Ptr TModelUtilsExcluirExpedicao::New()
{
    return Ptr(new TModelUtilsExcluirExpedicao());
}

iModelUtilsExcluirExpedicao::Ptr TModelUtilsExcluirExpedicao::CodigoExpedicao(const QString& AValue)
{
    FCodigoExpedicao = AValue.trimmed();
    return shared_from_this();
}

iModelUtilsExcluirExpedicao::Ptr TModelUtilsExcluirExpedicao::CodigoSolicitacao(const QString& AValue)
{
    FCodigoSolicitacao = AValue.trimmed();
    return shared_from_this();
}

iModelUtilsExcluirExpedicao::Ptr TModelUtilsExcluirExpedicao::Excluir()
{
    if (FCodigoExpedicao.isEmpty())
        throw core::ExceptionTervalis(kErro + QStringLiteral("expedição não informada."),
                                      QString::fromLatin1(kClassName), QString::fromLatin1(kUnitName));
    try {
        const auto& query = FQuery.Ptr();
        // Fresh step objects each run: they write through this run's query, inside its transaction.
        const auto coleta = TModelUtilsSolicitacaoStatusColeta::New();
        coleta->QueryGravacao(query);

        solicitacao::EmTransacao(*query, [&] {
            solicitacao::Passo(kErroPatrimonios, kClassName, kUnitName, [&] {
                query->Params(QStringLiteral("CODIGO"), FCodigoExpedicao)->OpenSQL(kSQLItens);
                // Read first: every statement below closes the query's dataset.
                struct Item
                {
                    QString Codigo;
                    QString Peca;
                    bool Voltou;
                };
                QList<Item> itens;
                data::DataSet* ds = query->DataSet();
                for (ds->First(); !ds->Eof(); ds->Next()) {
                    const data::Field* voltou = ds->FieldByName(QStringLiteral("VOLTOU"));
                    itens.append({ds->FieldByName(QStringLiteral("CODIGO"))->AsString(),
                                  ds->FieldByName(QStringLiteral("PATRIMONIO"))->AsString(),
                                  !voltou->IsNull() && voltou->AsBoolean()});
                }
                for (const Item& item : std::as_const(itens)) {
                    // A piece that came back is free already and may be out on another expedition;
                    // one still out is freed unless another open expedition has it too.
                    if (!item.Peca.isEmpty() && !item.Voltou)
                        query->Params(QStringLiteral("DataAlteracao"), QVariant(QDateTime::currentDateTime()))
                            ->Params(QStringLiteral("Codigo"), QVariant(item.Peca.toInt()))
                            ->Params(QStringLiteral("Item"), QVariant(item.Codigo.toInt()))
                            ->ExecuteSQL(expedicao::kSQLLiberarPatrimonio);
                    query->Params(QStringLiteral("CODIGO"), item.Codigo)->ExecuteSQL(kSQLItem);
                }
            });
            // Also for an expedition without pieces: otherwise its request would stay marked as out
            // for sampling with no expedition left, and could not be chosen for a new one.
            if (!FCodigoSolicitacao.isEmpty())
                coleta->IdSolicitacao(FCodigoSolicitacao)->EmColeta(false)->Update();
            query->Params(QStringLiteral("CODIGO"), FCodigoExpedicao)->ExecuteSQL(kSQLExpedicao);
        });
    } catch (const core::ExceptionTervalis& e) {
        // Steps that carry their own prefix are passed on as they are.
        if (e.AMessage().startsWith(kErroPatrimonios) ||
            e.AMessage().startsWith(TModelUtilsSolicitacaoStatusColeta::kErro))
            core::Envolver(e, e.AMessage(), QString::fromLatin1(kClassName), QString::fromLatin1(kUnitName));
        solicitacao::Falhar(kErro, e, kClassName, kUnitName);
    } catch (const std::exception& e) {
        solicitacao::Falhar(kErro, e, kClassName, kUnitName);
    }
    return shared_from_this();
}

} // namespace tervalis::model
