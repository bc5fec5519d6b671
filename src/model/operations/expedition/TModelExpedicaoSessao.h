#pragma once

#include "data/DataSession.h"

#include <QString>

namespace tervalis::data {
class DataSet;
}

namespace tervalis::model::expedicao {

// The piece is taken only while it is free; the row lock of the update keeps two stations from
// taking it together. Zero rows affected: the piece is out on another expedition.
inline const QString kSQLTomarPatrimonio = QStringLiteral(
    "UPDATE cad_patrimonio SET EMUSO = 1, DATA_ALTERACAO = :DataAlteracao WHERE CODIGO = :Codigo AND "
    "COALESCE(EMUSO, 0) = 0");
// The piece is freed unless another item of an open expedition still has it out.
inline const QString kSQLLiberarPatrimonio = QStringLiteral(
    "UPDATE cad_patrimonio SET EMUSO = 0, DATA_ALTERACAO = :DataAlteracao WHERE CODIGO = :Codigo AND NOT "
    "EXISTS (SELECT 1 FROM expedicao_patrimonio ep JOIN expedicao_saida es ON es.CODIGO = ep.EXPEDICAO_SAIDA "
    "WHERE ep.PATRIMONIO = :Codigo AND ep.CODIGO <> COALESCE(:Item, 0) AND COALESCE(ep.VOLTOU, 0) = 0 AND "
    "es.STATUS = 1)");
inline const QString kSQLColeta = QStringLiteral(
    "update solicitacao_ensaio pc set pc.EM_COLETA = :EmColeta, pc.DATA_ALTERACAO = :DataAlteracao where "
    "pc.codigo = :Codigo");
inline const QString kErroEmUso = QStringLiteral("O patrimônio já está em uso em outra expedição.");

// Runs a statement through the dataset's own session: it joins the transaction the entity's query
// has open and, unlike a statement of that query, keeps the entity's rows open. Rows affected.
quint64 ExecutarNaSessao(data::DataSet& ADataSet, const QString& ASql, const data::ParamList& AParams);

} // namespace tervalis::model::expedicao
