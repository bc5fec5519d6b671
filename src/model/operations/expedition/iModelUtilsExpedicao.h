#pragma once

#include "config/iModelConnection.h"

#include <QString>

#include <memory>

namespace tervalis::data {
class DataSet;
}

namespace tervalis::model {

class IModelEntidade;

// EMUSO of one patrimony piece ("1" while out on an expedition); stamps DATA_ALTERACAO.
// Runs through its own query, or, once given one by QueryGravacao, through that one and so inside
// the caller's open transaction.
class iModelUtilsPatrimonioUpdate
{
public:
    using Ptr = std::shared_ptr<iModelUtilsPatrimonioUpdate>;
    virtual ~iModelUtilsPatrimonioUpdate() = default;
    virtual Ptr IdPatrimonio(const QString& AValue) = 0;
    virtual Ptr UsoPatrimonio(bool AValue) = 0;
    virtual Ptr Update() = 0;
    virtual Ptr QueryGravacao(config::iModelConnectionQuery::Ptr AQuery) = 0;
};

// Deletes an expedition with its item rows, freeing its pieces and its request.
class iModelUtilsExcluirExpedicao
{
public:
    using Ptr = std::shared_ptr<iModelUtilsExcluirExpedicao>;
    virtual ~iModelUtilsExcluirExpedicao() = default;
    virtual Ptr CodigoExpedicao(const QString& AValue) = 0;
    virtual Ptr CodigoSolicitacao(const QString& AValue) = 0;
    virtual Ptr Excluir() = 0;
};

// Opens ("1") or finishes ("0") an expedition, stamping the return date and user.
class iModelUtilsExpedicaoStatus
{
public:
    using Ptr = std::shared_ptr<iModelUtilsExpedicaoStatus>;
    virtual ~iModelUtilsExpedicaoStatus() = default;
    virtual Ptr CodigoExpedicao(const QString& AValue) = 0;
    virtual Ptr Status(bool AValue) = 0;
    virtual Ptr Update() = 0;
};

// Each member is made on its first request and the same one returned afterwards.
class iModelUtilsExpedicaoFactory
{
public:
    using Ptr = std::shared_ptr<iModelUtilsExpedicaoFactory>;
    virtual ~iModelUtilsExpedicaoFactory() = default;
    virtual iModelUtilsExcluirExpedicao::Ptr ExcluirExpedicao() = 0;
    virtual iModelUtilsExpedicaoStatus::Ptr UpdateExpedicao() = 0;
};

// What reading one serial number in did.
enum class TLeituraSerie {
    NaoEncontrado, // no piece of this expedition has that serial
    JaRetornado,   // its return had been registered already; nothing changed
    Registrado     // its return is registered now and the piece is free
};

// Checks the pieces of one expedition back in and closes it; the finishing window binds its list to
// DataSet() and drives the rest.
class iModelExpedicaoFinalizar
{
public:
    using Ptr = std::shared_ptr<iModelExpedicaoFinalizar>;
    virtual ~iModelExpedicaoFinalizar() = default;
    // Lists the expedition's pieces.
    virtual Ptr CodigoExpedicao(const QString& AValue) = 0;
    virtual QString CodigoExpedicao() const = 0;
    // Lists every piece again.
    virtual Ptr Listar() = 0;
    // Registers the return of the piece with that serial; NaoEncontrado is for the screen to tell.
    virtual TLeituraSerie LerSerie(const QString& ASerie) = 0;
    // Listed pieces whose return is not registered yet.
    virtual int QtdRetornar() const = 0;
    virtual bool PodeFinalizar() const = 0;
    // Closes the expedition (the screen asked the user first) and returns true. Refused while
    // pieces are still out, counted afresh from the database.
    virtual bool Finalizar() = 0;
    // Leaving without finishing: the returns registered through this object are taken back (the
    // pieces out again), all in one transaction.
    virtual Ptr Cancelar() = 0;
    virtual data::DataSet* DataSet() = 0;
    virtual std::shared_ptr<IModelEntidade> Entidade() = 0;
};

} // namespace tervalis::model
