/*
 * Integration test for the dashboard loader, comparing each figure it computes against plain SQL
 * aggregates over seeded rows. initTestCase connects to a shared pooler, seeds receivables,
 * payables, bills, accounts, proposals, requests and shipments around the fixed day kHoje, then
 * loads the dashboard once into FDados and turns it into named text figures in FFiguras. The
 * data-driven figure test reads that snapshot and checks each figure twice: against a plain
 * aggregate over the same rows, and against a hand-worked literal. The remaining slots check month
 * layout, ordering, group switches and band ranges. The last slot edits the rows, so it has to
 * stay last.
 */
#include "config/TModelConfiguracao.h"
#include "config/TModelConnectionFactory.h"
#include "core/ExceptionTervalis.h"
#include "core/Money.h"
#include "core/TSessionStore.h"
#include "data/DataSet.h"
#include "data/Field.h"
#include "fixtures/ClientePooler.h"
#include "fixtures/LeituraSql.h"
#include "fixtures/PoolerProcess.h"
#include "model/painel/TModelPainel.h"

#include <QTemporaryDir>
#include <QtTest>

using namespace tervalis;
using core::Money;
using model::TPainelDados;

namespace {

// The fixed reference day every row below is placed against.
const QDate kHoje(2026, 6, 15);

using testing::ExecutarSql;
using testing::LinhasSql;
using testing::ValorSql;

// Parses decimal text into Money so the seeded values are exact, with no binary floating point in
// between.
Money dinheiro(const char* aTexto)
{
    return Money::fromDecimalText(QString::fromLatin1(aTexto));
}

// Sums one column of finan_contas_receber under a filter. Coalescing to 0 and casting to
// decimal(18,4) makes an empty match give "0.0000" rather than null, so the parse still yields
// zero Money.
Money somaPlana(const QString& aOnde, const data::ParamList& aParams = {}, const char* aColuna = "VALOR")
{
    return Money::fromDecimalText(
        ValorSql(u"select cast(coalesce(sum("_qs + QString::fromLatin1(aColuna) +
                     u"), 0) as decimal(18,4)) from finan_contas_receber where "_qs + aOnde,
                 aParams));
}

// Turns a day offset from kHoje into a date parameter; for example, -30 gives 2026-05-16 and 7
// gives 2026-06-22.
QVariant dia(int aDeslocamento)
{
    return QVariant(kHoje.addDays(aDeslocamento));
}

} // namespace

// Slots run in declaration order, so every read-only check sees the rows exactly as initTestCase
// seeded them, and somasPorDiaSeguemAsParcelas comes last.
class tst_PainelIntegration : public QObject
{
    Q_OBJECT
    QTemporaryDir FDir;
    // Loaded once in initTestCase with all groups enabled; every read-only slot reads this single
    // snapshot.
    TPainelDados FDados;
    // Every figure of the dashboard by name, as text (money in its decimal form).
    QHash<QString, QString> FFiguras;

    // Inserts one receivable due aVencimento days from kHoje. VALORTOTAL copies VALOR unless
    // aTotal is given, and an empty aPagamento leaves DATA_PAGAMENTO null.
    void receber(const char* aValor, const QString& aSituacao, int aVencimento,
                 const QVariant& aPagamento = {}, const char* aTotal = nullptr)
    {
        ExecutarSql(
            u"insert into finan_contas_receber set DATA_VENCIMENTO = :V, VALOR = :Valor, VALORTOTAL = :T, "
            "SITUACAO = :S, DATA_PAGAMENTO = :P"_qs,
            {{u"V"_qs, dia(aVencimento)},
             {u"Valor"_qs, QVariant::fromValue(dinheiro(aValor))},
             {u"T"_qs, QVariant::fromValue(dinheiro(aTotal ? aTotal : aValor))},
             {u"S"_qs, aSituacao},
             {u"P"_qs, aPagamento}});
    }
    // Inserts one payable due aVencimento days from kHoje, with VALORTOTAL bound to the same
    // parameter as VALOR.
    void pagar(const char* aValor, const QString& aSituacao, int aVencimento)
    {
        ExecutarSql(
            u"insert into finan_contas_pagar set DATA_VENCIMENTO = :V, VALOR = :Valor, VALORTOTAL = :Valor, "
            "SITUACAO = :S"_qs,
            {{u"V"_qs, dia(aVencimento)},
             {u"Valor"_qs, QVariant::fromValue(dinheiro(aValor))},
             {u"S"_qs, aSituacao}});
    }

    // Every figure of the dashboard by name, as text (money in its decimal form).
    static QHash<QString, QString> figuras(const TPainelDados& aDados)
    {
        const auto m = [](Money v) { return v.toDecimalText(); };
        QHash<QString, QString> f = {
            {u"receber.aberto"_qs, m(aDados.ReceberAberto)},
            {u"receber.aberto.qtd"_qs, QString::number(aDados.ReceberAbertoQtd)},
            {u"receber.vencido"_qs, m(aDados.ReceberVencido)},
            {u"receber.vencido.qtd"_qs, QString::number(aDados.ReceberVencidoQtd)},
            {u"faixa.1-30"_qs, m(aDados.Faixa[TPainelDados::Ate30])},
            {u"faixa.31-60"_qs, m(aDados.Faixa[TPainelDados::Ate60])},
            {u"faixa.61-90"_qs, m(aDados.Faixa[TPainelDados::Ate90])},
            {u"faixa.>90"_qs, m(aDados.Faixa[TPainelDados::Acima90])},
            {u"faixa.1-30.qtd"_qs, QString::number(aDados.FaixaQtd[TPainelDados::Ate30])},
            {u"faixa.>90.qtd"_qs, QString::number(aDados.FaixaQtd[TPainelDados::Acima90])},
            {u"pagar.semana"_qs, m(aDados.PagarSemana)},
            {u"pagar.semana.qtd"_qs, QString::number(aDados.PagarSemanaQtd)},
            {u"contas.saldo"_qs, m(aDados.SaldoTotal)},
            {u"contas.qtd"_qs, QString::number(aDados.ContasAtivas.size())},
            {u"propostas.qtd"_qs, QString::number(aDados.PropostasMes)},
            {u"propostas.valor"_qs, m(aDados.PropostasMesValor)},
            {u"solicitacoes.importacao"_qs, QString::number(aDados.AguardandoImportacao)},
            {u"solicitacoes.coleta"_qs, QString::number(aDados.AguardandoColeta)},
            {u"expedicoes.qtd"_qs, QString::number(aDados.ExpedicoesAbertas)}};
        // The yearly totals are the sum over the monthly series rather than separate fields, so
        // they also prove that the months add up.
        Money faturado, recebido;
        for (const TPainelDados::TMes& mes : aDados.Meses) {
            faturado += mes.Faturado;
            recebido += mes.Recebido;
        }
        f.insert(u"faturado.12meses"_qs, m(faturado));
        f.insert(u"recebido.12meses"_qs, m(recebido));
        // Meses runs oldest to newest, so last() is June 2026, the month that holds kHoje.
        f.insert(u"faturado.junho"_qs, m(aDados.Meses.last().Faturado));
        // first() is July 2025, the oldest of the twelve months.
        f.insert(u"recebido.julho"_qs, m(aDados.Meses.first().Recebido));
        return f;
    }

private Q_SLOTS:
    void initTestCase()
    {
        // Basic authentication is enough here; the pooler is shared with other tests rather than
        // started afresh.
        testing::PoolerOptions options;
        options.auth = testing::FixtureAuth::Basic;
        testing::PoolerProcess& pooler = testing::sharedPooler(options);
        QVERIFY(FDir.isValid());
        // Configuration is pointed at the temporary directory, which is removed when the test
        // object is destroyed.
        config::TModelConfiguracao::SetDirectory(FDir.path());
        testing::ConfigurarCliente(pooler);
        // Registers user 1 as the logged-in user for the session.
        core::TSessionStore::Instance().SetItem(core::TSessionStore::kInstanceLogin,
                                                core::TSessionStore::kKeyUserNameID, u"1"_qs);

        // Receivables: open ones (one already past due but not yet marked), overdue ones on each
        // side of every band edge, paid ones inside and outside the twelve months.
        receber("100.10", u"A"_qs, 5);
        // Past due by three days but still marked 'A', so it counts as open and not as overdue.
        receber("200.00", u"A"_qs, -3);
        // Zero days overdue still falls in the 1–30 band.
        receber("1.00", u"V"_qs, 0);
        receber("10.01", u"V"_qs, -30);
        // Each pair around 30/31, 60/61 and 90/91 sits on either side of a band edge.
        receber("20.02", u"V"_qs, -31);
        receber("40.04", u"V"_qs, -60);
        receber("80.08", u"V"_qs, -61);
        receber("160.16", u"V"_qs, -90);
        receber("320.32", u"V"_qs, -91);
        // Far past the last edge; together with the -91 row it makes >90 = 1320.32.
        receber("1000.00", u"V"_qs, -400);
        // Paid two days before kHoje for a total of 55.50. The receipt sums use VALORTOTAL, so
        // June receives 55.50, not 50.00.
        receber("50.00", u"P"_qs, -10, QVariant(kHoje.addDays(-2)), "55.50");
        receber("70.00", u"P"_qs, -40, QVariant(QDate(2025, 7, 1)), "70.00");  // first of the twelve months
        receber("90.00", u"P"_qs, -40, QVariant(QDate(2025, 6, 30)), "90.00"); // the month before: out
        receber("30.00", u"P"_qs, -40, QVariant(kHoje.addDays(1)), "30.00");   // after the day: out
        // Payables: due from today to seven days ahead and not paid.
        pagar("5.00", u"A"_qs, 0);
        // Due exactly seven days ahead: the last day inside the payables week.
        pagar("7.00", u"A"_qs, 7);
        // Eight days ahead, one past the week, so it is excluded.
        pagar("8.00", u"A"_qs, 8);
        // Marked 'V', and the week counts only 'A', so it is excluded even though it is close in
        // date.
        pagar("9.00", u"V"_qs, -1);
        pagar("11.00", u"P"_qs, 2);
        // Bills.
        for (const auto& [data, valor] : QList<std::pair<QDate, const char*>>{{kHoje, "300.00"},
                                                                              {QDate(2026, 6, 1), "150.25"},
                                                                              {QDate(2025, 7, 1), "99.99"},
                                                                              {QDate(2025, 6, 30), "1.00"},
                                                                              {kHoje.addDays(1), "2.00"}})
            ExecutarSql(u"insert into finan_faturamento set DATA = :D, VALOR = :V"_qs,
                        {{u"D"_qs, data}, {u"V"_qs, QVariant::fromValue(dinheiro(valor))}});
        // Accounts.
        ExecutarSql(u"insert into cad_contas (NOME_CONTA, SALDO_ATUAL, STATUS) values "
                    "('Caixa Único', 1234.56, 1), ('Banco Ação', -10.50, 1), ('Antiga', 999, 0)"_qs);
        // Proposals of the month and of the month before.
        for (const auto& [data, valor] : QList<std::pair<QDate, const char*>>{
                 {QDate(2026, 6, 1), "1000.00"}, {kHoje, "250.50"}, {QDate(2026, 5, 31), "77.00"}})
            ExecutarSql(u"insert into proposta_comercial set DATA = :D, VLOR_PROPOSTA = :V"_qs,
                        {{u"D"_qs, data}, {u"V"_qs, QVariant::fromValue(dinheiro(valor))}});
        // Requests: two wait for their proposal, one for sampling; the others are out, done,
        // billed or closed.
        ExecutarSql(
            u"insert into solicitacao_ensaio (NUMERO_SOLICIT, STATUS, PROPOSTA, EM_COLETA, COLETOU, "
            u"FINANCEIRO) values "
            "('S1', 'A', 'N', 0, 0, 'NÃO'), ('S2', 'A', 'N', 0, 0, 'NÃO'), ('S3', 'A', 'S', 0, 0, 'NÃO'), "
            "('S4', 'A', 'S', 1, 0, 'NÃO'), ('S5', 'A', 'S', 0, 1, 'NÃO'), ('S6', 'A', 'S', 0, 0, 'SIM'), "
            "('S7', 'F', 'N', 0, 0, 'NÃO')"_qs);
        // A single client, so every shipment below shows the same company name.
        ExecutarSql(u"insert into cad_clientes set RAZAO_SOCIAL = 'Águas Claras Ltda'"_qs);
        // The highest code is the client just inserted; its text is converted back to a number for
        // the shipments' COD_CLIENTE.
        const QString cliente = ValorSql(u"select max(CODIGO) from cad_clientes"_qs);
        // E100 has STATUS 0 and so never counts as open. The other three are 10, 2 and 40 days
        // out, which gives the oldest-first order checked later.
        for (const auto& [numero, saida, status] : QList<std::tuple<QString, int, int>>{
                 {u"E10"_qs, -10, 1}, {u"E2"_qs, -2, 1}, {u"E40"_qs, -40, 1}, {u"E100"_qs, -100, 0}})
            ExecutarSql(
                u"insert into expedicao_saida set NUMERO_SOLICITACAO = :N, COD_CLIENTE = :C, DATASAIDA = :D, "
                "STATUS = :S"_qs,
                {{u"N"_qs, numero},
                 {u"C"_qs, QVariant(cliente.toLongLong())},
                 {u"D"_qs, dia(saida)},
                 {u"S"_qs, QVariant(status)}});

        // Default-constructed groups; under them every figure this test checks is filled in.
        FDados = model::TModelPainel::New()->Carregar(kHoje, {});
        // Snapshot taken once; each figure row reads from it and queries only its own plain
        // statement.
        FFiguras = figuras(FDados);
    }

    // Each figure equals a plain aggregate over the same rows, and the value the rows above give.
    void figura_data()
    {
        QTest::addColumn<QString>("figura");
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("esperado");
        // Builds the same cast/coalesce sum as somaPlana but for any table, so money sums come
        // back as four-decimal text.
        const auto soma = [](const char* aTabela, const char* aColuna, const char* aOnde) -> QString {
            return u"select cast(coalesce(sum("_qs + QString::fromLatin1(aColuna) +
                   u"), 0) as decimal(18,4)) from "_qs + QString::fromLatin1(aTabela) + u" where "_qs +
                   QString::fromLatin1(aOnde);
        };
        // Builds a count; the result is plain integer text.
        const auto conta = [](const char* aTabela, const char* aOnde) -> QString {
            return u"select count(*) from "_qs + QString::fromLatin1(aTabela) + u" where "_qs +
                   QString::fromLatin1(aOnde);
        };
        // 100.10 + 200.00 = 300.10, which prints as "300.1" because trailing zeros are dropped.
        QTest::newRow("aberto") << u"receber.aberto"_qs
                                << soma("finan_contas_receber", "VALOR", "SITUACAO = 'A'") << u"300.1"_qs;
        QTest::newRow("aberto qtd") << u"receber.aberto.qtd"_qs
                                    << conta("finan_contas_receber", "SITUACAO = 'A'") << u"2"_qs;
        // 1.00 + 10.01 + 20.02 + 40.04 + 80.08 + 160.16 + 320.32 + 1000.00 = 1631.63, over eight
        // rows.
        QTest::newRow("vencido") << u"receber.vencido"_qs
                                 << soma("finan_contas_receber", "VALOR", "SITUACAO = 'V'") << u"1631.63"_qs;
        QTest::newRow("vencido qtd") << u"receber.vencido.qtd"_qs
                                     << conta("finan_contas_receber", "SITUACAO = 'V'") << u"8"_qs;
        // Due today (0 days) and 30 days ago fall in 1–30; 31 and 60 in 31–60; 61 and 90 in 61–90;
        // 91 and more beyond.
        QTest::newRow("1-30") << u"faixa.1-30"_qs
                              << soma("finan_contas_receber", "VALOR",
                                      "SITUACAO = 'V' and DATA_VENCIMENTO >= '2026-05-16'")
                              << u"11.01"_qs;
        // 2026-05-16 is kHoje minus 30, so 1.00 + 10.01 = 11.01 from two rows.
        QTest::newRow("1-30 qtd") << u"faixa.1-30.qtd"_qs
                                  << conta("finan_contas_receber",
                                           "SITUACAO = 'V' and DATA_VENCIMENTO >= '2026-05-16'")
                                  << u"2"_qs;
        // Days 31 to 60 back: 20.02 + 40.04 = 60.06.
        QTest::newRow("31-60")
            << u"faixa.31-60"_qs
            << soma("finan_contas_receber", "VALOR",
                    "SITUACAO = 'V' and DATA_VENCIMENTO between '2026-04-16' and '2026-05-15'")
            << u"60.06"_qs;
        // Days 61 to 90 back: 80.08 + 160.16 = 240.24.
        QTest::newRow("61-90")
            << u"faixa.61-90"_qs
            << soma("finan_contas_receber", "VALOR",
                    "SITUACAO = 'V' and DATA_VENCIMENTO between '2026-03-17' and '2026-04-15'")
            << u"240.24"_qs;
        // Strictly before day 90 back: 320.32 + 1000.00.
        QTest::newRow(">90") << u"faixa.>90"_qs
                             << soma("finan_contas_receber", "VALOR",
                                     "SITUACAO = 'V' and DATA_VENCIMENTO < '2026-03-17'")
                             << u"1320.32"_qs;
        QTest::newRow(">90 qtd") << u"faixa.>90.qtd"_qs
                                 << conta("finan_contas_receber",
                                          "SITUACAO = 'V' and DATA_VENCIMENTO < '2026-03-17'")
                                 << u"2"_qs;
        // The inclusive window from kHoje to seven days ahead holds only 5.00 + 7.00 = 12. The
        // 8.00 row falls past the window, and the 9.00 and 11.00 rows are not 'A'.
        QTest::newRow("pagar 7 dias")
            << u"pagar.semana"_qs
            << soma("finan_contas_pagar", "VALOR",
                    "SITUACAO = 'A' and DATA_VENCIMENTO between '2026-06-15' and '2026-06-22'")
            << u"12"_qs;
        QTest::newRow("pagar 7 dias qtd")
            << u"pagar.semana.qtd"_qs
            << conta("finan_contas_pagar",
                     "SITUACAO = 'A' and DATA_VENCIMENTO between '2026-06-15' and '2026-06-22'")
            << u"2"_qs;
        // 300.00 + 150.25 + 99.99 = 550.24. The 2025-06-30 bill and the bill after kHoje are
        // excluded.
        QTest::newRow("faturado 12 meses")
            << u"faturado.12meses"_qs
            << soma("finan_faturamento", "VALOR", "DATA between '2025-07-01' and '2026-06-15'")
            << u"550.24"_qs;
        QTest::newRow("faturado junho")
            << u"faturado.junho"_qs
            << soma("finan_faturamento", "VALOR", "DATA between '2026-06-01' and '2026-06-15'")
            << u"450.25"_qs;
        // 55.50 + 70.00 = 125.50. The 90.00 row paid in June 2025 and the 30.00 row paid after
        // kHoje are excluded.
        QTest::newRow("recebido 12 meses")
            << u"recebido.12meses"_qs
            << soma("finan_contas_receber", "VALORTOTAL",
                    "SITUACAO = 'P' and DATA_PAGAMENTO between '2025-07-01' and '2026-06-15'")
            << u"125.5"_qs;
        QTest::newRow("recebido julho")
            << u"recebido.julho"_qs
            << soma("finan_contas_receber", "VALORTOTAL",
                    "SITUACAO = 'P' and DATA_PAGAMENTO between '2025-07-01' and '2025-07-31'")
            << u"70"_qs;
        // 1234.56 - 10.50 = 1224.06; the inactive account does not count.
        QTest::newRow("saldo contas ativas")
            << u"contas.saldo"_qs << soma("cad_contas", "SALDO_ATUAL", "STATUS = 1") << u"1224.06"_qs;
        QTest::newRow("contas ativas") << u"contas.qtd"_qs << conta("cad_contas", "STATUS = 1") << u"2"_qs;
        QTest::newRow("propostas do mes")
            << u"propostas.qtd"_qs
            << conta("proposta_comercial", "DATA between '2026-06-01' and '2026-06-15'") << u"2"_qs;
        // 1000.00 + 250.50. The proposal dated 2026-05-31 belongs to the month before.
        QTest::newRow("propostas do mes valor")
            << u"propostas.valor"_qs
            << soma("proposta_comercial", "VLOR_PROPOSTA", "DATA between '2026-06-01' and '2026-06-15'")
            << u"1250.5"_qs;
        // S1 and S2; S7 also has PROPOSTA 'N' but STATUS 'F'.
        QTest::newRow("aguardando importacao")
            << u"solicitacoes.importacao"_qs << conta("solicitacao_ensaio", "STATUS = 'A' and PROPOSTA = 'N'")
            << u"2"_qs;
        // Only S3 passes: S4 is sampling, S5 is sampled, S6 is billed and S7 is closed.
        QTest::newRow("aguardando coleta")
            << u"solicitacoes.coleta"_qs
            << conta("solicitacao_ensaio", "STATUS = 'A' and PROPOSTA = 'S' and EM_COLETA = 0 and COLETOU = "
                                           "0 and FINANCEIRO <> 'SIM'")
            << u"1"_qs;
        // E10, E2 and E40; E100 has STATUS 0.
        QTest::newRow("expedicoes abertas")
            << u"expedicoes.qtd"_qs << conta("expedicao_saida", "STATUS = 1") << u"3"_qs;
    }
    void figura()
    {
        QFETCH(QString, figura);
        QFETCH(QString, sql);
        QFETCH(QString, esperado);
        // A misspelt key fails here with its name, instead of comparing an empty value.
        QVERIFY2(FFiguras.contains(figura), qPrintable(figura));
        // The plain aggregate is read fresh, over the rows as they are now.
        const QString simples = ValorSql(sql);
        // Money compared as money: "300.1000" from the plain statement is 300.1.
        const auto normal = [](const QString& t) {
            const auto m = Money::tryFromDecimalText(t);
            return m ? m->toDecimalText() : t;
        };
        // Re-rendering turns "300.1000" into "300.1"; text that does not parse as money is
        // compared unchanged.
        QCOMPARE(FFiguras.value(figura), normal(simples));
        // The literal guards against the model and the plain statement agreeing on a wrong value.
        QCOMPARE(FFiguras.value(figura), esperado);
    }

    void mesesSemMovimentoContam()
    {
        // The series holds twelve months, from July 2025 through June 2026, including months with
        // no movement.
        QCOMPARE(FDados.Meses.size(), 12);
        QCOMPARE(FDados.Meses.first().Inicio, QDate(2025, 7, 1));
        QCOMPARE(FDados.Meses.last().Inicio, QDate(2026, 6, 1));
        // Index 6 counts from July 2025 to January 2026, a month with no bills, which must still
        // be present with zero.
        QCOMPARE(FDados.Meses.at(6).Faturado, Money()); // January: nothing billed
        // Only the 55.50 row was paid in June.
        QCOMPARE(FDados.Meses.last().Recebido, dinheiro("55.50"));
    }

    void expedicoesMaisAntigasPrimeiro()
    {
        QStringList vistas;
        // Each shipment is joined as number:days:client so that order and content are compared in
        // one step.
        for (const TPainelDados::TExpedicao& e : FDados.ExpedicoesMaisAntigas)
            vistas << e.Solicitacao + u':' + QString::number(e.Dias) + u':' + e.Cliente;
        // Oldest first, 40 before 10 before 2; the STATUS 0 shipment is absent.
        QCOMPARE(vistas, (QStringList{u"E40:40:Águas Claras Ltda"_qs, u"E10:10:Águas Claras Ltda"_qs,
                                      u"E2:2:Águas Claras Ltda"_qs}));
    }

    void contasPorNome()
    {
        // Only the two active accounts, sorted by name so that "Banco Ação" comes before "Caixa
        // Único".
        QCOMPARE(FDados.ContasAtivas.size(), 2);
        QCOMPARE(FDados.ContasAtivas.at(0).Nome, u"Banco Ação"_qs);
        QCOMPARE(FDados.ContasAtivas.at(0).Saldo, dinheiro("-10.50"));
        QCOMPARE(FDados.ContasAtivas.at(1).Nome, u"Caixa Único"_qs);
    }

    // A user without the finance screens: no finance figure is asked of the server.
    void gruposDesligadosNaoSaoLidos()
    {
        // Starts from default groups and switches off only the four finance groups.
        model::TPainelGrupos semFinanceiro;
        semFinanceiro.Receber = semFinanceiro.Pagar = semFinanceiro.Faturamento = semFinanceiro.Contas =
            false;
        const TPainelDados d = model::TModelPainel::New()->Carregar(kHoje, semFinanceiro);
        // Each switched-off group is reported as off in the result.
        QVERIFY(!d.Receber && !d.Pagar && !d.Faturamento && !d.Contas);
        // Its series and lists stay empty, and its sums stay zero.
        QVERIFY(d.Meses.isEmpty() && d.ContasAtivas.isEmpty());
        QVERIFY(d.ReceberVencido.isZero());
        // The non-finance groups still load; the shipment count matches the full load's 3.
        QVERIFY(d.Propostas && d.Solicitacoes && d.Expedicoes);
        QCOMPARE(d.ExpedicoesAbertas, 3);
    }

    // The band ranges the tiles open the receivables screen with agree with the bands' sums.
    void faixasDasTelas()
    {
        // Walks every band by index and casts to TFaixa, so that FaixaDe and FaixaAte can be asked
        // for each one.
        for (int f = 0; f < TPainelDados::QtdFaixas; ++f) {
            const auto faixa = static_cast<TPainelDados::TFaixa>(f);
            const QString soma =
                ValorSql(u"select cast(coalesce(sum(VALOR), 0) as decimal(18,4)) from finan_contas_receber "
                         "where SITUACAO = 'V' and DATA_VENCIMENTO between :De and :Ate"_qs,
                         {{u"De"_qs, FDados.FaixaDe(faixa)}, {u"Ate"_qs, FDados.FaixaAte(faixa)}});
            // An inclusive range between the band's two bounds must reproduce exactly the band's
            // own sum.
            QCOMPARE(Money::fromDecimalText(soma), FDados.Faixa[f]);
        }
    }

    // Settling, editing, moving, deleting and adding instalments keep the per-day sums equal to
    // the instalments, and the receivables figures equal to the plain aggregates. (Last: it
    // changes the rows the tests above read.)
    void somasPorDiaSeguemAsParcelas()
    {
        // Settles the 20.02 overdue row today for 21.00. This moves it from the 31–60 band into
        // today's receipts.
        ExecutarSql(
            u"update finan_contas_receber set SITUACAO = 'P', DATA_PAGAMENTO = :P, VALORTOTAL = 21.00 "
            "where VALOR = 20.02"_qs,
            {{u"P"_qs, QVariant(kHoje)}});
        // An edit of value only: the open total changes while the due date stays the same.
        ExecutarSql(u"update finan_contas_receber set VALOR = 150.00 where VALOR = 100.10"_qs);
        // Moves 320.32 from 91 days back to 45, from >90 into 31–60.
        ExecutarSql(u"update finan_contas_receber set DATA_VENCIMENTO = :V where VALOR = 320.32"_qs,
                    {{u"V"_qs, dia(-45)}});
        // An edit that touches no summed column; the per-day sums must not change.
        ExecutarSql(u"update finan_contas_receber set DESCRICAO = 'só a descrição' where VALOR = 160.16"_qs);
        // Moves a receipt from July 2025 to August 2025.
        ExecutarSql(u"update finan_contas_receber set DATA_PAGAMENTO = :P where VALOR = 70.00"_qs,
                    {{u"P"_qs, QVariant(QDate(2025, 8, 10))}});
        // Deletes one overdue row and one paid row, leaving per-day groups with fewer or no rows.
        ExecutarSql(u"delete from finan_contas_receber where VALOR in (40.04, 90.00)"_qs);
        // Open instalment with no due date.
        ExecutarSql(
            u"insert into finan_contas_receber set VALOR = 5.55, VALORTOTAL = 5.55, SITUACAO = 'A'"_qs);
        // Overdue instalment with no due date; it later counts as overdue but lands in no band.
        ExecutarSql(
            u"insert into finan_contas_receber set VALOR = 6.66, VALORTOTAL = 6.66, SITUACAO = 'V'"_qs);

        // The per-due-date summary is filtered to non-zero counts, because groups emptied by moves
        // and deletes drop out of the plain grouping.
        const QStringList porVencimento = LinhasSql(u"select SITUACAO, DATA_VENCIMENTO, QTD, cast(VALOR as "
                                                    u"decimal(18,2)) from painel_receber_vencimento "
                                                    "where QTD <> 0 order by SITUACAO, DATA_VENCIMENTO"_qs);
        // Missing due dates are grouped under 1000-01-01, so they line up with how the summary
        // keeps instalments without a due date.
        const QStringList planoVencimento =
            LinhasSql(u"select s, v, count(*), cast(sum(VALOR) as decimal(18,2)) from (select SITUACAO s, "
                      "coalesce(DATA_VENCIMENTO, date '1000-01-01') v, VALOR from finan_contas_receber) r "
                      "group by s, v order by s, v"_qs);
        QCOMPARE(porVencimento, planoVencimento);
        // The per-payment-date summary must match the paid rows that have a payment date, grouped
        // by day.
        QCOMPARE(LinhasSql(u"select DATA_PAGAMENTO, QTD, cast(VALORTOTAL as decimal(18,2)) from "
                           "painel_receber_pagamento where QTD <> 0 order by DATA_PAGAMENTO"_qs),
                 LinhasSql(u"select DATA_PAGAMENTO, count(*), cast(sum(VALORTOTAL) as decimal(18,2)) from "
                           "finan_contas_receber where SITUACAO = 'P' and DATA_PAGAMENTO is not null "
                           "group by DATA_PAGAMENTO order by DATA_PAGAMENTO"_qs));

        const TPainelDados d = model::TModelPainel::New()->Carregar(kHoje, {});
        QCOMPARE(d.ReceberAberto, somaPlana(u"SITUACAO = 'A'"_qs));
        // 150.00 + 200.00 + 5.55 = 355.55 after the value edit and the insert.
        QCOMPARE(d.ReceberAberto, dinheiro("355.55"));
        QCOMPARE(d.ReceberVencido, somaPlana(u"SITUACAO = 'V'"_qs));
        // The count query returns text, converted here to int for comparison.
        QCOMPARE(d.ReceberVencidoQtd,
                 ValorSql(u"select count(*) from finan_contas_receber where SITUACAO = 'V'"_qs).toInt());
        Money bandas;
        for (int f = 0; f < TPainelDados::QtdFaixas; ++f) {
            const auto faixa = static_cast<TPainelDados::TFaixa>(f);
            QCOMPARE(d.Faixa[f], somaPlana(u"SITUACAO = 'V' and DATA_VENCIMENTO between :De and :Ate"_qs,
                                           {{u"De"_qs, d.FaixaDe(faixa)}, {u"Ate"_qs, d.FaixaAte(faixa)}}));
            bandas += d.Faixa[f];
        }
        // The instalment without a due date is overdue but in no band.
        QCOMPARE(d.ReceberVencido - bandas, dinheiro("6.66"));
        // After the edits, only the moved 320.32 row remains in 31–60: 20.02 was settled and 40.04
        // was deleted.
        QCOMPARE(d.Faixa[TPainelDados::Ate60], dinheiro("320.32"));
        Money recebido;
        for (const TPainelDados::TMes& mes : d.Meses)
            recebido += mes.Recebido;
        // Now 55.50 + 70.00 + 21.00 = 146.50; the deleted 90.00 row was outside the window anyway.
        QCOMPARE(recebido,
                 somaPlana(u"SITUACAO = 'P' and DATA_PAGAMENTO between '2025-07-01' and '2026-06-15'"_qs, {},
                           "VALORTOTAL"));
        // Index 1 is August 2025, which now holds the 70.00 receipt moved out of July.
        QCOMPARE(d.Meses.at(1).Recebido, dinheiro("70.00")); // moved from July to August
    }
};

// Runs the tests under a core application without a GUI; the .moc include follows because Q_OBJECT
// is declared in this .cpp.
QTEST_GUILESS_MAIN(tst_PainelIntegration)
#include "tst_PainelIntegration.moc"
