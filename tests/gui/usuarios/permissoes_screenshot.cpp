// Writes docs/screenshots/permissoes.png: the user screen with the permission page of one user
// open in edit mode, against the test pooler. Run under xvfb-run with the output path as argument.

#include "UsuarioFixture.h"

#include "controllers/events/TControllerFormsByEvents.h"
#include "core/TScriptedMessageDlg.h"
#include "gui/template/TelaTemplate.h"
#include "views/usuarios/TViewUsuario.h"
#include "views/usuarios/TViewUsuarioPermissoes.h"

#include <QApplication>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QTreeView>

using namespace tervalis;

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    // With no argument the image goes to this file name, relative to the working directory.
    const QString saida = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("permissoes.png");
    // Serves as the base and configuration directory for the run and is removed when main returns.
    QTemporaryDir dir;
    testing::conectar(dir.path());
    testing::MainTeste principal;
    controllers::TJanelas janelas;
    janelas.Main = [&]() -> controllers::iViewMain* { return &principal; };
    controllers::RegistrarJanelas(std::move(janelas));
    controllers::TControllerFormsByEvents::RegisterForm(controllers::DetailKeys::UsuarioPermissao,
                                                        [] { return new views::TViewUsuarioPermissoes; });
    core::TScriptedMessageDlg dlg;

    // Deleting first lets a rerun start from one fresh row even if an earlier run stopped before
    // its cleanup.
    testing::consulta()->ExecuteSQL(QStringLiteral("delete from cad_usuario where USUARIO = 'ana.souza'"));
    testing::consulta()->ExecuteSQL(
        QStringLiteral("insert into cad_usuario (USUARIO, SENHA, NOME_COMPLETO, FUNCAO, FUNCIONARIO, STATUS) "
                       "values ('ana.souza', '', 'Ana Souza', 'Analista de Laboratório', 1, 1)"));
    // CODIGO is read back from the database because the permission rows are keyed on it.
    const QString codigo =
        testing::ValorSql(QStringLiteral("select CODIGO from cad_usuario where USUARIO = 'ana.souza'"));
    // Clears rows left by an earlier run so the page shows exactly the five accesses inserted
    // below.
    testing::consulta()
        ->Params(QStringLiteral("U"), codigo)
        ->ExecuteSQL(QStringLiteral("delete from cad_usuarios_permissoes where ID_USUARIO = :U"));
    for (const char* acesso :
         {"acPropostaComercial", "acSolicitacao", "mnCadastro", "mnMatriz", "mnParametros"})
        testing::consulta()
            ->Params(QStringLiteral("U"), codigo)
            ->Params(QStringLiteral("A"), QString::fromLatin1(acesso))
            ->ExecuteSQL(
                QStringLiteral("insert into cad_usuarios_permissoes (ID_USUARIO, ACESSO) values (:U, :A)"));

    views::TViewUsuario v;
    v.resize(1360, 768);
    v.show();
    testing::Ctl<QLineEdit>(&v, "edtPesquisa")->setText(QStringLiteral("ana.souza"));
    QTest::mouseClick(testing::Ctl<QToolButton>(&v, "btnPesquisar"), Qt::LeftButton);
    // Selects the first search result, which is the seeded user when the search found it.
    testing::Ctl<QListView>(&v, "ListView")
        ->setCurrentIndex(testing::Ctl<QListView>(&v, "ListView")->model()->index(0, 0));
    QTest::mouseClick(v.btnPermissoes, Qt::LeftButton);
    // The page is found as a child of the tab control; without it the run exits with 1 and no
    // screenshot.
    auto* p = testing::Ctl<QTabWidget>(&v, "TabControlMain")->findChild<views::TViewUsuarioPermissoes*>();
    if (!p)
        return 1;
    QTest::mouseClick(p->btnEditar, Qt::LeftButton);
    // Lets pending events run so the edit mode is painted before the grab.
    QTest::qWait(300);
    const bool ok = v.grab().save(saida);
    // Runs only on this path, after the grab.
    testing::consulta()->ExecuteSQL(QStringLiteral("delete from cad_usuario where USUARIO = 'ana.souza'"));
    return ok ? 0 : 1;
}
