/*
 * Declares the action permission model, built only through NewInstancy and chained through
 * shared_from_this like the other access-control models.
 */
#pragma once

#include "controllers/access/iModelControleAcesso.h"
#include "model/access/TModelControleAcessoPermissoes.h"

#include <QPointer>

class QStandardItem;

namespace tervalis::controllers {

class TModelControleAcessoAction final : public iModelControleAcessoAction,
                                         public std::enable_shared_from_this<TModelControleAcessoAction>
{
public:
    static constexpr auto kClassName = "TModelControleAcessoAction";
    static constexpr auto kUnitName = "Tervalis.Controller.ControleAcesso.Action";
    // The rows of one user, bound through :USUARIO and ordered by codigo.
    static inline const QString kSqlSelect =
        QStringLiteral("select * from cad_usuarios_permissoes where ID_USUARIO = :USUARIO order by codigo");

    static iModelControleAcessoActionPtr NewInstancy();

    iModelControleAcessoActionPtr ActionList(const QList<QAction*>& AValue) override;
    iModelControleAcessoActionPtr AplicarPermissoes() override;
    iModelControleAcessoActionPtr ConstroirArvoreActionList() override;
    iModelControleAcessoActionPtr CarregarPermissoesActionList() override;
    iModelControleAcessoActionPtr ExpandeArvoreActionList() override;
    iModelControleAcessoActionPtr IdUsuario(const QString& AValue) override;
    void SelecionaItem() override;
    iModelControleAcessoActionPtr SalvarPermissoes() override;
    iModelControleAcessoActionPtr TreeViewActionList(TModelControleAcessoArvore* AValue,
                                                     QItemSelectionModel* ASelecao) override;

    iModelControleAcessoActionPtr Acessos(const QStringList& AValue) override;
    QStringList Concedidos() const override;

private:
    TModelControleAcessoAction() = default;
    // True for nodes tagged as a category by ConstroirArvoreActionList; these carry no grant of
    // their own.
    static bool categoria(const QStandardItem* AItem);

    config::iModelConnectionQuery::Ptr FQuery; // made on first need
    QString FIdUsuario;
    // These QPointers turn null when their object is destroyed, which the tree methods check
    // before use.
    QPointer<TModelControleAcessoArvore> FTreeViewActionList; // not owned
    QPointer<QItemSelectionModel> FSelecao;                   // not owned
    QList<QPointer<QAction>> FActionList;                     // not owned
    // The tree model owns the node once it is appended; this pointer only tracks where leaves go
    // while building.
    QStandardItem* FTempItem = nullptr;                       // the category node being filled
    // Holds the list from Acessos, together with the user it was given for, until the next
    // AplicarPermissoes.
    model::TAcessosLidos FAcessosLidos;
};

} // namespace tervalis::controllers
