#pragma once

#include "data/DataSet.h"
#include "data/Field.h"
#include "model/entities/TModelEntidade.h"
#include "model/operations/finance/TModelUtilsFinanceiroBaixa.h"

#include <QString>

namespace tervalis::model::financeiro {

// Column settings of the finance entities: each touches its column only when the open statement
// returned it (the plain statements lack the joined columns).
inline void GravavelSeExiste(data::DataSet* aDs, const QString& aCampo)
{
    if (data::Field* f = aDs->FindField(aCampo))
        f->ReadOnly(false);
}

inline void SomenteLeituraSeExiste(data::DataSet* aDs, const QString& aCampo)
{
    if (data::Field* f = aDs->FindField(aCampo))
        f->ReadOnly(true);
}

inline void MoedaSeExiste(data::DataSet* aDs, const QString& aCampo)
{
    if (data::Field* f = aDs->FindField(aCampo))
        f->DisplayFormat(QString::fromLatin1(TModelEntidade::kMoneyFormat));
}

// A column's text, empty when the statement did not return it.
inline QString Texto(data::DataSet* aDs, const QString& aCampo)
{
    const data::Field* f = aDs->FindField(aCampo);
    return f ? f->AsString() : QString();
}

inline bool Editando(data::DataSet* aDs)
{
    return aDs->state() == data::DataSet::State::Insert || aDs->state() == data::DataSet::State::Edit;
}

// The settlement of the instalment being edited, with what payables and receivables share
// (code, payment date, account, amounts); the caller adds the party, kind and description.
TBaixaParcela BaixaDaLinha(data::DataSet* aDs, const QString& aTabela);

// Runs the settlement where the caller runs it (the settle screens use the task runner). When it
// went through, the row is posted as it now stands on the server (paid); a failure is thrown, the
// row stays in edit and nothing is stored.
void Liquidar(data::DataSet* aDs, const TBaixaParcela& aBaixa);

} // namespace tervalis::model::financeiro
