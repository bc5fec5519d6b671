/*
 * Turns a refused delete into a sentence the user can read. Recusada spots the server's
 * foreign-key refusal in an error text. Mensagem then finds the table in a fixed list of
 * referencing columns, runs one existence query per column against the row's code, and joins the
 * kinds of rows it finds into one sentence.
 */
#include "model/entities/TExclusaoRecusada.h"

#include "config/TModelConnectionFactory.h"
#include "data/DataSet.h"

#include <QStringList>

#include <vector>

namespace tervalis::model {

namespace {

// One referencing column: rows of Tabela whose Coluna holds the deleted row's code.
struct TReferencia
{
    const char* Tabela;
    const char* Coluna;
    const char* Nome; // what the user calls those rows, plural
};

// A table that other rows can refer to, with the words of its sentence and every listed column
// that points at it.
struct TReferido
{
    const char* Tabela;
    const char* Sujeito;    // "Este cliente"
    const char* Participio; // agrees with the subject: "excluído", "excluída"
    std::vector<TReferencia> Referencias;
};

// The keys of the schema, seen from the row being deleted. Names are constants, never input.
const std::vector<TReferido>& referidos()
{
    static const std::vector<TReferido> tabela = {
        {"cad_clientes",
         "Este cliente",
         "excluído",
         {{"proposta_comercial", "COD_CLIENTE", "propostas"},
          {"solicitacao_ensaio", "SOLICIT_CLIENTE", "solicitações"},
          {"finan_faturamento", "COD_CLIENTE", "faturamentos"},
          {"finan_contas_receber", "CLIENTE", "contas a receber"},
          {"finan_transacoes", "ID_CLIENTE", "movimentações financeiras"}}},
        {"cad_fornecedor",
         "Este fornecedor",
         "excluído",
         {{"finan_contas_pagar", "FORNECEDOR", "contas a pagar"},
          {"finan_transacoes", "ID_FORNECEDOR", "movimentações financeiras"}}},
        {"cad_contas",
         "Esta conta",
         "excluída",
         {{"finan_transacoes", "ID_CONTA", "movimentações financeiras"}}},
        {"cad_portaria",
         "Esta portaria",
         "excluída",
         {{"proposta_ponto_coleta", "COD_PORTARIA", "pontos de coleta de propostas"},
          {"solicitacao_ponto_coleta", "COD_PORTARIA", "pontos de coleta de solicitações"}}},
    };
    return tabela;
}

// "a", "a e b", "a, b e c".
QString enumerar(const QStringList& aNomes)
{
    // An empty list gives an empty string, and one name gives that name alone.
    if (aNomes.size() <= 1)
        return aNomes.value(0);
    // For ["propostas", "solicitações", "faturamentos"] this joins the first two with a comma and
    // then appends " e faturamentos".
    return aNomes.mid(0, aNomes.size() - 1).join(QStringLiteral(", ")) + QStringLiteral(" e ") +
           aNomes.last();
}

} // namespace

bool TExclusaoRecusada::Recusada(const QString& aErro)
{
    // MariaDB's error 1451.
    return aErro.contains(QStringLiteral("a parent row"), Qt::CaseInsensitive) &&
           aErro.contains(QStringLiteral("foreign key constraint fails"), Qt::CaseInsensitive);
}

QString TExclusaoRecusada::Mensagem(const QString& aTabela, const QVariant& aCodigo)
{
    for (const TReferido& r : referidos()) {
        if (aTabela.compare(QString::fromLatin1(r.Tabela), Qt::CaseInsensitive) != 0)
            continue;
        QStringList nomes;
        for (const TReferencia& ref : r.Referencias) {
            const QString nome = QString::fromUtf8(ref.Nome);
            // A kind of row already found is not queried again.
            if (nomes.contains(nome))
                continue;
            // Each check gets a fresh query, with aCodigo bound as :Codigo; only the table and
            // column names come from the constant list.
            auto query = config::TModelConnectionFactory::New()->Query();
            query->Params(QStringLiteral("Codigo"), aCodigo)
                ->OpenSQL(QStringLiteral("select 1 from ") + QString::fromLatin1(ref.Tabela) +
                          QStringLiteral(" where ") + QString::fromLatin1(ref.Coluna) +
                          QStringLiteral(" = :Codigo limit 1"));
            if (!query->DataSet()->IsEmpty())
                nomes << nome;
        }
        // Held by a table outside the list: the server's own words are the better ones.
        if (nomes.isEmpty())
            return {};
        // For a client that has proposals and billings this reads "Este cliente possui propostas e
        // faturamentos e não pode ser excluído."
        return QString::fromUtf8(r.Sujeito) + QStringLiteral(" possui ") + enumerar(nomes) +
               QStringLiteral(" e não pode ser ") + QString::fromUtf8(r.Participio) + u'.';
    }
    // A table missing from the list also gives an empty string.
    return {};
}

} // namespace tervalis::model
