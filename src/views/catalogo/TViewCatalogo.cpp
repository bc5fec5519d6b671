#include "views/catalogo/TViewCatalogo.h"

#include "controllers/iController.h"
#include "data/DataSet.h"
#include "data/Field.h"
#include "model/iModelFactory.h"

#include <QAction>
#include <QCheckBox>
#include <QFrame>
#include <QLineEdit>
#include <QToolButton>
#include <QPushButton>

namespace tervalis::views {

TViewCatalogo::TViewCatalogo(QWidget* aParent) : TViewTemplate(aParent) {}

void TViewCatalogo::Relatorio(TRelatorio aRelatorio)
{
    FRelatorio = aRelatorio;
}

void TViewCatalogo::CaixaStatus(const QString& aAtivado, const QString& aDesativado, const QString& aRotulo)
{
    FAtivado = aAtivado;
    FDesativado = aDesativado;
    CheckBoxStatus = new QCheckBox(aAtivado);
    CheckBoxStatus->setObjectName(QStringLiteral("CheckBoxStatus"));
    Formulario().Extra(QStringLiteral("CheckBoxStatus"), CheckBoxStatus, aRotulo);
    connect(CheckBoxStatus, &QCheckBox::clicked, this, [this](bool aMarcado) { SetStatusEdit(aMarcado); });
}

void TViewCatalogo::SetStatusEdit(bool aAtivo)
{
    if (!CheckBoxStatus)
        return;
    CheckBoxStatus->setText(aAtivo ? FAtivado : FDesativado);
    CheckBoxStatus->setChecked(aAtivo);
    FStatusEdit = aAtivo ? QStringLiteral("1") : QStringLiteral("0");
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

void TViewCatalogo::FormCreate()
{
    TViewTemplate::FormCreate();
    if (!CheckBoxStatus)
        return;
    data::DataSet* ds = DataSource.DataSet();
    if (!ds)
        return;
    // The box shows the status of the record under the cursor: "0" is inactive, anything else
    // (a new record too) active.
    auto seguir = [this, ds] {
        data::Field* f = ds->IsEmpty() ? nullptr : ds->FindField(QStringLiteral("STATUS"));
        if (!f)
            return SetStatusEdit(true);
        const QVariant v = f->Value();
        const bool inativo = (v.typeId() == QMetaType::Bool && !v.toBool()) || f->AsString() == u"0";
        SetStatusEdit(!inativo);
    };
    connect(ds, &data::DataSet::currentChanged, this, seguir);
    connect(ds, &data::DataSet::rowsReset, this, seguir);
    seguir();
}

void TViewCatalogo::Imprimir()
{
    if (!FRelatorio)
        return;
    ((*FController->Model()->Relatorios()).*FRelatorio)()->ShowReport(this);
}

void TViewCatalogo::PreencherCampos()
{
    if (CheckBoxStatus)
        SetCampo(QStringLiteral("STATUS"), FStatusEdit);
}

} // namespace tervalis::views
