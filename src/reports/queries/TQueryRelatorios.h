#pragma once

#include "config/iModelConnection.h"
#include "reports/queries/iQueryRelatorios.h"

#include <QList>
#include <QPair>

#include <optional>

namespace tervalis::reports {

// The one report query class: every kind differs only by its statements, so each kind below is a
// thin subclass naming its definition (class and unit name for messages, filtered and plain
// statement).
//
// Which statement runs: the filtered one once Params was ever called on the object (the list of
// given parameters survives every run, emptied), or always for the kinds that have no plain form;
// otherwise the plain one. Values given once are kept and sent again on later runs of the filtered
// statement unless given anew, so a reprint without new parameters shows the same records.
class TQueryRelatorios : public iQueryRelatorios, public std::enable_shared_from_this<TQueryRelatorios>
{
public:
    struct Definition
    {
        QString ClassName;
        QString UnitName;
        QString Filtered; // empty: plain statement only
        QString Plain;    // empty: filtered statement only
    };

    data::DataSet* DataSet() override;
    Ptr Params(const QString& AParam, const QString& AValue) override;

    const Definition& Definicao() const { return FDefinicao; }
    // The statement the last DataSet sent.
    const QString& LastSQL() const { return FLastSQL; }

    // The statement without its WHERE condition, the ordering kept ("... where a = :A order by x"
    // becomes "... order by x").
    static QString WithoutWhere(const QString& AFiltered);

protected:
    explicit TQueryRelatorios(Definition ADefinicao);

private:
    [[noreturn]] void raise(const QString& AMessage) const;

    Definition FDefinicao;
    config::iModelConnectionQuery::Ptr FQuery;
    std::optional<QList<QPair<QString, QString>>> FParamsList;
    QList<QPair<QString, QString>> FValores; // values sent on the last filtered run
    QString FLastSQL;
};

#define TERVALIS_QUERY_RELATORIOS(Name)                                                                      \
    class TQueryRelatorios##Name final : public TQueryRelatorios                                             \
    {                                                                                                        \
    public:                                                                                                  \
        static constexpr auto kClassName = "TQueryRelatorios" #Name;                                         \
        static Ptr New();                                                                                    \
                                                                                                             \
    private:                                                                                                 \
        TQueryRelatorios##Name();                                                                            \
    };

TERVALIS_QUERY_RELATORIOS(CadAnalise)
TERVALIS_QUERY_RELATORIOS(CadBancos)
TERVALIS_QUERY_RELATORIOS(CadClientes)
TERVALIS_QUERY_RELATORIOS(CadEgenheiro)
TERVALIS_QUERY_RELATORIOS(CadCondicaoPagamento)
TERVALIS_QUERY_RELATORIOS(CadConfiguracoes)
TERVALIS_QUERY_RELATORIOS(CadConsideracoes)
TERVALIS_QUERY_RELATORIOS(CadContas)
TERVALIS_QUERY_RELATORIOS(CadEngenheiro)
TERVALIS_QUERY_RELATORIOS(CadEmitente)
TERVALIS_QUERY_RELATORIOS(CadFormaPagamento)
TERVALIS_QUERY_RELATORIOS(CadFornecedor)
TERVALIS_QUERY_RELATORIOS(CadFuncionarios)
TERVALIS_QUERY_RELATORIOS(CadMatriz)
TERVALIS_QUERY_RELATORIOS(CadParametros)
TERVALIS_QUERY_RELATORIOS(CadPatrimonio)
TERVALIS_QUERY_RELATORIOS(CadPortaria)
TERVALIS_QUERY_RELATORIOS(CadPortariaParams)
TERVALIS_QUERY_RELATORIOS(ExpedicaoSaida)
TERVALIS_QUERY_RELATORIOS(ExpedicaoPatrimonio)
TERVALIS_QUERY_RELATORIOS(FinanContasPagar)
TERVALIS_QUERY_RELATORIOS(FinanContasReceber)
TERVALIS_QUERY_RELATORIOS(FinanTransferenciaContas)
TERVALIS_QUERY_RELATORIOS(FinanTransacoes)
TERVALIS_QUERY_RELATORIOS(Proposta)
TERVALIS_QUERY_RELATORIOS(PropostaConsideracao)
TERVALIS_QUERY_RELATORIOS(PropostaParametro)
TERVALIS_QUERY_RELATORIOS(PropostaPontoColeta)
TERVALIS_QUERY_RELATORIOS(Solicitacao)
TERVALIS_QUERY_RELATORIOS(SolicitacaoAnalise)
TERVALIS_QUERY_RELATORIOS(SolicitacaoParametro)
TERVALIS_QUERY_RELATORIOS(SolicitacaoPontoColeta)

#undef TERVALIS_QUERY_RELATORIOS

} // namespace tervalis::reports
