/*
 * Builds, in memory, a main window whose menu bar, logo pop-up and six navigation actions carry
 * object names, so access-control code can match tree nodes and stored rows to widgets by name
 * alone. The constructor does all the building through three helpers, each of which creates an
 * entry and sets its object name. The acao helper also tags its action with a category and keeps
 * it in ActionListMenu. Three Movimentações entries forward their triggered signal to the matching
 * shared actions. entradas walks the bar and the pop-up depth first, and nome gives the name a
 * permission row would carry for any entry.
 */
#pragma once

// A main window shaped like the real one: its menu bar, the pop-up menu of the logo and the six
// navigation actions, with the component names the stored permissions use.

#include "controllers/access/iModelControleAcesso.h"

#include <QAction>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>

#include <functional>
#include <vector>

namespace tervalis::testing {

struct MenuPrincipalTeste
{
    // Everything built here hangs from this window: the bar belongs to it, the top-level menus to
    // the bar, and the pop-up and the six actions to janela directly.
    QMainWindow janela;
    QMenuBar* MainMenu = nullptr;
    QMenu* PMSistema = nullptr;
    // Holds only the six actions made by acao, in creation order. Indices 0 to 2 are
    // acExpedicaoSaida, acPropostaComercial and acSolicitacao, and 3 to 5 are the Financeiro ones.
    // Tests index this list directly, so the order of the acao calls matters.
    QList<QAction*> ActionListMenu;

    // Entry texts may hold & mnemonics; permission rows match the object name set here, never the
    // text.
    QAction* item(QMenu* AMenu, const char* ANome, const QString& ATexto)
    {
        QAction* a = AMenu->addAction(ATexto);
        a->setObjectName(QString::fromLatin1(ANome));
        return a;
    }
    // The object name goes on the QMenu, not on the QAction that shows it in the parent menu,
    // which is why nome has to fall back to the menu.
    QMenu* sub(QMenu* AMenu, const char* ANome, const QString& ATexto)
    {
        QMenu* m = AMenu->addMenu(ATexto);
        m->setObjectName(QString::fromLatin1(ANome));
        return m;
    }
    // The action is placed in no menu. The category stored under kPropriedadeCategoria is what the
    // action tree groups by, and ActionListMenu keeps the action reachable.
    QAction* acao(const char* ANome, const QString& ATexto, const QString& ACategoria)
    {
        auto* a = new QAction(ATexto, &janela);
        a->setObjectName(QString::fromLatin1(ANome));
        a->setProperty(controllers::kPropriedadeCategoria, ACategoria);
        ActionListMenu.append(a);
        return a;
    }

    MenuPrincipalTeste()
    {
        janela.setObjectName(QStringLiteral("TViewMain"));
        MainMenu = janela.menuBar();
        MainMenu->setObjectName(QStringLiteral("MainMenu"));
        QAction* exp = acao("acExpedicaoSaida", QStringLiteral("Expedição"), QStringLiteral("Movimentações"));
        QAction* pro = acao("acPropostaComercial", QStringLiteral("Proposta Comercial"),
                            QStringLiteral("Movimentações"));
        QAction* sol = acao("acSolicitacao", QStringLiteral("Solicitação"), QStringLiteral("Movimentações"));
        acao("acContasPagar", QStringLiteral("Contas Pagar"), QStringLiteral("Financeiro"));
        acao("acContasReceber", QStringLiteral("Contas Receber"), QStringLiteral("Financeiro"));
        acao("acFaturamento", QStringLiteral("Faturamento"), QStringLiteral("Financeiro"));

        // Top-level menus get MainMenu as parent and are then added, so their names sit on the
        // QMenu while the bar's QAction for each stays unnamed.
        QMenu* cad = new QMenu(QStringLiteral("&Cadastro"), MainMenu);
        cad->setObjectName(QStringLiteral("mnCadastro"));
        MainMenu->addMenu(cad);
        item(cad, "mnAnaliseCritica", QStringLiteral("&Análise Crítica"));
        item(cad, "mnConsideracoes", QStringLiteral("Co&nsiderações"));
        cad->addSeparator();
        QMenu* fin = sub(cad, "mnCadastroFinanceiro", QStringLiteral("Financeiro"));
        item(fin, "mnBancos", QStringLiteral("&Bancos"));
        item(fin, "mnCondicaoPagamento", QStringLiteral("C&ondição Pagamento"));
        item(fin, "mnFormaPagamento", QStringLiteral("&Forma Pagamento"));
        item(fin, "mnContas", QStringLiteral("Con&tas"));
        item(cad, "mnMatriz", QStringLiteral("&Matriz"));
        item(cad, "mnParametros", QStringLiteral("&Parâmetros"));
        QMenu* pes = sub(cad, "mnPessoas", QStringLiteral("P&essoas"));
        item(pes, "mnClientes", QStringLiteral("C&lientes"));
        item(pes, "mnEngenheiro", QStringLiteral("E&ngenheiro"));
        item(pes, "mnFornecedores", QStringLiteral("F&ornecedores"));
        item(pes, "mnFuncionarios", QStringLiteral("F&uncionários"));
        item(cad, "mnPatrimonio", QStringLiteral("P&atrimônio"));
        item(cad, "mnResolucoes", QStringLiteral("&Resoluções"));

        // Menu entries of their own that run the shared navigation actions.
        QMenu* mov = new QMenu(QStringLiteral("&Movimentações"), MainMenu);
        mov->setObjectName(QStringLiteral("mnMovimentacoes"));
        MainMenu->addMenu(mov);
        // A click on the menu entry triggers the shared action; triggering the shared action does
        // not reach the menu entry.
        QObject::connect(item(mov, "mnExpedicao", QStringLiteral("&Expedição")), &QAction::triggered, exp,
                         &QAction::trigger);
        QObject::connect(item(mov, "mnProposta", QStringLiteral("&Proposta")), &QAction::triggered, pro,
                         &QAction::trigger);
        QObject::connect(item(mov, "mnSolicitacoes", QStringLiteral("&Solicitações")), &QAction::triggered,
                         sol, &QAction::trigger);

        QMenu* finan = new QMenu(QStringLiteral("&Financeiro"), MainMenu);
        finan->setObjectName(QStringLiteral("mnFinanceiro"));
        MainMenu->addMenu(finan);
        item(finan, "mnContasPagar", QStringLiteral("&Contas a Pagar"));
        item(finan, "mnContasReceber", QStringLiteral("C&ontas a Receber"));
        item(finan, "mnFaturamento", QStringLiteral("&Faturamento"));
        item(finan, "mnTransacoes", QStringLiteral("&Transações"));
        item(finan, "mnTransferenciaConta", QStringLiteral("Transferência de Conta"));

        QMenu* conf = new QMenu(QStringLiteral("&Configurações"), MainMenu);
        conf->setObjectName(QStringLiteral("mnConfiguracoes"));
        MainMenu->addMenu(conf);
        item(conf, "mnEmitente", QStringLiteral("&Emitente"));
        item(conf, "mnServidor", QStringLiteral("&Servidor"));
        QMenu* seg = sub(conf, "mnSeguranca", QStringLiteral("S&egurança"));
        item(seg, "mnUsuarios", QStringLiteral("&Usuários"));
        item(conf, "mnGerais", QStringLiteral("&Gerais"));

        // The pop-up is parented to janela but never added to the bar, so trees built from
        // MainMenu never see Logoff or Fechar; only entradas reaches them.
        PMSistema = new QMenu(&janela);
        PMSistema->setObjectName(QStringLiteral("PMSistema"));
        item(PMSistema, "PMSistemaLogoff", QStringLiteral("Logoff"));
        item(PMSistema, "PMSistemaFechar", QStringLiteral("Fechar"));
    }

    // Every menu entry of the window (bar and pop-up), separators left out.
    QList<QAction*> entradas() const
    {
        QList<QAction*> out;
        // A std::function lets the lambda call itself; each entry is appended before the entries
        // of the sub-menu it opens.
        std::function<void(const QList<QAction*>&)> walk = [&](const QList<QAction*>& AList) {
            for (QAction* a : AList) {
                if (a->isSeparator())
                    continue;
                out.append(a);
                if (QMenu* m = a->menu<QMenu*>())
                    walk(m->actions());
            }
        };
        // The bar gives 33 entries: Cadastro 17 with its two sub-menus, Movimentações 4,
        // Financeiro 6 and Configurações 6. The pop-up adds 2, for 35 in all.
        walk(MainMenu->actions());
        walk(PMSistema->actions());
        return out;
    }
    // Plain entries carry their own name. A sub-menu entry is unnamed, so the QMenu's name is
    // used, and an empty QString comes back when neither has one.
    static QString nome(QAction* AAction)
    {
        if (!AAction->objectName().isEmpty())
            return AAction->objectName();
        QMenu* m = AAction->menu<QMenu*>();
        return m ? m->objectName() : QString();
    }
};

} // namespace tervalis::testing
