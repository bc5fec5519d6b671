/*
 * Handles receivables over FINAN_CONTAS_RECEBER. The filtered SELECT joins the client, the request
 * number and the term and form descriptions. It derives ICONE from SITUACAO (2 for P, 3 for V, 1
 * otherwise) and DESC_SITUACAO as text. Because AND binds tighter than OR, a row must match the
 * company name pattern or the CNPJ pattern, and in both cases fall between :DataInicial and
 * :DataFinal and match :SITUACAO. Post overrides the base path completely. Rows that are not new
 * are posted as they are. A new row becomes one instalment or, under a longer term, is handed to
 * the instalment generator.
 */
#include "model/entities/TModelEntidadeContasReceber.h"

#include "model/entities/TModelEntidadeFinanceiroComum.h"
#include "model/operations/finance/TModelUtilsFinanceiroComum.h"
#include "model/operations/finance/TModelUtilsFinanceiroFactory.h"

namespace tervalis::model {

TModelEntidadeContasReceber::TModelEntidadeContasReceber()
    : TModelEntidade(
          {kClassName, kUnitName, QStringLiteral("FINAN_CONTAS_RECEBER"),
           QStringLiteral(
               "select R.*, \rC.Razao_Social, \rC.CNPJ, \rse.NUMERO_SOLICIT, \rcp.condicao_pagamento "
               "desc_Condicao_Pagamento, \rfp.forma_pagamento desc_Forma_Pagamento, \rcase \rwhen R.SITUACAO "
               "= 'P' "
               "then 2 \rwhen R.SITUACAO = 'V' then 3 else 1 \rEND ICONE, \rcase \rwhen R.SITUACAO = 'A' "
               "THEN "
               "'ABERTO' \rwhen R.SITUACAO = 'V' THEN 'VENCIDO' \rwhen R.SITUACAO = 'P' THEN 'PAGO' \rEND "
               "DESC_SITUACAO \rfrom FINAN_CONTAS_RECEBER R \rLEFT JOIN solicitacao_ensaio se ON se.CODIGO = "
               "r.SOLICITACAO\rleft join cad_clientes C on C.Codigo = R.CLIENTE \rleft join "
               "cad_condicao_pagamento "
               "cp on cp.codigo = R.condicao_pagamento \rleft join cad_forma_pagamento fp on fp.codigo = "
               "r.forma_pagamento where \rUPPER(Razao_Social) like UPPER(:CONSULTA) and DATA_VENCIMENTO "
               "between "
               ":DataInicial AND :DataFinal and UPPER(SITUACAO) like UPPER(:SITUACAO) or \rCNPJ like "
               ":CONSULTA and "
               "DATA_VENCIMENTO between :DataInicial AND :DataFinal and UPPER(SITUACAO) like "
               "UPPER(:SITUACAO) "
               "\rorder by R.DATA_VENCIMENTO, R.codigo"),
           QStringLiteral("select * from FINAN_CONTAS_RECEBER order by codigo"), TPostForm::Plain})
{
}

IModelEntidade::Ptr TModelEntidadeContasReceber::New()
{
    return IModelEntidade::Ptr(new TModelEntidadeContasReceber());
}

void TModelEntidadeContasReceber::ConfigCampos()
{
    financeiro::GravavelSeExiste(FSQl, QStringLiteral("Razao_Social"));
    financeiro::GravavelSeExiste(FSQl, QStringLiteral("DESC_SITUACAO"));
    financeiro::GravavelSeExiste(FSQl, QStringLiteral("NUMERO_SOLICIT"));
    financeiro::MoedaSeExiste(FSQl, QStringLiteral("VALOR"));
    financeiro::MoedaSeExiste(FSQl, QStringLiteral("JUROSMULTA"));
    financeiro::MoedaSeExiste(FSQl, QStringLiteral("DESCONTO"));
    financeiro::MoedaSeExiste(FSQl, QStringLiteral("VALORTOTAL"));
}

IModelEntidade::Ptr TModelEntidadeContasReceber::Post()
{
    // TModelEntidade::Post is never called in this method, so none of the base stamping or checks
    // runs on any path here. Only an edit gets ID_USUARIO set.
    if (FSQl->state() != data::DataSet::State::Insert) {
        // An edited instalment is stored as edited; generating again would duplicate it.
        if (FSQl->state() == data::DataSet::State::Edit)
            FSQl->FieldByName(QStringLiteral("ID_USUARIO"))->AsInteger(IdUsuarioSessao());
        FSQl->Post();
        return shared_from_this();
    }

    // The instalment count comes from the term code typed in CONDICAO_PAGAMENTO.
    const int n =
        financeiro::QuantidadeParcelas(FSQl->FieldByName(QStringLiteral("CONDICAO_PAGAMENTO"))->AsString());
    // Fewer than two instalments: the typed row itself is stored. For n = 1, QTDPARCELAS becomes
    // "1/1" and the session user is stamped before the dataset's Post.
    if (n < 2) {
        FSQl->FieldByName(QStringLiteral("QTDPARCELAS"))->AsString(QStringLiteral("1/") + QString::number(n));
        FSQl->FieldByName(QStringLiteral("ID_USUARIO"))->AsInteger(IdUsuarioSessao());
        FSQl->Post();
        return shared_from_this();
    }

    // Reads the raw field text of the typed row.
    const auto texto = [this](const char* aCampo) {
        return FSQl->FieldByName(QString::fromLatin1(aCampo))->AsString();
    };
    // Every value the generator needs is copied out of the typed row before generation starts.
    const QDateTime vencimento = FSQl->FieldByName(QStringLiteral("DATA_VENCIMENTO"))->AsDateTime();
    const QString cliente = texto("CLIENTE"), descricao = texto("DESCRICAO"), nfse = texto("NUMERO_NFSE"),
                  solicitacao = texto("SOLICITACAO"), forma = texto("FORMA_PAGAMENTO"),
                  condicao = texto("CONDICAO_PAGAMENTO"), observacao = texto("OBSERVACAO");
    // VALORTOTAL goes in as the whole Valor and JUROSMULTA as a separate amount. The split across
    // instalments is left to the generator.
    const core::Money total = FSQl->FieldByName(QStringLiteral("VALORTOTAL"))->AsMoney();
    const core::Money juros = FSQl->FieldByName(QStringLiteral("JUROSMULTA"))->AsMoney();

    // Runs where the caller runs it (the screens use the task runner); a failure is thrown and the
    // typed row stays in insert with the user's input.
    TModelUtilsFinanceiroFactory::New()
        ->GerarParcelas()
        ->ParcelasContasReceber()
        ->DataVencimento(vencimento)
        ->IdCliente(cliente)
        ->Descricao(descricao)
        ->IdSolicitacao(solicitacao)
        ->NFSe(nfse)
        ->IdFormaPag(forma)
        ->IdCondicaoPag(condicao)
        ->Valor(total)
        ->JurosMulta(juros)
        ->Observacao(observacao)
        ->GerarParcelasContasReceber(0, 1);
    // On this path nothing here posts or cancels the typed row; only the generated instalments are
    // written.
    return shared_from_this();
}

} // namespace tervalis::model
