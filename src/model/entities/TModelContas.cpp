/*
 * Bank-account entity over CAD_CONTAS joined with the bank's name. On insert it fills in the
 * current balance, and it shows the three amounts in money format.
 */
#include "model/entities/TModelContas.h"

#include "data/DataSet.h"
#include "data/Field.h"

namespace tervalis::model {

TModelContas::TModelContas()
    : TModelEntidade({kClassName, kUnitName, QStringLiteral("CAD_CONTAS"),
                      QStringLiteral("SELECT cc.*, cb.banco nomeBanco \rfrom cad_contas cc \rLEFT JOIN "
                                     "cad_bancos cb ON cb.codigo = cc.BANCO \rwhere UPPER(cc.NOME_CONTA) "
                                     "like UPPER(:CONSULTA) AND cc.STATUS = :STATUS \rorder by cc.codigo"),
                      QStringLiteral("select * from CAD_CONTAS order by codigo"), TPostForm::Stamped})
{
}

IModelEntidade::Ptr TModelContas::New()
{
    return IModelEntidade::Ptr(new TModelContas());
}

IModelEntidade::Ptr TModelContas::Post()
{
    // Only new rows are affected; an edit keeps whatever current balance the account already has.
    if (FSQl->state() == data::DataSet::State::Insert) {
        data::Field* atual = FSQl->FindField(QStringLiteral("SALDO_ATUAL"));
        const data::Field* inicial = FSQl->FindField(QStringLiteral("SALDO_INICIAL"));
        // An opening balance of 1500.00 with an empty current balance posts both as 1500.00; a
        // current balance already typed in is kept.
        if (atual && inicial && atual->IsNull() && !inicial->IsNull())
            atual->AsMoney(inicial->AsMoney());
    }
    return TModelEntidade::Post();
}

void TModelContas::ConfigCampos()
{
    // nomeBanco comes from the join and is made editable here.
    Gravavel(QStringLiteral("nomeBanco"));
    FormatoMoeda(QStringLiteral("LIMITE"));
    FormatoMoeda(QStringLiteral("SALDO_INICIAL"));
    FormatoMoeda(QStringLiteral("SALDO_ATUAL"));
}

} // namespace tervalis::model
