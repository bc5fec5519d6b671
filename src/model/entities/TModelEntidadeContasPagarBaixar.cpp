/*
 * Settles one payable instalment. The filtered SELECT loads the FINAN_CONTAS_PAGAR row whose
 * CODIGO equals :CODIGO and joins the supplier name and CNPJ, the account name and the
 * descriptions of the payment term and form. It also turns SITUACAO into DESC_SITUACAO: A is
 * ABERTO, V is VENCIDO and P is PAGO. ConfigCampos lets those joined columns be written and
 * formats the money columns. Post copies the row into a TBaixaParcela and hands it to
 * financeiro::Liquidar. The Plain form means the base class stamps nothing on this row.
 */
#include "model/entities/TModelEntidadeContasPagarBaixar.h"

#include "model/entities/TModelEntidadeFinanceiroComum.h"

namespace tervalis::model {

TModelEntidadeContasPagarBaixar::TModelEntidadeContasPagarBaixar()
    : TModelEntidade(
          {kClassName, kUnitName, QStringLiteral("FINAN_CONTAS_PAGAR"),
           QStringLiteral(
               "select R.*, \rC.Razao_Social, \rcc.NOME_CONTA, \rC.CNPJ, \rcp.condicao_pagamento "
               "desc_Condicao_Pagamento, \rfp.forma_pagamento desc_Forma_Pagamento, \rcase \rwhen R.SITUACAO "
               "= 'A' "
               "THEN 'ABERTO' \rwhen R.SITUACAO = 'V' THEN 'VENCIDO' \rwhen R.SITUACAO = 'P' THEN 'PAGO' "
               "\rEND "
               "DESC_SITUACAO \rfrom FINAN_CONTAS_PAGAR R \rLEFT JOIN cad_contas cc ON cc.CODIGO = "
               "r.ID_CONTA "
               "\rleft join cad_fornecedor C on C.Codigo = R.fornecedor \rleft join cad_condicao_pagamento "
               "cp on "
               "cp.codigo = R.condicao_pagamento \rleft join cad_forma_pagamento fp on fp.codigo = "
               "r.forma_pagamento where \rR.CODIGO = :CODIGO "),
           QStringLiteral("select * from FINAN_CONTAS_PAGAR order by codigo"), TPostForm::Plain})
{
}

IModelEntidade::Ptr TModelEntidadeContasPagarBaixar::New()
{
    return IModelEntidade::Ptr(new TModelEntidadeContasPagarBaixar());
}

void TModelEntidadeContasPagarBaixar::ConfigCampos()
{
    // The ...SeExiste helpers take the column by name, so one settings list serves this SELECT and
    // the plain one, which has none of the joined columns.
    financeiro::GravavelSeExiste(FSQl, QStringLiteral("Razao_Social"));
    financeiro::GravavelSeExiste(FSQl, QStringLiteral("DESC_SITUACAO"));
    financeiro::GravavelSeExiste(FSQl, QStringLiteral("NOME_CONTA"));
    financeiro::MoedaSeExiste(FSQl, QStringLiteral("VALOR"));
    financeiro::MoedaSeExiste(FSQl, QStringLiteral("JUROSMULTA"));
    financeiro::MoedaSeExiste(FSQl, QStringLiteral("DESCONTO"));
    financeiro::MoedaSeExiste(FSQl, QStringLiteral("VALORTOTAL"));
}

IModelEntidade::Ptr TModelEntidadeContasPagarBaixar::Post()
{
    // Unless financeiro::Editando accepts the dataset's state, Post does nothing and returns the
    // entity unchanged.
    if (!financeiro::Editando(FSQl))
        return shared_from_this();
    const auto texto = [this](const char* aCampo) {
        return financeiro::Texto(FSQl, QString::fromLatin1(aCampo));
    };
    // BaixaDaLinha fills the settlement from the current row for the named table. The lines below
    // add the payable side: client "0", the supplier from FORNECEDOR and type "D".
    TBaixaParcela baixa = financeiro::BaixaDaLinha(FSQl, QStringLiteral("finan_contas_pagar"));
    baixa.IdCliente = QStringLiteral("0");
    baixa.IdFornecedor = texto("FORNECEDOR");
    baixa.Tipo = QStringLiteral("D");
    // Example: with Razao_Social "Alfa", TIPO_DESPESA "Frete", NOTA_FISCAL "123" and QTDPARCELAS
    // "2/3", the text reads "Pagamento do fornecedor: Alfa, Ref a despesa: Frete, NFe/Boleto nº:
    // 123, Parcela paga nº: 2/3".
    baixa.Descricao = QStringLiteral("Pagamento do fornecedor: ") + texto("Razao_Social") +
                      QStringLiteral(", Ref a despesa: ") + texto("TIPO_DESPESA") +
                      QStringLiteral(", NFe/Boleto nº: ") + texto("NOTA_FISCAL") +
                      QStringLiteral(", Parcela paga nº: ") + texto("QTDPARCELAS");

    // If Liquidar throws, the exception leaves Post before the return.
    financeiro::Liquidar(FSQl, baixa);
    return shared_from_this();
}

} // namespace tervalis::model
