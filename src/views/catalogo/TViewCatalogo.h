#pragma once

#include "views/template/TViewTemplate.h"

#include <functional>

namespace tervalis::views {

// What the catalogue, finance and settings screens share beyond the template. A screen that is
// only its registry row and a declaration needs no class of its own:
//
//   TViewCatalogo::Registrar(FormKeys::Matriz, [](TViewCatalogo& v) {
//       v.Titulo(u"Cadastro de Matriz"_qs);
//       v.Pesquisa({u"Descricao"_qs});
//       v.Linhas({u"DESCRICAO"_qs});
//       v.Campos({TCampoCadastro::Edit(u"Descrição da Matriz"_qs, u"DESCRICAO"_qs).Obrigatorio()});
//   });
class TViewCatalogo : public TViewTemplate
{
    Q_OBJECT
public:
    using TDeclaracao = std::function<void(TViewCatalogo&)>;

    explicit TViewCatalogo(QWidget* aParent = nullptr);
    // The screen of the row aChave (tab text, entity, report) with what aDeclaracao adds.
    TViewCatalogo(const QString& aChave, const TDeclaracao& aDeclaracao);

    // Registers the screen of aChave with the opener.
    static void Registrar(const QString& aChave, TDeclaracao aDeclaracao);

    // The declarations a TDeclaracao makes.
    using TViewTemplate::Campos;
    using TViewTemplate::Disposicao;
    using TViewTemplate::FiltroData;
    using TViewTemplate::IconePorValor;
    using TViewTemplate::Linhas;
    using TViewTemplate::Pesquisa;
    using TViewTemplate::Titulo;
};

} // namespace tervalis::views
