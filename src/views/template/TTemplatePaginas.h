#pragma once

#include <QString>

class QAction;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QFrame;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QListView;
class QPushButton;
class QTabWidget;
class QToolButton;
class QWidget;

namespace tervalis::views {

class TLinkListViewPadrao;

// The widgets of a registry screen's two pages, built in one place with the template's look
// (TViewTemplate.qss). The template (TViewTemplate) owns them and gives them their behaviour.
struct TTemplatePaginas
{
    struct TAcoes
    {
        QAction* Novo;
        QAction* Editar;
        QAction* Salvar;
        QAction* Excluir;
        QAction* Cancelar;
        QAction* Pesquisar;
        QAction* Voltar;
        QAction* VoltarForm;
        QAction* Imprimir;
        QAction* Adicional1;
        QAction* Adicional2;
        QAction* Adicional3;
    };

    // Builds both pages inside aForm, the buttons showing their actions.
    void Construir(QWidget* aForm, const TAcoes& aAcoes);
    // A button drawn like the template's and kept in step with aAcao (caption, hint, enabled);
    // with aDispara a click triggers the action.
    static QPushButton* Botao(const QString& aNome, QAction* aAcao, QWidget* aPai, const QString& aEstilo,
                              bool aDispara = true);

    // objectName = member name
    QFrame* RecBackgroud = nullptr;
    QTabWidget* TabControlMain = nullptr;
    QWidget* TabItemMain = nullptr;
    QLabel* lblTitulo = nullptr;
    QTabWidget* TabControl = nullptr;
    QWidget* TabLista = nullptr;
    QWidget* TabCadastro = nullptr;
    QWidget* LayoutFiltro = nullptr;
    QCheckBox* chkStatus = nullptr;
    QLineEdit* edtPesquisa = nullptr;
    QToolButton* btnPesquisar = nullptr;
    QWidget* lyFiltroData = nullptr;
    QDateEdit* DataInicial = nullptr;
    QDateEdit* DataFinal = nullptr;
    QComboBox* cbFiltro = nullptr;
    QPushButton* btnNovo = nullptr;
    QPushButton* btnExcluir = nullptr;
    QPushButton* btnImprimir = nullptr;
    QListView* ListView = nullptr;
    QPushButton* btnEditar = nullptr;
    QPushButton* btnCancelar = nullptr;
    QPushButton* btnSalvar = nullptr;
    QPushButton* btnVoltar = nullptr;
    QWidget* LayoutCadastroEdit = nullptr;
    // The bars of the list and record pages, where a screen's own buttons go.
    QHBoxLayout* BarraLista = nullptr;
    QHBoxLayout* BarraCadastro = nullptr;
    TLinkListViewPadrao* LinkListViewPadrao = nullptr;
};

} // namespace tervalis::views
