#include "model/entities/TModelEntidadeClientes.h"

#include "data/DataSet.h"
#include "data/Field.h"
#include "model/entities/TNomeCliente.h"
#include "model/operations/clients/TModelUtilsClienteExcluir.h"

namespace tervalis::model {

TModelEntidadeClientes::TModelEntidadeClientes()
    : TModelEntidade(
          {kClassName, kUnitName, QStringLiteral("CAD_CLIENTES"),
           // NOME_LISTA: what the list shows, the person's name when there is no company name.
           QStringLiteral("select *, ") + NomeClienteSql() +
               QStringLiteral(" as NOME_LISTA from CAD_CLIENTES where \rUPPER(NOME_FANTASIA) like "
                              "UPPER(:CONSULTA) or \rUPPER(RAZAO_SOCIAL) like UPPER(:CONSULTA) or "
                              "\rUPPER(NOME_DO_CLIENTE) like UPPER(:CONSULTA) or \rCNPJ LIKE :CONSULTA or "
                              "\rCOD_INTERNO LIKE :CONSULTA \rorder by codigo limit 50"),
           QStringLiteral("select * from CAD_CLIENTES order by codigo"), TPostForm::Stamped})
{
}

IModelEntidade::Ptr TModelEntidadeClientes::New()
{
    return IModelEntidade::Ptr(new TModelEntidadeClientes());
}

void TModelEntidadeClientes::ConfigCampos()
{
    if (data::Field* nome = FSQl->FindField(QStringLiteral("NOME_LISTA")))
        nome->DisplayLabel(QStringLiteral("Razão Social / Nome"));
}

void TModelEntidadeClientes::ExcluirDependentes()
{
    // A row the server never saw (or no row at all) has no links; an empty code would match
    // links stored with client 0.
    const data::Field* codigo = FSQl->FieldByName(QString::fromLatin1(kKeyField));
    if (FSQl->IsEmpty() || FSQl->state() == data::DataSet::State::Insert || codigo->IsNull())
        return;
    if (!FExcluir)
        FExcluir = TModelUtilsClienteExcluir::New();
    FExcluir->IdCliente(codigo->AsString())->Excluir();
}

} // namespace tervalis::model
