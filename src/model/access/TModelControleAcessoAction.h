/*
 * Declares the access-control action model, which links a user's stored permission rows, read by
 * user id with kSqlSelect, to the application's QActions and to a check tree used to edit them.
 * The setters return the object's own shared pointer so calls chain. Widgets, the selection model
 * and actions are held through QPointer, so they read as null once Qt destroys them.
 */
#pragma once

#include "model/access/TModelControleAcessoPermissoes.h"
#include "model/access/iModelControleAcesso.h"

#include <QPointer>

class QStandardItem;

namespace tervalis::model {

class TModelControleAcessoAction final : public iModelControleAcessoAction,
                                         public std::enable_shared_from_this<TModelControleAcessoAction>
{
public:
    static constexpr auto kClassName = "TModelControleAcessoAction";
    static constexpr auto kUnitName = "Tervalis.Model.ControleAcesso.Action";
    // :USUARIO is bound to the user's id; rows come back in codigo order.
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
    iModelControleAcessoActionPtr
    SalvarPermissoes(const std::shared_ptr<config::iModelConnectionQuery>& AQuery) override;

private:
    // Private, so instances only come from NewInstancy as shared_ptr; shared_from_this in the
    // chaining setters needs that ownership.
    TModelControleAcessoAction() = default;
    static bool categoria(const QStandardItem* AItem);

    // Both queries are kept across calls once made.
    config::iModelConnectionQuery::Ptr FQuery;           // made on first need
    config::iModelConnectionQuery::Ptr FQrPostPermissao; // made on first need
    QString FIdUsuario;
    QPointer<TModelControleAcessoArvore> FTreeViewActionList; // not owned
    QPointer<QItemSelectionModel> FSelecao;                   // not owned
    QList<QPointer<QAction>> FActionList;                     // not owned
    QStandardItem* FTempItem = nullptr;                       // the category node being filled
    // A one-shot read-ahead: TAcessosLidos::Tomar hands the rows back only for the same user id
    // and clears them in every case.
    TAcessosLidos FAcessosLidos;
};

} // namespace tervalis::model
