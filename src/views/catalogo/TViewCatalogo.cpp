#include "views/catalogo/TViewCatalogo.h"

#include "controllers/TControllerForms.h"

#include <QAction>
#include <QFrame>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

namespace tervalis::views {

TViewCatalogo::TViewCatalogo(QWidget* aParent) : TViewTemplate(aParent) {}

TViewCatalogo::TViewCatalogo(const QString& aChave, const TDeclaracao& aDeclaracao) : TViewTemplate(nullptr)
{
    Tela(aChave);
    aDeclaracao(*this);
    FormCreate();
}

void TViewCatalogo::Registrar(const QString& aChave, TDeclaracao aDeclaracao)
{
    controllers::TControllerForms::RegisterForm(aChave, [aChave, aDeclaracao = std::move(aDeclaracao)] {
        return new TViewCatalogo(aChave, aDeclaracao);
    });
}

void TViewCatalogo::SemNavegacao()
{
    if (auto* barra = findChild<QFrame*>(QStringLiteral("BarraLista")))
        barra->hide();
    for (QWidget* w : {static_cast<QWidget*>(edtPesquisa), static_cast<QWidget*>(btnPesquisar),
                       static_cast<QWidget*>(LayoutFiltro), static_cast<QWidget*>(btnNovo),
                       static_cast<QWidget*>(btnExcluir), static_cast<QWidget*>(btnImprimir)})
        w->hide();
    acNovo->setVisible(false);
    acExcluir->setVisible(false);
    acImprimir->setVisible(false);
}

} // namespace tervalis::views
