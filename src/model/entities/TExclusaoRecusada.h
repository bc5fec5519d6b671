#pragma once

#include <QString>
#include <QVariant>

namespace tervalis::model {

// A delete the database refused because other rows still refer to the row: what refers to what
// (one table for every screen) and the sentence the user reads instead of the server's text.
class TExclusaoRecusada final
{
public:
    static constexpr auto kClassName = "TExclusaoRecusada";
    static constexpr auto kUnitName = "Tervalis.Model.Entidade.ExclusaoRecusada";

    // True when the text is the database refusing to delete a row that other rows still name.
    static bool Recusada(const QString& aErro);
    // "Este cliente possui propostas e solicitações e não pode ser excluído." for the row of aTabela
    // whose code is aCodigo, naming every kind of row that still refers to it (looked up now).
    // Empty when aTabela is not in the list or none of the listed rows refers to it (then the
    // server's text says more).
    static QString Mensagem(const QString& aTabela, const QVariant& aCodigo);
};

} // namespace tervalis::model
