/*
 * Gives catalogue screens two ways to be built. A subclass uses the plain constructor and declares
 * itself. Registrar stores an opener that builds a bare TViewCatalogo from a key and a
 * declaration.
 */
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
    // The declaration runs after Tela and before FormCreate, so it sees the key's settings and the
    // form is built from what it declared.
    aDeclaracao(*this);
    FormCreate();
}

void TViewCatalogo::Registrar(const QString& aChave, TDeclaracao aDeclaracao)
{
    // The lambda captures the key and the moved declaration by value, so they outlive Registrar.
    // Each time the screen is opened, a fresh screen is built with new.
    controllers::TControllerForms::RegisterForm(aChave, [aChave, aDeclaracao = std::move(aDeclaracao)] {
        return new TViewCatalogo(aChave, aDeclaracao);
    });
}

} // namespace tervalis::views
