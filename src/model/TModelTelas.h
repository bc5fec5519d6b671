#pragma once

#include "model/entities/IModelEntidade.h"
#include "model/search/iModelPesquisa.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

namespace tervalis::model {

// The screens' keys; each is also the name of the screen's tab. Keys are not stored anywhere:
// permissions hold the menu entries' and actions' component names.
namespace FormKeys {
inline const QString AnaliseCritica = QStringLiteral("AnaliseCritica");
inline const QString Bancos = QStringLiteral("Bancos");
inline const QString Clientes = QStringLiteral("Clientes");
inline const QString CondicaoPagamento = QStringLiteral("CondicaoPagamento");
inline const QString Consideracao = QStringLiteral("Consideracao");
inline const QString ContasReceber = QStringLiteral("ContasReceber");
inline const QString Contas = QStringLiteral("Contas");
inline const QString ContasPagar = QStringLiteral("ContasPagar");
inline const QString Emitente = QStringLiteral("Emitente");
inline const QString Engenheiro = QStringLiteral("Engenheiro");
inline const QString ExpedicaoSaida = QStringLiteral("ExpedicaoSaida");
inline const QString Faturamento = QStringLiteral("Faturamento");
inline const QString FormaPagamento = QStringLiteral("FormaPagamento");
inline const QString Fornecedores = QStringLiteral("Fornecedores");
inline const QString Funcionario = QStringLiteral("Funcionario");
inline const QString Matriz = QStringLiteral("Matriz");
inline const QString Parametro = QStringLiteral("Parâmetro");
inline const QString Patrimonio = QStringLiteral("Patrimônio");
inline const QString PortariaResolucao = QStringLiteral("Portaria");
inline const QString Proposta = QStringLiteral("Proposta");
inline const QString Solicitacao = QStringLiteral("Solicitação");
inline const QString Transacoes = QStringLiteral("Transações");
inline const QString Usuario = QStringLiteral("Usuário");
inline const QString TransferenciaContas = QStringLiteral("TransferenciaConta");
inline const QString ConfiguracaoGerais = QStringLiteral("ConfiguraçãoGerais");
inline const QString ConfiguracaoServidor = QStringLiteral("ConfiguraçãoServidor");

// Every key of the registry, in its order.
QStringList All();
} // namespace FormKeys

// A submenu of the main menu bar. Pai empty: on the bar itself.
struct TMenuTela
{
    QString Nome;    // component name (a permission name)
    QString Legenda; // caption with its "&" accelerator
    QString Pai;     // Nome of the menu it sits in
};

// The shared action of a screen: a side button and the menu entry both trigger it.
struct TAcaoTela
{
    QString Nome; // component name (a permission name); empty: the screen has none
    QString Legenda;
    QString Icone;     // name of the side panel's icon
    QString Categoria; // groups the action tree of the permission screen
    int OrdemPainel = 0;
};

// A search over a screen's registry: its kind (what callers ask for) and how its model is made.
struct TPesquisaTela
{
    TTipoPesquisa Tipo;
    std::function<iModelPesquisaPtr()> Criar;
};

// One screen of the system: everything the main window, the opener, the factories and the
// permission trees need to know about it. The view that shows it is registered against the same
// key by the views layer (the model cannot see widgets).
struct TTela
{
    QString Chave;       // form key and tab name
    QString Legenda;     // tab text
    QString Menu;        // Nome of the submenu holding its entry
    QString ItemMenu;    // component name of its menu entry (a permission name)
    QString LegendaMenu; // caption of its menu entry
    TAcaoTela Acao;
    // Makes the screen's entity; empty for screens whose entity is not a registry row of their own.
    std::function<IModelEntidade::Ptr()> Entidade;
    // The searches that list this screen's registry (the search dialog's kinds).
    QList<TPesquisaTela> Pesquisas;
    // The report its print button shows (always the whole registry), by the name of its
    // definition; empty: none.
    QString Relatorio;

    // The permission names of the screen's entry points.
    QStringList Acessos() const;
};

// The menus of the bar, parents before their children.
const QList<TMenuTela>& Menus();
// Every screen, in menu order.
const QList<TTela>& Telas();
// The row of a key; null when no screen has it.
const TTela* Tela(const QString& aChave);
// The search of a kind, from the row that lists it; null when no row does.
const TPesquisaTela* PesquisaTela(TTipoPesquisa aTipo);

} // namespace tervalis::model
