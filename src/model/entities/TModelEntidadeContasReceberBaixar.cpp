/*
 * Settles one receivable instalment. The filtered SELECT loads the FINAN_CONTAS_RECEBER row whose
 * codigo equals :Codigo and joins the account name, the request number, the client name and CNPJ,
 * and the descriptions of the payment term and form. ConfigCampos lets the joined columns be
 * written and formats the money columns. Post builds a TBaixaParcela from the row for the credit
 * side and passes it to financeiro::Liquidar. The Plain form leaves stamping to that path.
 */
#include "model/entities/TModelEntidadeContasReceberBaixar.h"

#include "model/entities/TModelEntidadeFinanceiroComum.h"

namespace tervalis::model {

TModelEntidadeContasReceberBaixar::TModelEntidadeContasReceberBaixar()
    : TModelEntidade(
          {kClassName, kUnitName, QStringLiteral("FINAN_CONTAS_RECEBER"),
           QStringLiteral(
               "select R.*, \rC.Razao_Social, \rC.CNPJ, \rse.NUMERO_SOLICIT, \rcc.NOME_CONTA, "
               "\rcp.condicao_pagamento desc_Condicao_Pagamento, \rfp.forma_pagamento desc_Forma_Pagamento "
               "\rfrom "
               "FINAN_CONTAS_RECEBER R \rLEFT JOIN cad_contas cc ON cc.CODIGO = R.ID_CONTA\rLEFT JOIN "
               "solicitacao_ensaio se ON se.CODIGO = R.SOLICITACAO\rleft join cad_clientes C on C.Codigo = "
               "R.CLIENTE "
               "\rleft join cad_condicao_pagamento cp on cp.codigo = R.condicao_pagamento \rleft join "
               "cad_forma_pagamento fp on fp.codigo = R.forma_pagamento \rwhere R.codigo = :Codigo "),
           QStringLiteral("select * from FINAN_CONTAS_RECEBER order by codigo"), TPostForm::Plain})
{
}

IModelEntidade::Ptr TModelEntidadeContasReceberBaixar::New()
{
    return IModelEntidade::Ptr(new TModelEntidadeContasReceberBaixar());
}

void TModelEntidadeContasReceberBaixar::ConfigCampos()
{
    financeiro::GravavelSeExiste(FSQl, QStringLiteral("Razao_Social"));
    financeiro::GravavelSeExiste(FSQl, QStringLiteral("DESC_SITUACAO"));
    financeiro::GravavelSeExiste(FSQl, QStringLiteral("NUMERO_SOLICIT"));
    financeiro::GravavelSeExiste(FSQl, QStringLiteral("NOME_CONTA"));
    financeiro::MoedaSeExiste(FSQl, QStringLiteral("VALOR"));
    financeiro::MoedaSeExiste(FSQl, QStringLiteral("JUROSMULTA"));
    financeiro::MoedaSeExiste(FSQl, QStringLiteral("DESCONTO"));
    financeiro::MoedaSeExiste(FSQl, QStringLiteral("VALORTOTAL"));
}

IModelEntidade::Ptr TModelEntidadeContasReceberBaixar::Post()
{
    // Unless financeiro::Editando accepts the dataset's state, there is nothing to settle and the
    // entity is returned unchanged.
    if (!financeiro::Editando(FSQl))
        return shared_from_this();
    const auto texto = [this](const char* aCampo) {
        return financeiro::Texto(FSQl, QString::fromLatin1(aCampo));
    };
    // BaixaDaLinha fills the shared settlement fields from the current row. The receivable side
    // then sets the client from CLIENTE, supplier "0" and type "C", the mirror of the payable
    // settlement.
    TBaixaParcela baixa = financeiro::BaixaDaLinha(FSQl, QStringLiteral("finan_contas_receber"));
    baixa.IdCliente = texto("CLIENTE");
    baixa.IdFornecedor = QStringLiteral("0");
    baixa.Tipo = QStringLiteral("C");
    // Example: Razao_Social "Beta", NUMERO_SOLICIT "77", NUMERO_NFSE "501" and QTDPARCELAS "1/2"
    // give "Recebimento do cliente: Beta, Ref Solicitação nº: 77, NFSe nº: 501, Parcela paga nº:
    // 1/2".
    baixa.Descricao = QStringLiteral("Recebimento do cliente: ") + texto("Razao_Social") +
                      QStringLiteral(", Ref Solicitação nº: ") + texto("NUMERO_SOLICIT") +
                      QStringLiteral(", NFSe nº: ") + texto("NUMERO_NFSE") +
                      QStringLiteral(", Parcela paga nº: ") + texto("QTDPARCELAS");

    // If Liquidar throws, Post leaves without reaching the return.
    financeiro::Liquidar(FSQl, baixa);
    return shared_from_this();
}

} // namespace tervalis::model
