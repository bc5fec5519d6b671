#pragma once

#include "controllers/iController.h"
#include "model/entities/TDataSource.h"
#include "model/search/iModelPesquisa.h"
#include "views/search/TExecuteInterface.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QListView;
class QPushButton;
class QStandardItemModel;

namespace tervalis::views {

// The search dialog: a search box over one registry's search model and the list of its rows.
// Picking a row fills the holder and calls the caller back; Escape closes without calling back.
class TViewPesquisa final : public QDialog
{
    Q_OBJECT
public:
    static constexpr auto kClassName = "TViewPesquisa";
    static constexpr auto kUnitName = "Tervalis.View.Pesquisa";
    static inline const QString kErroExibir =
        QStringLiteral("Ocorreu um erro ao exibir itens de pesquisa! Erro: ");
    static inline const QString kErroSelecionar = QStringLiteral("Erro ao selecionar na pesquisa, Erro: ");

    // The texts of an item beside its first line (textNome, the display role), its code (tag) and
    // its Id (tag string).
    enum Roles {
        RoleDescricao = Qt::UserRole + 1,
        RoleCampo1,
        RoleCampo2,
        RoleCampo3,
        RoleTag,
        RoleTagString,
    };

    explicit TViewPesquisa(QWidget* AParent = nullptr);
    ~TViewPesquisa() override;

    // Settings handed over by the launcher; a factory given here replaces the dialog's own.
    void FactoryPesquisa(model::iModelPesquisaFactoryPtr AFactory);
    void TipoPesquisa(model::TTipoPesquisa ATipo);
    void Titulo(const QString& ATitulo);
    void ParamStatus(model::TParamStatus AStatus, const QString& AValue);
    void ExecuteOnCloseInt(TExecuteOnCloseInt ACallback);
    void InterfaceInstace(iExecuteInterfacePtr AInterface);
    void IdPesquisa(const QString& AId);

    // The search with the box's text; raises the model's failure, the list left as it was.
    void Pesquisar();
    // Picks the current item: fills the holder, calls back and closes. Empty list: nothing.
    void Selecionar();

    model::iModelPesquisaPtr Model() const { return FPesqisa; }

protected:
    void showEvent(QShowEvent* AEvent) override;
    void keyPressEvent(QKeyEvent* AEvent) override;
    bool eventFilter(QObject* AWatched, QEvent* AEvent) override;

private:
    void preencherLista();
    void pesquisarEFocarLista();

    QLabel* txtTitulo;
    QLineEdit* edtPesquisa;
    QPushButton* btnPesquisar;
    QListView* ListView;
    QStandardItemModel* FItens;
    model::TDataSource FDataSource;

    model::iModelPesquisaFactoryPtr FFactoryPesquisa;
    model::iModelPesquisaPtr FPesqisa;
    controllers::iControllerPtr FController;
    QString FTitulo;
    QString FStatus;
    bool FParamPesquisa = false;
    TExecuteOnCloseInt FExecuteInterface;
    iExecuteInterfacePtr FInterfaceInstace;
    QString FIdPesquisa;
};

} // namespace tervalis::views
