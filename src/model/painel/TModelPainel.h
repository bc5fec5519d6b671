#pragma once

#include "core/Money.h"

#include <QDate>
#include <QList>
#include <QString>

#include <memory>

namespace tervalis::model {

// The figures of the start tab's dashboard. Every figure is an aggregate the server computes
// (SUM/COUNT/GROUP BY); only the small lists (accounts, oldest open expeditions) come as rows.
struct TPainelDados
{
    // Overdue receivables by days past due on the reference day.
    enum TFaixa { Ate30, Ate60, Ate90, Acima90, QtdFaixas };

    struct TMes
    {
        QDate Inicio; // first day of the month
        core::Money Faturado;
        core::Money Recebido;
    };
    struct TConta
    {
        qint64 Codigo = 0;
        QString Nome;
        core::Money Saldo;
    };
    struct TExpedicao
    {
        qint64 Codigo = 0;
        QString Solicitacao;
        QString Cliente;
        QDate Saida;
        int Dias = 0; // days out on the reference day
    };

    QDate Hoje;

    // Receivables ("A" open, "V" overdue), VALOR of each instalment.
    bool Receber = false;
    core::Money ReceberAberto;
    int ReceberAbertoQtd = 0;
    core::Money ReceberVencido;
    int ReceberVencidoQtd = 0;
    core::Money Faixa[QtdFaixas];
    int FaixaQtd[QtdFaixas] = {};

    // Payables not paid that fall due from the reference day to PagarAte.
    bool Pagar = false;
    QDate PagarAte;
    core::Money PagarSemana;
    int PagarSemanaQtd = 0;

    // Billing (VALOR of the bills by bill date) and money received (VALORTOTAL of the paid
    // receivables by payment date) of the last twelve months, oldest first, months without any
    // movement included.
    bool Faturamento = false;
    QList<TMes> Meses;

    // Active accounts ("STATUS" 1) by name.
    bool Contas = false;
    QList<TConta> ContasAtivas;
    core::Money SaldoTotal;

    // Work in progress.
    bool Propostas = false;
    int PropostasMes = 0;
    core::Money PropostasMesValor;
    bool Solicitacoes = false;
    int AguardandoImportacao = 0; // open requests whose proposal is still to be imported
    int AguardandoColeta = 0;     // open requests imported, not out for sampling, not sampled, not billed
    bool Expedicoes = false;
    int ExpedicoesAbertas = 0;
    QList<TExpedicao> ExpedicoesMaisAntigas; // oldest first, at most kMaxExpedicoes

    // The day ranges of each ageing band relative to Hoje (first and last due date).
    QDate FaixaDe(TFaixa aFaixa) const;
    QDate FaixaAte(TFaixa aFaixa) const;
};

// Which groups of figures to read: a user sees (and the server computes) only those of the
// screens he may open.
struct TPainelGrupos
{
    bool Receber = true;
    bool Pagar = true;
    bool Faturamento = true;
    bool Contas = true;
    bool Propostas = true;
    bool Solicitacoes = true;
    bool Expedicoes = true;
};

class iModelPainel;
using iModelPainelPtr = std::shared_ptr<iModelPainel>;

// Reads the dashboard. Widget-free and thread-agnostic: each Carregar uses query objects of its
// own, so it runs on a worker thread.
class iModelPainel
{
public:
    virtual ~iModelPainel() = default;
    virtual TPainelDados Carregar(const QDate& aHoje, const TPainelGrupos& aGrupos) = 0;
};

class TModelPainel final : public iModelPainel
{
public:
    static constexpr auto kClassName = "TModelPainel";
    static constexpr auto kUnitName = "Tervalis.Model.Painel";
    static constexpr int kMaxExpedicoes = 8;
    static constexpr int kDiasPagar = 7;
    static constexpr int kMeses = 12;
    static inline const QString kErro = QStringLiteral("Erro ao carregar o painel. Retorno do servidor: ");

    static iModelPainelPtr New();
    TPainelDados Carregar(const QDate& aHoje, const TPainelGrupos& aGrupos) override;

    // The statements, each an aggregate over one table (the benchmark explains them).
    struct TConsulta
    {
        QString Nome;
        QString Sql;
    };
    static QList<TConsulta> Consultas();

private:
    TModelPainel() = default;
};

} // namespace tervalis::model
