/*
 * Reads a proposal's typed total next to the sum of its collection points' totals and turns a
 * mismatch into a confirmation question. Ler fills a TValorProposta from one query whose subselect
 * adds up the points, and Aviso then compares the two amounts. Aviso expects a value that came
 * from Ler: a default one has Existe false and yields no text.
 */
#include "model/operations/proposals/TModelPropostaValor.h"

#include "data/DataSet.h"
#include "data/Field.h"
#include "model/operations/proposals/TModelUtilsPropostaComum.h"

namespace tervalis::model {

QString TValorProposta::Aviso() const
{
    if (!Existe)
        return {};
    const QString soma = SomaPontos.toCurrencyString();
    // A null or zero typed value always asks, even when the points also sum to zero. The question
    // names the points' sum, which is what ValorParaSolicitacao would use instead.
    if (Vazio)
        return QStringLiteral("O valor total da proposta está em R$ 0,00, e a soma dos pontos de coleta é ") +
               soma + QStringLiteral(". Deseja continuar assim mesmo?");
    // Example: a typed 100,00 against points summing to 120,00 gives the difference message with
    // both amounts. Equal amounts fall through to the empty result.
    if (Digitado != SomaPontos)
        return QStringLiteral("O valor total da proposta (") + Digitado.toCurrencyString() +
               QStringLiteral(") difere da soma dos pontos de coleta (") + soma +
               QStringLiteral("). Deseja continuar assim mesmo?");
    return {};
}

TValorProposta TModelPropostaValor::Ler(int aCodigoProposta)
{
    TValorProposta valor;
    try {
        auto q = config::TModelConnectionFactory::New()->Query();
        // coalesce makes the sum 0 rather than NULL for a proposal with no points.
        q->Params(QStringLiteral("Codigo"), QString::number(aCodigoProposta))
            ->OpenSQL(QStringLiteral(
                "select p.VLOR_PROPOSTA, (select coalesce(sum(pc.VLR_TOTAL), 0) from proposta_ponto_coleta "
                "pc "
                "where pc.COD_PROPOSTA_COMERCIAL = p.CODIGO) as SOMA_PONTOS from proposta_comercial p where "
                "p.CODIGO = :Codigo"));
        data::DataSet* ds = q->DataSet();
        // An unknown code returns the default value: Existe is false, so Aviso gives no text.
        if (ds->IsEmpty())
            return valor;
        valor.Existe = true;
        // Plain decimal columns of a read, not money fields: taken from their decimal text.
        const auto dinheiro = [ds](const char* aCampo) {
            const data::Field* f = ds->FieldByName(QString::fromLatin1(aCampo));
            return f->IsNull() ? core::Money() : core::Money::fromDecimalText(f->AsString().trimmed());
        };
        valor.Digitado = dinheiro("VLOR_PROPOSTA");
        // Money() is the zero amount, so a NULL column and a typed 0 both count as empty.
        valor.Vazio = valor.Digitado == core::Money();
        valor.SomaPontos = dinheiro("SOMA_PONTOS");
    } catch (const std::exception& e) {
        // Falhar never returns, so the return below is reached only after a successful read.
        propostas::Falhar(QStringLiteral("Erro ao ler o valor da proposta. Retorno do servidor: "), e,
                          kClassName, kUnitName);
    }
    return valor;
}

} // namespace tervalis::model
