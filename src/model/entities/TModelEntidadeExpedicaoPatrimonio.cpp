#include "model/entities/TModelEntidadeExpedicaoPatrimonio.h"

#include "config/TModelConnectionFactory.h"
#include "data/DataSet.h"
#include "model/operations/expedition/TModelUtilsPatrimonioUpdate.h"
#include "model/operations/requests/TModelUtilsSolicitacaoComum.h"

namespace tervalis::model {

namespace {
const QString kPatrimonio = QStringLiteral("PATRIMONIO");

QString textoDe(const QVariant& AValue)
{
    return AValue.isNull() ? QString() : AValue.toString().trimmed();
}
} // namespace

TModelEntidadeExpedicaoPatrimonio::TModelEntidadeExpedicaoPatrimonio()
    : TModelEntidade(
          {kClassName, kUnitName, QStringLiteral("expedicao_patrimonio"),
           QStringLiteral(
               "select \rep.*, \rp.objeto, \rp.serie, \rp.Categoria, \rp.COD_INTERNO, \res.datasaida, "
               "\rf.nome "
               "NOME_FUNCIONARIO, \rse.numero_solicit NUMERO_SOLICITACAO\rfrom expedicao_patrimonio ep "
               "\rleft join "
               "cad_patrimonio p on p.codigo = ep.patrimonio \rleft join expedicao_saida es on es.codigo = "
               "ep.expedicao_saida \rleft join cad_funcionarios f on f.codigo = es.funcionario \rleft join "
               "solicitacao_ensaio se on se.codigo = es.cod_solicitacao where \rep.EXPEDICAO_SAIDA = "
               ":Consulta and "
               "p.SERIE like :Serie \rorder by ep.codigo"),
           QStringLiteral("select * from expedicao_patrimonio order by codigo"), TPostForm::EditStampOnly})
{
}

IModelEntidade::Ptr TModelEntidadeExpedicaoPatrimonio::New()
{
    return IModelEntidade::Ptr(new TModelEntidadeExpedicaoPatrimonio());
}

void TModelEntidadeExpedicaoPatrimonio::ConfigCampos()
{
    // Joined columns, so the screen can show a piece just chosen; the plain open has none of them.
    for (const auto* nome : {"objeto", "serie", "COD_INTERNO", "Categoria", "datasaida", "NOME_FUNCIONARIO",
                             "NUMERO_SOLICITACAO"}) {
        const QString campo = QString::fromLatin1(nome);
        if (FSQl->FindField(campo)) {
            Gravavel(campo);
            NaoObrigatorio(campo);
        }
    }
}

IModelEntidade::Ptr TModelEntidadeExpedicaoPatrimonio::Edit()
{
    TModelEntidade::Edit();
    FPatrimonioAnterior = textoDe(FSQl->FieldByName(kPatrimonio)->Value());
    return shared_from_this();
}

void TModelEntidadeExpedicaoPatrimonio::marcarUso(const QString& APatrimonio, bool AEmUso)
{
    if (APatrimonio.isEmpty())
        return;
    if (!FPatrimonioUpdate)
        FPatrimonioUpdate = TModelUtilsPatrimonioUpdate::New();
    FPatrimonioUpdate->IdPatrimonio(APatrimonio)->UsoPatrimonio(AEmUso)->Update();
}

IModelEntidade::Ptr TModelEntidadeExpedicaoPatrimonio::Post()
{
    const auto estado = FSQl->state();
    if (estado != data::DataSet::State::Insert && estado != data::DataSet::State::Edit)
        return TModelEntidade::Post();
    const QString novo = textoDe(FSQl->FieldByName(kPatrimonio)->Value());
    QString anterior = FPatrimonioAnterior.value_or(QString());
    if (estado == data::DataSet::State::Edit && !FPatrimonioAnterior)
        anterior = textoDe(FSQl->CurrentOldValue(FSQl->FieldByName(kPatrimonio)->Index()));
    // The row is checked and posted first, so a refused row flips no flag.
    TModelEntidade::Post();
    FPatrimonioAnterior.reset();
    if (estado == data::DataSet::State::Insert) {
        marcarUso(novo, true);
    } else if (novo != anterior) {
        marcarUso(anterior, false);
        marcarUso(novo, true);
    }
    return shared_from_this();
}

void TModelEntidadeExpedicaoPatrimonio::ExcluirDependentes()
{
    if (FSQl->IsEmpty() || FSQl->state() == data::DataSet::State::Insert)
        return; // a row being typed in has not taken its piece yet
    const data::Field* codigo = FSQl->FieldByName(QString::fromLatin1(kKeyField));
    const data::Field* patrimonio = FSQl->FieldByName(kPatrimonio);
    // While being edited, the piece the row holds is the one it had before the edit.
    const QString peca = FSQl->state() == data::DataSet::State::Edit && FPatrimonioAnterior
                             ? *FPatrimonioAnterior
                             : textoDe(patrimonio->Value());
    if (codigo->IsNull()) {
        // Posted but never sent: only the piece was taken.
        marcarUso(peca, false);
        return;
    }
    const QString item = codigo->AsString();
    try {
        const auto query = config::TModelConnectionFactory::New()->Query();
        const auto update = TModelUtilsPatrimonioUpdate::New();
        update->QueryGravacao(query);
        solicitacao::EmTransacao(*query, [&] {
            if (!peca.isEmpty())
                update->IdPatrimonio(peca)->UsoPatrimonio(false)->Update();
            query->Params(QString::fromLatin1(kKeyField), item)
                ->ExecuteSQL(QStringLiteral("DELETE FROM expedicao_patrimonio WHERE CODIGO = :CODIGO"));
        });
    } catch (const std::exception& e) {
        raise(solicitacao::TextoDoErro(e));
    }
}

} // namespace tervalis::model
