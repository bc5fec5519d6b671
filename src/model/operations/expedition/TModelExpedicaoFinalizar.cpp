/*
 * Drives the check-in of one expedition's pieces. CodigoExpedicao sets the code and lists the
 * items through the entity. Each LerSerie reopens the list filtered by one serial, marks the first
 * piece of it still out as returned, then lists everything again. Finalizar recounts from a fresh
 * list before asking the factory's status updater to close the expedition. FRegistrados keeps the
 * item codes returned through this object, so Cancelar can mark exactly those as out again in one
 * apply. A failed apply cancels the dataset's pending updates and rethrows.
 */
#include "model/operations/expedition/TModelExpedicaoFinalizar.h"

#include "core/EAvisoTervalis.h"
#include "core/ExceptionTervalis.h"
#include "data/DataSet.h"
#include "model/entities/TModelEntidade.h"
#include "model/entities/TModelEntidadeExpedicaoPatrimonio.h"
#include "model/operations/expedition/TModelUtilsExpedicaoFactory.h"
#include "model/operations/requests/TModelUtilsSolicitacaoComum.h"

#include <QDateTime>

namespace tervalis::model {

namespace {
// Field saying whether an item's piece came back; a null is read as not back, the same way the
// SQL's COALESCE(VOLTOU, 0) reads it.
const QString kVoltou = QStringLiteral("VOLTOU");

bool voltou(const QVariant& AValue)
{
    return !AValue.isNull() && AValue.toBool();
}
} // namespace

// With no factory given, a TModelUtilsExpedicaoFactory is made here, so Finalizar always has an
// UpdateExpedicao to call.
TModelExpedicaoFinalizar::TModelExpedicaoFinalizar(iModelUtilsExpedicaoFactory::Ptr AFactory)
    : FEntidade(TModelEntidadeExpedicaoPatrimonio::New()),
      FFactory(AFactory ? std::move(AFactory) : TModelUtilsExpedicaoFactory::New())
{
}

iModelExpedicaoFinalizar::Ptr TModelExpedicaoFinalizar::New(iModelUtilsExpedicaoFactory::Ptr AFactory)
{
    return Ptr(new TModelExpedicaoFinalizar(std::move(AFactory)));
}

void TModelExpedicaoFinalizar::raise(const QString& AMessage) const
{
    throw core::ExceptionTervalis(AMessage, QString::fromLatin1(kClassName), QString::fromLatin1(kUnitName));
}

data::DataSet* TModelExpedicaoFinalizar::DataSet()
{
    return FEntidade->DataSet();
}

// Backslash, percent and underscore each get a backslash put before them. For example "A_1%"
// becomes "A\_1\%", and a typed backslash is doubled so it cannot escape the character after it.
QString TModelExpedicaoFinalizar::PadraoSerie(const QString& ASerie)
{
    // A typed "%" or "_" would otherwise match other pieces and check the wrong one in.
    QString out;
    out.reserve(ASerie.size());
    for (const QChar c : ASerie) {
        if (c == u'\\' || c == u'%' || c == u'_')
            out += u'\\';
        out += c;
    }
    return out;
}

// Opens the entity with the current expedition code and the given serial pattern. Any
// std::exception comes back out as an ExceptionTervalis prefixed with kErroListar.
void TModelExpedicaoFinalizar::abrir(const QString& ASerie)
{
    try {
        FEntidade->Params(QStringLiteral("Consulta"), FCodigoExpedicao)
            ->Params(QStringLiteral("Serie"), ASerie)
            ->OpenParams()
            ->SetConfig();
    } catch (const std::exception& e) {
        raise(kErroListar + solicitacao::TextoDoErro(e));
    }
}

iModelExpedicaoFinalizar::Ptr TModelExpedicaoFinalizar::CodigoExpedicao(const QString& AValue)
{
    FCodigoExpedicao = AValue.trimmed();
    return Listar();
}

iModelExpedicaoFinalizar::Ptr TModelExpedicaoFinalizar::Listar()
{
    // The all-matching pattern, so every item of the expedition is listed.
    abrir(QStringLiteral("%%"));
    return shared_from_this();
}

// Counts rows whose VOLTOU is null or false; for example, rows holding 1, null and 0 give 2. An
// inactive dataset, or one without a VOLTOU field, gives 0.
int TModelExpedicaoFinalizar::QtdRetornar() const
{
    const data::DataSet* ds = FEntidade->DataSet();
    if (!ds->Active())
        return 0;
    const data::Field* campo = ds->FindField(kVoltou);
    if (!campo)
        return 0;
    int fora = 0;
    for (int row = 0; row < ds->RecordCount(); ++row)
        if (!voltou(ds->RowValue(row, campo->Index())))
            ++fora;
    return fora;
}

// Answers from the list as it stands now; Finalizar does not rely on it and recounts from a fresh
// list.
bool TModelExpedicaoFinalizar::PodeFinalizar() const
{
    return !FCodigoExpedicao.isEmpty() && FEntidade->DataSet()->Active() && QtdRetornar() == 0;
}

void TModelExpedicaoFinalizar::registrarRetorno()
{
    data::DataSet* ds = FEntidade->DataSet();
    // The item row and the freeing of its piece are applied together by the entity.
    const QString item = ds->FieldByName(QStringLiteral("CODIGO"))->AsString();
    // The cursor must already be on the item to register; LerSerie leaves it there.
    try {
        FEntidade->Edit();
        ds->FieldByName(kVoltou)->AsBoolean(true);
        ds->FieldByName(QStringLiteral("USUARIO_ENTRADA"))->AsInteger(TModelEntidade::IdUsuarioSessao());
        ds->FieldByName(QStringLiteral("DATA_ENTRADA"))->AsDateTime(QDateTime::currentDateTime());
        FEntidade->Post()->ApplyUpdates();
    } catch (...) {
        // Nothing half-registered stays in the list.
        if (ds->Active())
            ds->CancelUpdates();
        throw;
    }
    // Appended only after the apply succeeded, so Cancelar never takes back a return that was not
    // written.
    FRegistrados.append(item);
    // Reloads so the rows show what the database now holds.
    FEntidade->Refresh()->SetConfig();
}

iModelExpedicaoFinalizar::Ptr TModelExpedicaoFinalizar::Cancelar()
{
    // Nothing was registered through this object, so there is no query and no write.
    if (FRegistrados.isEmpty())
        return shared_from_this();
    // Lists again first so every registered item is in the dataset, whatever serial filter the
    // last read left on it.
    Listar();
    data::DataSet* ds = FEntidade->DataSet();
    try {
        for (ds->First(); !ds->Eof(); ds->Next()) {
            // Skips items registered by another window and items already taken back, so a repeated
            // call writes nothing twice.
            if (!FRegistrados.contains(ds->FieldByName(QStringLiteral("CODIGO"))->AsString()) ||
                !voltou(ds->FieldByName(kVoltou)->Value()))
                continue;
            FEntidade->Edit();
            ds->FieldByName(kVoltou)->AsBoolean(false);
            ds->FieldByName(QStringLiteral("USUARIO_ENTRADA"))->Clear();
            ds->FieldByName(QStringLiteral("DATA_ENTRADA"))->Clear();
            FEntidade->Post();
        }
        // Every row and every piece in one transaction: all taken back, or nothing.
        FEntidade->ApplyUpdates();
    } catch (...) {
        // FRegistrados is left as it is, so a later Cancelar can try the same items again.
        if (ds->Active())
            ds->CancelUpdates();
        throw;
    }
    FRegistrados.clear();
    Listar();
    return shared_from_this();
}

TLeituraSerie TModelExpedicaoFinalizar::LerSerie(const QString& ASerie)
{
    const QString serie = ASerie.trimmed();
    // A blank serial never reaches the query; it is reported as not found.
    if (!serie.isEmpty())
        abrir(PadraoSerie(serie));
    data::DataSet* ds = FEntidade->DataSet();
    if (serie.isEmpty() || ds->IsEmpty()) {
        Listar();
        return TLeituraSerie::NaoEncontrado; // the screen says so
    }
    // The first matching piece still out; when all are back there is nothing to register.
    bool achou = false;
    // The loop breaks on the first row still out and leaves the cursor there for registrarRetorno.
    // With two rows for the serial, one back and one out, the one still out is registered.
    for (ds->First(); !ds->Eof(); ds->Next())
        if (!voltou(ds->FieldByName(kVoltou)->Value())) {
            achou = true;
            break;
        }
    if (achou)
        registrarRetorno();
    // Every outcome ends on the full list, so the screen never stays filtered by one serial.
    Listar();
    return achou ? TLeituraSerie::Registrado : TLeituraSerie::JaRetornado;
}

bool TModelExpedicaoFinalizar::Finalizar()
{
    if (FCodigoExpedicao.isEmpty())
        throw core::EAvisoTervalis(QStringLiteral("Nenhuma expedição informada para finalizar."),
                                   QString::fromLatin1(kClassName), QString::fromLatin1(kUnitName));
    // Counted from a fresh list: another station may have added a piece meanwhile.
    Listar();
    // Status(false) runs the finishing statement, which checks again in the database and throws
    // kErroPecasFora if a piece is still out; FRegistrados is then kept.
    if (const int fora = QtdRetornar(); fora > 0)
        throw core::EAvisoTervalis(
            QStringLiteral("A expedição não pode ser finalizada: ainda há %1 patrimônio(s) a retornar.")
                .arg(fora),
            QString::fromLatin1(kClassName), QString::fromLatin1(kUnitName));
    // The screen asked the user before calling this.
    FFactory->UpdateExpedicao()->CodigoExpedicao(FCodigoExpedicao)->Status(false)->Update();
    FRegistrados.clear(); // kept: the expedition is closed with them
    return true;
}

} // namespace tervalis::model
