/*
 * Entity for bills. ConfigCampos sets up the joined and money columns. Post on an edit stores only
 * the row. Post on an insert reads the typed values, then in one transaction either finds a bill
 * already stored under this attempt's operation id or generates the receivables and inserts the
 * bill. After that it writes the new code into the row and posts it locally.
 */
#include "model/entities/TModelEntidadeFaturamento.h"

#include "core/TTervalisFormat.h"
#include "model/entities/TModelEntidadeFinanceiroComum.h"
#include "model/operations/finance/TModelUtilsFinanceiroComum.h"
#include "model/operations/finance/TModelUtilsFinanceiroFactory.h"

#include <QUuid>

namespace tervalis::model {

namespace {
// ID_OPERACAO is stored with the bill so that a repeated attempt can find a row an earlier attempt
// inserted.
const QString kSQLInsert = QStringLiteral(
    "INSERT INTO finan_faturamento SET DATA = :Data,VENCIMENTO_BOLETO = :VencimentoBoleto,COD_CLIENTE = "
    ":CodCliente,COD_SOLICITACAO = :CodSolicitacao,VALOR = :Valor,NUMERO_NFSE = :NumeroNFSe,AMOSTRAS = "
    ":Amostras,OBS = :Obs,FORMA_PAGAMENTO = :FormaPagamento,CONDICAO_PAGAMENTO = "
    ":CondicaoPagamento,ID_USUARIO = "
    ":IdUsuario,ID_OPERACAO = :IdOperacao");
}

// AND binds before OR, so each OR branch of the where repeats the date range: a bill matches by
// client name or by CNPJ, each within :DataInicial and :DataFinal.
TModelEntidadeFaturamento::TModelEntidadeFaturamento()
    : TModelEntidade(
          {kClassName, kUnitName, QStringLiteral("finan_faturamento"),
           QStringLiteral(
               "select F.*, \rfp.forma_pagamento desc_Pagamento, \rcp.condicao_pagamento desc_Condicao, "
               "\rC.Razao_Social, \rC.CNPJ \rfrom finan_faturamento as F \rleft join cad_clientes as C on "
               "C.Codigo = "
               "F.COD_CLIENTE \rleft join cad_forma_pagamento fp on fp.codigo = f.forma_pagamento \rleft "
               "join "
               "cad_condicao_pagamento cp on cp.codigo = f.condicao_pagamento \rwhere Razao_Social like "
               ":Consulta "
               "and Data between :DataInicial AND :DataFinal or \rCNPJ like :Consulta and Data between "
               ":DataInicial "
               "AND :DataFinal \rorder by data, codigo"),
           QStringLiteral("select F.* from finan_faturamento as F order by F.codigo"), TPostForm::Plain})
{
}

IModelEntidade::Ptr TModelEntidadeFaturamento::New()
{
    return IModelEntidade::Ptr(new TModelEntidadeFaturamento());
}

void TModelEntidadeFaturamento::ConfigCampos()
{
    // These exist only with the joined screen select, hence the check. Each one found is marked
    // writable so the row can carry it.
    financeiro::GravavelSeExiste(FSQl, QStringLiteral("desc_Pagamento"));
    financeiro::GravavelSeExiste(FSQl, QStringLiteral("desc_Condicao"));
    financeiro::GravavelSeExiste(FSQl, QStringLiteral("Razao_Social"));
    financeiro::MoedaSeExiste(FSQl, QStringLiteral("VALOR"));
}

IModelEntidade::Ptr TModelEntidadeFaturamento::Post()
{
    if (FSQl->state() == data::DataSet::State::Edit) {
        // A stored bill has its receivables already; an edit only stores the row.
        FSQl->FieldByName(QStringLiteral("ID_USUARIO"))->AsInteger(IdUsuarioSessao());
        FSQl->Post();
        return shared_from_this();
    }
    // In any other state, such as browsing, nothing is posted.
    if (FSQl->state() != data::DataSet::State::Insert)
        return shared_from_this();

    const auto texto = [this](const char* aCampo) {
        return financeiro::Texto(FSQl, QString::fromLatin1(aCampo));
    };
    const QDateTime vencimento = FSQl->FieldByName(QStringLiteral("VENCIMENTO_BOLETO"))->AsDateTime();
    const QDate dataCampo = FSQl->FieldByName(QStringLiteral("DATA"))->AsDate();
    // An empty or invalid DATA falls back to today. For example, a bill typed with no date is
    // stored with the current date.
    const QDate data = dataCampo.isValid() ? dataCampo : QDate::currentDate();
    const QString cliente = texto("COD_CLIENTE"), amostras = texto("AMOSTRAS"),
                  solicitacao = texto("COD_SOLICITACAO"), nfse = texto("NUMERO_NFSE"),
                  forma = texto("FORMA_PAGAMENTO"), condicao = texto("CONDICAO_PAGAMENTO"),
                  obs = texto("OBS");
    const core::Money valor = FSQl->FieldByName(QStringLiteral("VALOR"))->AsMoney();
    const int usuario = IdUsuarioSessao();
    quint64 codigo = 0;

    // Runs where the caller runs it (the screen uses the task runner). A failure is thrown: nothing is
    // stored and the bill stays in insert with the user's input.
    {
        auto q = config::TModelConnectionFactory::New()->Query();
        // Receivables, the request's billing flag and the bill row: all or nothing.
        // Chosen once for every attempt: a bill stored by an attempt whose answer was lost is found
        // by it, and its request is "SIM" already, so nothing is generated twice.
        const QString operacao = QUuid::createUuid().toString(QUuid::WithoutBraces);
        financeiro::EmTransacao(
            *q,
            [&] {
                // Lookup first. If a bill with this operation id exists, its code is taken and
                // generation is skipped, so a retry does not create receivables twice.
                q->Params(QStringLiteral("IdOperacao"), operacao)
                    ->OpenSQL(QStringLiteral("select f.CODIGO from finan_faturamento f where f.ID_OPERACAO = "
                                             ":IdOperacao"));
                if (!q->DataSet()->IsEmpty()) {
                    codigo = static_cast<quint64>(q->DataSet()->Fields(0)->AsInteger());
                    return;
                }
                // The receivables are written through q, the same query and transaction as the
                // insert below.
                TModelUtilsFinanceiroFactory::New()
                    ->GerarParcelas()
                    ->ParcelasContasReceber()
                    ->QueryGravacao(q)
                    ->DataVencimento(vencimento)
                    ->IdCliente(cliente)
                    ->Descricao(amostras)
                    ->IdSolicitacao(solicitacao)
                    ->NFSe(nfse)
                    ->IdFormaPag(forma)
                    ->IdCondicaoPag(condicao)
                    ->Valor(valor)
                    ->Observacao(obs)
                    ->GerarParcelasContasReceber(0, 1);
                // Only the insert is wrapped. Its failure goes to financeiro::Falhar with this
                // message, and errors from generating the receivables propagate as they are.
                try {
                    q->Params(QStringLiteral("Data"), core::TTervalisFormat::ToDate(data))
                        ->Params(QStringLiteral("VencimentoBoleto"),
                                 core::TTervalisFormat::ToDate(vencimento))
                        ->Params(QStringLiteral("CodCliente"), cliente)
                        ->Params(QStringLiteral("CodSolicitacao"), solicitacao)
                        ->Params(QStringLiteral("Valor"), core::TTervalisFormat::ToConvert(valor, 2))
                        ->Params(QStringLiteral("NumeroNFSe"), nfse)
                        ->Params(QStringLiteral("Amostras"), amostras)
                        ->Params(QStringLiteral("Obs"), obs)
                        ->Params(QStringLiteral("FormaPagamento"), forma)
                        ->Params(QStringLiteral("CondicaoPagamento"), condicao)
                        ->Params(QStringLiteral("IdUsuario"), QString::number(usuario))
                        ->Params(QStringLiteral("IdOperacao"), operacao)
                        ->ExecuteSQL(kSQLInsert);
                    // LastInsertId gives the new bill's code, which is then copied into the local
                    // row.
                    codigo = q->LastInsertId();
                } catch (const std::exception& e) {
                    financeiro::Falhar(QStringLiteral("Erro ao salvar o faturamento. Retorno do servidor: "),
                                       e, kClassName, kUnitName);
                }
            },
            TRepeticao::Protegida);
    }
    // Reached only when the transaction did not throw. The row gets the user and the stored code,
    // then is posted and committed locally.
    FSQl->FieldByName(QStringLiteral("ID_USUARIO"))->AsInteger(usuario);
    FSQl->FieldByName(QString::fromLatin1(kKeyField))->AsInteger(static_cast<qint64>(codigo));
    FSQl->Post();
    FSQl->CommitUpdates(); // stored by the billing transaction
    return shared_from_this();
}

} // namespace tervalis::model
