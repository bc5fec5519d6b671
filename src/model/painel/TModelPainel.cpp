/*
 * Loads the dashboard figures. Fixed SQL texts are built once at static initialization from the
 * soma and conta helpers. Carregar takes one query from the connection factory. For each group
 * flagged in TPainelGrupos, it binds that group's dates, opens the statement and copies the fields
 * into a TPainelDados. Billed and received totals land in kMeses monthly slots, matched by year
 * and month. Consultas exposes the same statement texts by name. Any failure is rethrown as
 * ExceptionTervalis with the kErro prefix.
 */
#include "model/painel/TModelPainel.h"

#include "config/TModelConnectionFactory.h"
#include "core/ExceptionTervalis.h"
#include "data/DataSet.h"
#include "data/Field.h"

namespace tervalis::model {

namespace {

// Sums come back as DECIMAL(18,4), which the client reads as money.
QString soma(const char* aExpressao)
{
    // coalesce turns the null sum of zero matching rows into 0, so a group with no rows still
    // reads as zero money.
    return QStringLiteral("cast(coalesce(sum(") + QString::fromLatin1(aExpressao) +
           QStringLiteral("), 0) as decimal(18,4))");
}

// Counts kept summed per day come back as BIGINT.
QString conta(const char* aExpressao)
{
    // Same null-to-zero step, cast to a signed integer; the sums of the QTD column are read with
    // AsInteger.
    return QStringLiteral("cast(coalesce(sum(") + QString::fromLatin1(aExpressao) +
           QStringLiteral("), 0) as signed)");
}

// Receivables summed per status and due day (kept by triggers, see db/schema/0007); a day of
// 1000-01-01 holds the instalments without a due date, which count in the totals but in no band.
const QString kReceber =
    QStringLiteral("select ") + conta("case when SITUACAO = 'A' then QTD end") +
    QStringLiteral(" QTD_ABERTO, ") + soma("case when SITUACAO = 'A' then VALOR end") +
    QStringLiteral(" ABERTO, ") + conta("case when SITUACAO = 'V' then QTD end") +
    QStringLiteral(" QTD_VENCIDO, ") + soma("case when SITUACAO = 'V' then VALOR end") +
    QStringLiteral(" VENCIDO, ") +
    conta("case when SITUACAO = 'V' and DATA_VENCIMENTO > '1000-01-01' and datediff(:Hoje, DATA_VENCIMENTO) "
          "<= 30 "
          "then QTD end") +
    QStringLiteral(" QTD_F1, ") +
    soma("case when SITUACAO = 'V' and DATA_VENCIMENTO > '1000-01-01' and datediff(:Hoje, DATA_VENCIMENTO) "
         "<= 30 "
         "then VALOR end") +
    QStringLiteral(" F1, ") +
    conta("case when SITUACAO = 'V' and datediff(:Hoje, DATA_VENCIMENTO) between 31 and 60 then QTD end") +
    QStringLiteral(" QTD_F2, ") +
    soma("case when SITUACAO = 'V' and datediff(:Hoje, DATA_VENCIMENTO) between 31 and 60 then VALOR end") +
    QStringLiteral(" F2, ") +
    conta("case when SITUACAO = 'V' and datediff(:Hoje, DATA_VENCIMENTO) between 61 and 90 then QTD end") +
    QStringLiteral(" QTD_F3, ") +
    soma("case when SITUACAO = 'V' and datediff(:Hoje, DATA_VENCIMENTO) between 61 and 90 then VALOR end") +
    QStringLiteral(" F3, ") +
    conta("case when SITUACAO = 'V' and DATA_VENCIMENTO > '1000-01-01' and datediff(:Hoje, DATA_VENCIMENTO) "
          "> 90 "
          "then QTD end") +
    QStringLiteral(" QTD_F4, ") +
    soma("case when SITUACAO = 'V' and DATA_VENCIMENTO > '1000-01-01' and datediff(:Hoje, DATA_VENCIMENTO) > "
         "90 "
         "then VALOR end") +
    QStringLiteral(" F4 from painel_receber_vencimento where SITUACAO in ('A', 'V')");

// Open payables (SITUACAO 'A') due from today to :Ate, both ends included.
const QString kPagar = QStringLiteral("select count(*) QTD, ") + soma("VALOR") +
                       QStringLiteral(" TOTAL from finan_contas_pagar where SITUACAO = 'A' "
                                      "and DATA_VENCIMENTO between :Hoje and :Ate");

// One row per calendar month that has billing. Months without billing return no row, so the caller
// must place rows by year and month, not by position.
const QString kFaturado = QStringLiteral("select year(DATA) ANO, month(DATA) MES, ") + soma("VALOR") +
                          QStringLiteral(" TOTAL from finan_faturamento where DATA between :Inicio and :Hoje "
                                         "group by year(DATA), month(DATA)");

// Paid receivables summed per payment day (kept by triggers, see db/schema/0007).
const QString kRecebido =
    QStringLiteral("select year(DATA_PAGAMENTO) ANO, month(DATA_PAGAMENTO) MES, ") + soma("VALORTOTAL") +
    QStringLiteral(" TOTAL from painel_receber_pagamento where DATA_PAGAMENTO between "
                   ":Inicio and :Hoje group by year(DATA_PAGAMENTO), month(DATA_PAGAMENTO)");

// Only accounts with STATUS 1 are listed; a null balance reads as 0.
const QString kContas = QStringLiteral("select CODIGO, NOME_CONTA, cast(coalesce(SALDO_ATUAL, 0) as "
                                       "decimal(18,4)) SALDO from cad_contas where STATUS = 1 "
                                       "order by NOME_CONTA, CODIGO");

// Counts and sums proposals dated from :Inicio to today; Carregar binds :Inicio to the first day
// of the current month.
const QString kPropostas =
    QStringLiteral("select count(*) QTD, ") + soma("VLOR_PROPOSTA") +
    QStringLiteral(" TOTAL from proposta_comercial where DATA between :Inicio and :Hoje");

// IMPORTACAO counts open requests whose PROPOSTA is 'N', the value
// TModelUtilsSolicitacaoTrocarProposta writes. COLETA counts the other open ones not out for
// sampling, not collected and whose FINANCEIRO is not 'SIM'; nulls count as 0 or empty.
const QString kSolicitacoes = QStringLiteral(
    "select count(case when PROPOSTA = 'N' then 1 end) IMPORTACAO, "
    "count(case when PROPOSTA <> 'N' and coalesce(EM_COLETA, 0) = 0 and coalesce(COLETOU, 0) = 0 "
    "and coalesce(FINANCEIRO, '') <> 'SIM' then 1 end) COLETA "
    "from solicitacao_ensaio where STATUS = 'A'");

// Counts every open dispatch, unlike kExpedicoes, which is capped.
const QString kExpedicoesQtd = QStringLiteral("select count(*) QTD from expedicao_saida where STATUS = 1");

// Oldest dispatch first, ties by code. The left join keeps dispatches without a matching client,
// with a null name. The row limit is fixed into the text when this constant is built.
const QString kExpedicoes =
    QStringLiteral("select es.CODIGO, es.NUMERO_SOLICITACAO, cc.RAZAO_SOCIAL, es.DATASAIDA, "
                   "datediff(:Hoje, es.DATASAIDA) DIAS from expedicao_saida es "
                   "left join cad_clientes cc on cc.CODIGO = es.COD_CLIENTE where es.STATUS = 1 "
                   "order by es.DATASAIDA, es.CODIGO limit ") +
    QString::number(TModelPainel::kMaxExpedicoes);

// Any day of a month maps to day 1 of that same month and year.
QDate primeiroDoMes(const QDate& aDia)
{
    return QDate(aDia.year(), aDia.month(), 1);
}

// Returns the query's own dataset, so the pointer's rows are replaced by the next abrir on the
// same query. Carregar reads each result fully before opening the next.
data::DataSet* abrir(config::iModelConnectionQuery& aQuery, const QString& aSql,
                     const QList<std::pair<QString, QDate>>& aDatas)
{
    for (const auto& [nome, dia] : aDatas)
        aQuery.Params(nome, QVariant(dia));
    aQuery.OpenSQL(aSql);
    return aQuery.DataSet();
}

// Reads the field as an integer and narrows it to int.
int inteiro(data::DataSet* aDs, const char* aCampo)
{
    return static_cast<int>(aDs->FieldByName(QString::fromLatin1(aCampo))->AsInteger());
}

core::Money dinheiro(data::DataSet* aDs, const char* aCampo)
{
    return aDs->FieldByName(QString::fromLatin1(aCampo))->AsMoney();
}

} // namespace

// Lower due-date bound of a band, matching the datediff ranges in kReceber. For example, the 31–60
// day band starts 60 days before Hoje. The last band starts at a fixed early date, which leaves
// out the no-due-date rows kept at year 1000.
QDate TPainelDados::FaixaDe(TFaixa aFaixa) const
{
    switch (aFaixa) {
    case Ate30:
        return Hoje.addDays(-30);
    case Ate60:
        return Hoje.addDays(-60);
    case Ate90:
        return Hoje.addDays(-90);
    default:
        return QDate(1900, 1, 1);
    }
}

// Upper due-date bound: the 31–60 band ends 31 days before Hoje, and the over-90 band ends 91 days
// before.
QDate TPainelDados::FaixaAte(TFaixa aFaixa) const
{
    switch (aFaixa) {
    case Ate30:
        // Instalments marked overdue on their due day or before it stay in the first band.
        return Hoje.addYears(100);
    case Ate60:
        return Hoje.addDays(-31);
    case Ate90:
        return Hoje.addDays(-61);
    default:
        return Hoje.addDays(-91);
    }
}

// Only way to build the model; the result is returned as the interface pointer.
iModelPainelPtr TModelPainel::New()
{
    return iModelPainelPtr(new TModelPainel());
}

// Name and text pairs in a fixed order, the same constants Carregar runs.
QList<TModelPainel::TConsulta> TModelPainel::Consultas()
{
    return {{QStringLiteral("receber"), kReceber},
            {QStringLiteral("pagar"), kPagar},
            {QStringLiteral("faturado"), kFaturado},
            {QStringLiteral("recebido"), kRecebido},
            {QStringLiteral("contas"), kContas},
            {QStringLiteral("propostas"), kPropostas},
            {QStringLiteral("solicitacoes"), kSolicitacoes},
            {QStringLiteral("expedicoes_qtd"), kExpedicoesQtd},
            {QStringLiteral("expedicoes"), kExpedicoes}};
}

// Groups not flagged in aGrupos are skipped entirely, and their fields and flags in the result
// keep their defaults.
TPainelDados TModelPainel::Carregar(const QDate& aHoje, const TPainelGrupos& aGrupos)
{
    TPainelDados d;
    d.Hoje = aHoje;
    const QDate inicioMes = primeiroDoMes(aHoje);
    // Goes back kMeses - 1 months from the first of the current month, so the window is the
    // current month plus the earlier ones. With kMeses of 12, that is 11 months back.
    const QDate inicioMeses = inicioMes.addMonths(-(kMeses - 1));
    try {
        // One query serves every group in turn; each abrir rebinds its parameters and reopens it.
        const config::iModelConnectionQuery::Ptr q = config::TModelConnectionFactory::New()->Query();
        if (aGrupos.Receber) {
            data::DataSet* ds = abrir(*q, kReceber, {{QStringLiteral("Hoje"), aHoje}});
            // The group flag is set only after its statement opened, telling the caller which
            // groups hold data.
            d.Receber = true;
            d.ReceberAbertoQtd = inteiro(ds, "QTD_ABERTO");
            d.ReceberAberto = dinheiro(ds, "ABERTO");
            d.ReceberVencidoQtd = inteiro(ds, "QTD_VENCIDO");
            d.ReceberVencido = dinheiro(ds, "VENCIDO");
            // The names are index-aligned with Faixa and FaixaQtd, so QtdFaixas must not exceed
            // these four entries.
            const char* const faixas[] = {"F1", "F2", "F3", "F4"};
            const char* const qtds[] = {"QTD_F1", "QTD_F2", "QTD_F3", "QTD_F4"};
            for (int i = 0; i < TPainelDados::QtdFaixas; ++i) {
                d.Faixa[i] = dinheiro(ds, faixas[i]);
                d.FaixaQtd[i] = inteiro(ds, qtds[i]);
            }
        }
        if (aGrupos.Pagar) {
            // Payables window: today through kDiasPagar days ahead. The end date is also returned
            // to the caller.
            d.PagarAte = aHoje.addDays(kDiasPagar);
            data::DataSet* ds =
                abrir(*q, kPagar, {{QStringLiteral("Hoje"), aHoje}, {QStringLiteral("Ate"), d.PagarAte}});
            d.Pagar = true;
            d.PagarSemanaQtd = inteiro(ds, "QTD");
            d.PagarSemana = dinheiro(ds, "TOTAL");
        }
        if (aGrupos.Faturamento) {
            d.Faturamento = true;
            // Slots are made first, so a month with no billing or receipts keeps empty totals
            // instead of being missing.
            for (int i = 0; i < kMeses; ++i)
                d.Meses.append({inicioMeses.addMonths(i), {}, {}});
            const auto indice = [&](data::DataSet* ds) {
                const QDate mes(inteiro(ds, "ANO"), inteiro(ds, "MES"), 1);
                // Months since the window start. For example, a start in month 6 and a row in
                // month 2 of the next year give 12 + 2 - 6 = 8. Rows outside 0..kMeses-1 get -1
                // and are dropped.
                const int i = (mes.year() - inicioMeses.year()) * 12 + mes.month() - inicioMeses.month();
                return i >= 0 && i < kMeses ? i : -1;
            };
            const QList<std::pair<QString, QDate>> datas{{QStringLiteral("Inicio"), inicioMeses},
                                                         {QStringLiteral("Hoje"), aHoje}};
            data::DataSet* ds = abrir(*q, kFaturado, datas);
            for (ds->First(); !ds->Eof(); ds->Next())
                if (const int i = indice(ds); i >= 0)
                    d.Meses[i].Faturado = dinheiro(ds, "TOTAL");
            // The same Inicio and Hoje dates are reused, so both series cover the same months.
            ds = abrir(*q, kRecebido, datas);
            for (ds->First(); !ds->Eof(); ds->Next())
                if (const int i = indice(ds); i >= 0)
                    d.Meses[i].Recebido = dinheiro(ds, "TOTAL");
        }
        if (aGrupos.Contas) {
            data::DataSet* ds = abrir(*q, kContas, {});
            d.Contas = true;
            for (ds->First(); !ds->Eof(); ds->Next()) {
                // Each active account is appended in query order, and its balance is added to
                // SaldoTotal.
                TPainelDados::TConta c{ds->FieldByName(QStringLiteral("CODIGO"))->AsInteger(),
                                       ds->FieldByName(QStringLiteral("NOME_CONTA"))->AsString(),
                                       dinheiro(ds, "SALDO")};
                d.SaldoTotal += c.Saldo;
                d.ContasAtivas.append(c);
            }
        }
        if (aGrupos.Propostas) {
            // Proposals cover only the current month, from its first day to today.
            data::DataSet* ds = abrir(
                *q, kPropostas, {{QStringLiteral("Inicio"), inicioMes}, {QStringLiteral("Hoje"), aHoje}});
            d.Propostas = true;
            d.PropostasMes = inteiro(ds, "QTD");
            d.PropostasMesValor = dinheiro(ds, "TOTAL");
        }
        if (aGrupos.Solicitacoes) {
            data::DataSet* ds = abrir(*q, kSolicitacoes, {});
            d.Solicitacoes = true;
            d.AguardandoImportacao = inteiro(ds, "IMPORTACAO");
            d.AguardandoColeta = inteiro(ds, "COLETA");
        }
        if (aGrupos.Expedicoes) {
            d.Expedicoes = true;
            // The count is read before the list query reopens the same query and replaces its
            // dataset.
            d.ExpedicoesAbertas = inteiro(abrir(*q, kExpedicoesQtd, {}), "QTD");
            data::DataSet* ds = abrir(*q, kExpedicoes, {{QStringLiteral("Hoje"), aHoje}});
            // At most kMaxExpedicoes rows, oldest first, each with its age in days at aHoje.
            for (ds->First(); !ds->Eof(); ds->Next())
                d.ExpedicoesMaisAntigas.append(
                    {ds->FieldByName(QStringLiteral("CODIGO"))->AsInteger(),
                     ds->FieldByName(QStringLiteral("NUMERO_SOLICITACAO"))->AsString(),
                     ds->FieldByName(QStringLiteral("RAZAO_SOCIAL"))->AsString(),
                     ds->FieldByName(QStringLiteral("DATASAIDA"))->AsDate(), inteiro(ds, "DIAS")});
        }
    } catch (const core::ExceptionTervalis& e) {
        // Caught first so that its own message() text is kept under the kErro prefix.
        throw core::ExceptionTervalis(kErro + e.message(), QString::fromLatin1(kClassName),
                                      QString::fromLatin1(kUnitName));
    } catch (const std::exception& e) {
        // Any other std::exception is wrapped with its what() text, read as UTF-8.
        throw core::ExceptionTervalis(kErro + QString::fromUtf8(e.what()), QString::fromLatin1(kClassName),
                                      QString::fromLatin1(kUnitName));
    }
    return d;
}

} // namespace tervalis::model
