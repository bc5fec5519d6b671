#pragma once

#include "data/DataSet.h"
#include "data/Field.h"
#include "model/entities/TModelEntidade.h"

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

// The success message after instalments were generated.
void MensagemParcelasGeradas(const QString& aCorpo);

} // namespace tervalis::model::financeiro
