/*
 * Helpers shared by the instalment generators and account operations. They split a total into
 * monthly instalments, read dates and amounts from screen text, read a payment term's instalment
 * count and lock account rows in a fixed order. ParcelasDaCondicao chains them: it reads the count
 * through QuantidadeParcelas, refuses a missing count or first due date, and only then calls
 * CalcularParcelas. TravarContas works only through the query it is given, so its locks belong to
 * the caller's open transaction.
 */
#include "model/operations/finance/TModelUtilsFinanceiroComum.h"

#include "core/TTervalisFormat.h"
#include "data/DataSet.h"
#include "data/Field.h"

#include <QLocale>

#include <algorithm>

namespace tervalis::model::financeiro {

namespace {

// Raw values are in ten-thousandths, so 100.00 over 3 is 1000000 / 3: q is 333333 and r is 1,
// there is no rounding up, and the cut gives 333300, which is 33.33.
core::Money parcelaBase(core::Money aTotal, int aQuantidade)
{
    const std::int64_t raw = aTotal.raw();
    std::int64_t q = raw / aQuantidade;
    const std::int64_t r = raw % aQuantidade;
    // Round the share to ten-thousandths, halves to even.
    const std::int64_t dobro = 2 * (r < 0 ? -r : r);
    // A remainder of exactly half goes to the even neighbour. Raw 7 over 2 gives q 3, r 1 and
    // dobro 2, and since q is odd it becomes 4; raw 5 over 2 stays 2.
    if (dobro > aQuantidade || (dobro == aQuantidade && (q % 2) != 0))
        q += (raw < 0 ? -1 : 1);
    // Cut to cents, as the decimal text would.
    return core::Money::fromRaw((q / 100) * 100);
}

} // namespace

QList<TListParcelas> CalcularParcelas(core::Money aTotal, core::Money aJuros, int aQuantidade,
                                      const QDateTime& aPrimeiroVencimento, int aInicio, int aPrimeiroNumero)
{
    QList<TListParcelas> lista;
    if (aQuantidade < 1)
        return lista;
    const core::Money parcela = parcelaBase(aTotal, aQuantidade);
    // With 100.00 over 3, the last instalment is 100.00 - 33.33 * 2 = 33.34.
    const core::Money ultima = aTotal - parcela * (aQuantidade - 1);
    const QString total = QString::number(aQuantidade);
    QDateTime vencimento = aPrimeiroVencimento;
    int numero = aPrimeiroNumero;
    // A positive aInicio skips the earlier positions, but the first one written still falls on
    // aPrimeiroVencimento. A due date on the 31st of January moves to the end of February and then
    // keeps that shorter day.
    for (int i = qMax(0, aInicio); i < aQuantidade; ++i) {
        const core::Money valor = (i == aQuantidade - 1 ? ultima : parcela) + aJuros;
        lista.append(
            {vencimento, core::TTervalisFormat::ToConvert(valor, 2), QString::number(numero) + u'/' + total});
        ++numero;
        // Same day next month, or that month's last day; each step starts from the previous date.
        vencimento = vencimento.addMonths(1);
    }
    return lista;
}

QDate LerData(const QString& aTexto)
{
    const QString texto = aTexto.trimmed();
    // The formats are tried in order: dd/MM/yyyy, then the first ten characters as an ISO date (so
    // a date-time text keeps its date), then the default locale's short format.
    QDate data = QDate::fromString(texto, QStringLiteral("dd/MM/yyyy"));
    if (!data.isValid())
        data = QDate::fromString(texto.left(10), Qt::ISODate);
    if (!data.isValid()) {
        data = QLocale().toDate(texto, QLocale::ShortFormat);
        // Two-digit years read as 19xx; the finance dates of this system are this century's.
        if (data.isValid() && data.year() < 1950)
            data = data.addYears(100);
    }
    return data;
}

int QuantidadeParcelas(const QString& aCondicao)
{
    auto query = config::TModelConnectionFactory::New()->Query();
    query->Params(QStringLiteral("Codigo"), aCondicao)
        ->OpenSQL(QStringLiteral("select * from cad_condicao_pagamento cp where cp.codigo = :Codigo"));
    data::DataSet* ds = query->DataSet();
    if (ds->IsEmpty())
        return 0;
    return static_cast<int>(ds->FieldByName(QStringLiteral("MAX_PARCELA"))->AsInteger());
}

QList<TListParcelas> ParcelasDaCondicao(const QString& aCondicao, core::Money aTotal, core::Money aJuros,
                                        const QDateTime& aPrimeiroVencimento, int aInicio,
                                        int aPrimeiroNumero, int& aQuantidade, const char* aClasse,
                                        const char* aUnidade)
{
    try {
        try {
            // The count is written to the caller's variable before any check, so it is set even
            // when the call is refused.
            aQuantidade = QuantidadeParcelas(aCondicao);
        } catch (const std::exception& e) {
            Falhar(QStringLiteral("Erro ao calcular quantidade máxima de parcelas. Retorno do servidor: "), e,
                   aClasse, aUnidade);
        }
        if (aQuantidade < 1)
            Recusar(QStringLiteral(
                        "A condição de pagamento não informa a quantidade de parcelas; nenhuma parcela foi "
                        "gerada."),
                    aClasse, aUnidade);
        if (!aPrimeiroVencimento.isValid())
            Recusar(QStringLiteral("A data do primeiro vencimento não foi informada."), aClasse, aUnidade);
        return CalcularParcelas(aTotal, aJuros, aQuantidade, aPrimeiroVencimento, aInicio, aPrimeiroNumero);
    } catch (const std::exception& e) {
        Falhar(kErroCalcular, e, aClasse, aUnidade);
    }
}

// Texts that do not parse as integers are skipped and repeated codes are locked once. Each lock is
// a SELECT ... FOR UPDATE on the caller's query, held until that transaction ends.
void TravarContas(config::iModelConnectionQuery& AQuery, const QStringList& AContas)
{
    QList<qint64> codigos;
    for (const QString& c : AContas) {
        bool ok = false;
        const qint64 codigo = c.trimmed().toLongLong(&ok);
        if (ok && !codigos.contains(codigo))
            codigos.append(codigo);
    }
    std::sort(codigos.begin(), codigos.end());
    for (const qint64 codigo : std::as_const(codigos))
        AQuery.Params(QStringLiteral("CODIGO"), QVariant(codigo))
            ->OpenSQL(
                QStringLiteral("select cc.codigo from cad_contas cc where cc.codigo = :CODIGO for update"));
}

core::Money LerValor(const QString& aTexto)
{
    const QString texto = aTexto.trimmed();
    if (texto.isEmpty())
        return {};
    return core::Money::parse(texto);
}

} // namespace tervalis::model::financeiro
