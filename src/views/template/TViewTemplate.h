#pragma once

#include "controllers/TFormAba.h"
#include "controllers/iController.h"
#include "controllers/iControllerThread.h"
#include "model/entities/IModelEntidade.h"
#include "model/entities/IModelEntidadeFactory.h"
#include "model/entities/TDataSource.h"
#include "views/template/TCampoCadastro.h"
#include "views/template/TFormCadastro.h"
#include "views/template/TTemplatePaginas.h"

#include <QIcon>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>

class QAction;
class QCheckBox;
class QComboBox;
class QDate;
class QDateEdit;
class QFrame;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QListView;
class QProgressBar;
class QPushButton;
class QTabWidget;
class QToolButton;

namespace tervalis::views {

class TLinkListViewPadrao;

// The form of every registry screen: a list page and a record page, the fixed actions with their
// enabling rules, the status filter and the keys. A descendant is a constructor that declares
// what differs and then calls FormCreate:
//
//   TViewContas::TViewContas(QWidget* aParent) : TViewCatalogo(aParent)
//   {
//       Tela(FormKeys::Contas);                 // tab text, entity and report of the registry row
//       Titulo(u"Cadastro de Contas"_qs);
//       Pesquisa({u"CONSULTA"_qs}, true);
//       Linhas({u"NOME_CONTA"_qs, u"TIPO_CONTA"_qs});
//       Campos({TCampoCadastro::Edit(u"Nome da Conta"_qs, u"NOME_CONTA"_qs).Obrigatorio(),
//               TCampoCadastro::Status()});
//       FormCreate();
//   }
//
// (A screen that is only declarations needs no class: TViewCatalogo::Registrar.) Each action first
// runs its data hook (Novo, Salvar, …; the defaults follow the usual entity sequence), then the
// template's own handler. Hooks that throw stop the action there, so a failed save keeps the edit
// state. The widgets are the template's own; screens reach what they need through the hooks below.
class TViewTemplate : public controllers::TFormAba
{
    Q_OBJECT
public:
    static constexpr auto kClassName = "TViewTemplate";
    static constexpr auto kUnitName = "Tervalis.View.Template";
    static inline const QString kCaption = QStringLiteral("ViewTemplate");
    static inline const QString kTitulo = QStringLiteral("Cadastro de xxx");
    static inline const QString kPrompt = QStringLiteral("Digite algo e pressione ENTER");
    static inline const QString kStatusAtivo = QStringLiteral("Filtrar/Status Ativo");
    static inline const QString kStatusDesativado = QStringLiteral("Filtrar/Status Desativado");

    using TEntidadeGetter = std::function<model::IModelEntidade::Ptr(model::IModelEntidadeFactory&)>;

    explicit TViewTemplate(QWidget* aParent = nullptr);
    ~TViewTemplate() override;

    // --- operations used by descendants
    // Shows aTabItem in its tab control through acMudaAba.
    void ChangeTab(QWidget* aTabItem, QObject* Sender = nullptr);
    // A dataset is bound and holds at least one record.
    bool ChekRecord() const;
    // Print, delete and the three extra actions are enabled exactly when there is a record.
    void ChekButtonsAdditional();
    // true: active records ("1"); false: inactive ("0"); then Search.
    void SetStatus(bool aStatus);
    // The mode switch: inverts the edit container and the mode-dependent actions (false on
    // entering edit mode, true on leaving it, strictly alternating); edit and delete follow aStatus.
    void SetStatusBTN(bool aStatus);
    // Enter in aControl moves the focus on as Tab would.
    void SetKeyDown(QWidget* aControl);

    // Writes a value into the current record (what a search picked); the bound controls follow.
    void SetCampo(const QString& aCampo, const QVariant& aValor);
    model::IModelEntidade::Ptr Entidade() const { return FEntidade; }
    // The screen's whole content ("RecBackgroud", what a tab shows): the parent for its dialogs.
    QWidget* Fundo() const;
    // The record page's status box (a status field), null when it has none; and what save writes.
    QCheckBox* CheckBoxStatus() const;
    QString StatusEdit() const;
    TFormCadastro& Formulario() { return *FFormulario; }
    TLinkListViewPadrao* LinkListViewPadrao() const { return FLinkListViewPadrao; }
    // In edit mode with something changed: asks "Descartar as alterações?".
    bool PodeFechar() override;
    const QString& Status() const { return FStatus; }

    // Where a screen's own button goes: the list page's bar (before "Imprimir", or first), the
    // record page's bar (before "Editar"), or a bar of printed forms under the list page's bar
    // (for screens with many forms; the list's "Exportar" moves there with them).
    enum class TBarra { Lista, ListaInicio, Cadastro, Impressao };

protected:
    // The pages' widgets (objectName = member name), for screens that rearrange their pages beyond
    // the hooks below (extra pages, a status filter of their own). Prefer the hooks: what a screen
    // changes here the template no longer governs. Outside the screen, controls are found by name.
    TTemplatePaginas& Paginas() { return FUi; }
    // Runs aPasso as the template's own actions run, for the actions and buttons a screen connects
    // itself: the text the user is still typing is stored first, whatever escapes is reported.
    // False when it threw.
    bool Executar(const std::function<void()>& aPasso) { return executar(aPasso); }

    // --- the action list (objectName = member name): screens give the extra actions their work
    QAction* acNovo = nullptr;
    QAction* acEditar = nullptr;
    QAction* acSalvar = nullptr;
    QAction* acExcluir = nullptr;
    QAction* acCancelar = nullptr;
    QAction* acPesquisar = nullptr;
    QAction* acVoltar = nullptr;
    QAction* acVoltarForm = nullptr;
    QAction* acImprimir = nullptr;
    QAction* acAdicional1 = nullptr;
    QAction* acAdicional2 = nullptr;
    QAction* acAdicional3 = nullptr;
    QAction* acExportar = nullptr;

    // --- what screens may ask of the pages (the widgets themselves are the template's)
    // The outer tab control whose further pages are detail screens, and the way back to the first.
    QTabWidget* AbasMestre() const;
    void MostrarPaginaPrincipal();
    // What the search box holds.
    QString TextoPesquisa() const;
    // Hides the search box and its button (a list that is never searched).
    void SemPesquisa();
    // No report: the print button and action go away.
    void SemImpressao();
    // Hides the whole navigation bar of the list page: the screen only edits existing records.
    void SemNavegacao();
    // The required-field check over the record page (Salvar runs it).
    void ValidarCadastro();
    // The record page is open for typing (between Novo/Editar and Salvar/Cancelar).
    bool EmEdicao() const;
    // The date filter's period (FiltroData), and setting it.
    QDate DataInicial() const;
    QDate DataFinal() const;
    void Periodo(const QDate& aInicio, const QDate& aFim);
    // The list follows the period: a new date runs Search again.
    void PesquisarAoMudarPeriodo();
    // A hidden progress bar at the foot of the list page, for a screen's background work.
    QProgressBar* BarraProgresso(const QString& aNome);

    // --- declarations, made in the descendant's constructor before FormCreate
    // The screen of the registry row aChave: its tab text, its entity and its report.
    void Tela(const QString& aChave);
    void Titulo(const QString& aTitulo);
    // The report the print action shows (always the whole registry), by its definition's name.
    void Relatorio(const QString& aNome);
    // A button of the screen's own (an extra action), drawn like the template's buttons and kept in
    // step with aAcao (caption aTexto, enabled state).
    QPushButton* BotaoExtra(QAction* aAcao, const QString& aNome, const QString& aTexto,
                            TBarra aBarra = TBarra::Lista, const QString& aEstilo = QString());
    // The "Voltar" button of a detail screen, first in the list page's bar, bound to acVoltarForm.
    QPushButton* BotaoVoltarForm();
    // Controls the screen made itself (BotaoAcao buttons, a menu button) put into a bar in order,
    // where BotaoExtra would put a button.
    void NaBarra(const QList<QWidget*>& aControles, TBarra aBarra = TBarra::Lista);
    void Entidade(TEntidadeGetter aGetter);
    // The parameter names the filtered query takes the search text under, and whether the list
    // obeys the status filter (then "STATUS" is given too and the status box is shown).
    void Pesquisa(const QStringList& aParametros, bool aFiltroStatus = false);
    // Text1, Text2, … of every list item.
    void Linhas(const QStringList& aLinhas);
    void IconePorValor(const QString& aCampo, const QHash<QString, QIcon>& aIcones,
                       const QIcon& aPadrao = QIcon());
    void Campos(const QList<TCampoCadastro>& aCampos);
    void Disposicao(const QStringList& aLinhas);
    // Shows the date filter with the items of cbFiltro; with none, the period alone (no "Situação").
    void FiltroData(const QStringList& aItens);

    // Finishes the screen: builds the record page, binds the entity (SetEntidade) and sets the
    // start state. Called once, last thing in the descendant's constructor.
    void FormCreate();

    // --- the two operations every screen has; the defaults follow the declarations
    // Re-runs the list query with the current search text (and status).
    virtual void Search();
    // Binds the entity to DataSource and runs the first list query.
    virtual void SetEntidade();
    // Gives the entity the search parameters; screens with more filters add theirs after.
    virtual void ParametrosPesquisa();

    // --- data work of each action, run before the template's own handler
    virtual void Novo();
    virtual void Editar();
    // Validation of the record page, PreencherCampos, Post, ApplyUpdates, Refresh, SetConfig.
    virtual void Salvar();
    virtual void Cancelar();
    virtual void Excluir();
    // Shows the declared report; nothing when none was declared.
    virtual void Imprimir();
    // Writes every row of the current search, with the list's columns, to a CSV file.
    virtual void Exportar();
    virtual void VoltarForm() {}
    virtual void Adicional1() {}
    virtual void Adicional2() {}
    virtual void Adicional3() {}
    // Fields the screen fills itself, set right before Post.
    virtual void PreencherCampos() {}

    model::TDataSource DataSource;

    // Fields in their usual order.
    QString FStatus;
    controllers::iControllerPtr FController;
    controllers::iControllerThreadPtr FControllerThread;

    bool eventFilter(QObject* aWatched, QEvent* aEvent) override;

private:
    QObject* ActionList = nullptr;
    QAction* acMudaAba = nullptr;
    // The widgets of both pages.
    TTemplatePaginas FUi;
    QHBoxLayout* FBarraImpressao = nullptr;

    void criarEstrutura();
    void criarAcoes();
    QHBoxLayout* barraImpressao();
    // Runs aPasso as an event handler, after storing what the user is still typing (unless
    // aConfirmar is false: cancel drops it); false when it threw (already reported).
    bool executar(const std::function<void()>& aPasso, bool aConfirmar = true);
    void confirmarDigitacao();
    // Before a save: unreadable text refuses it; an invalid CPF/CNPJ asks first.
    void confirmarParaSalvar();
    void btnExcluirClick();
    void pesquisar();
    void acertarAcoes();
    // The list query with the current search parameters (SetEntidade and Search share it).
    void abrirLista();
    void sincronizarLista();

    TEntidadeGetter FGetter;
    QString FRelatorio;
    model::IModelEntidade::Ptr FEntidade;
    QStringList FParametros;
    bool FFiltroStatus = false;
    QPointer<QWidget> FAbaAlvo;
    std::unique_ptr<TFormCadastro> FFormulario;
    TLinkListViewPadrao* FLinkListViewPadrao = nullptr;
    bool FCriado = false;
    bool FExcluiu = false;
    // A search picked something into the record being edited (SetCampo).
    bool FAlterado = false;
};

} // namespace tervalis::views
