// Screenshots of two small registry screens built on the template, on a real display (run under
// xvfb-run) with the demo data: the matrices' list and record page, and an employee record page
// with several field kinds. Usage: template_screenshots <output folder>
#include "config/TModelConfiguracao.h"
#include "core/TScriptedMessageDlg.h"
#include "core/TTervalisExceptions.h"
#include "core/TervalisPaths.h"
#include "fixtures/ClientePooler.h"
#include "fixtures/PoolerProcess.h"
#include "gui/template/TelaTemplate.h"
#include "views/main/TViewStyle.h"
#include "views/template/TViewTemplate.h"

#include <QDir>
#include <QListView>
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>

using namespace tervalis;
using views::TCampoCadastro;

namespace {

// Small registry screen over the matrix entity, used for the first pair of screenshots.
class TViewMatrizDemo final : public views::TViewTemplate
{
public:
    TViewMatrizDemo()
    {
        setWindowTitle(QStringLiteral("Matrizes"));
        Titulo(QStringLiteral("Cadastro de Matrizes"));
        Entidade(&model::IModelEntidadeFactory::Matriz);
        Pesquisa({QStringLiteral("Descricao")});
        Linhas({QStringLiteral("DESCRICAO"), QStringLiteral("Código: {CODIGO}")});
        // Code is read-only and Descrição required, so the record page shows both field states.
        Campos(
            {TCampoCadastro::Edit(QStringLiteral("Código"), QStringLiteral("CODIGO")).SomenteLeitura(),
             TCampoCadastro::Edit(QStringLiteral("Descrição"), QStringLiteral("DESCRICAO")).Obrigatorio()});
        // Each string is one row of the record page; a name with a number after the colon takes
        // that many width units, so Descrição gets three beside Código's one.
        Disposicao({QStringLiteral("CODIGO DESCRICAO:3")});
        // FormCreate comes last, after every setting above that it builds the pages from; a layout
        // naming an unknown field throws here.
        FormCreate();
    }
};

class TViewFuncionarioDemo final : public views::TViewTemplate
{
public:
    TViewFuncionarioDemo()
    {
        setWindowTitle(QStringLiteral("Funcionários"));
        Titulo(QStringLiteral("Cadastro de Funcionários"));
        Entidade(&model::IModelEntidadeFactory::Funcionario);
        Pesquisa({QStringLiteral("NOME")}, true);
        // Braces place field values inside a line of text; a bare name shows that field alone.
        Linhas({QStringLiteral("NOME"), QStringLiteral("{CIDADE} · {CELULAR}"),
                QStringLiteral("Código: {CODIGO}")});
        Campos({TCampoCadastro::Edit(QStringLiteral("Código"), QStringLiteral("CODIGO")).SomenteLeitura(),
                TCampoCadastro::Edit(QStringLiteral("Nome"), QStringLiteral("NOME")).Obrigatorio(),
                TCampoCadastro::MaskEdit(QStringLiteral("Telefone"), QStringLiteral("TELEFONE"),
                                         QStringLiteral("(99) 9999-9999;_")),
                TCampoCadastro::MaskEdit(QStringLiteral("Celular"), QStringLiteral("CELULAR"),
                                         QStringLiteral("(99) 99999-9999;_")),
                TCampoCadastro::MaskEdit(QStringLiteral("CEP"), QStringLiteral("CEP"),
                                         QStringLiteral("99999-999;_")),
                TCampoCadastro::Edit(QStringLiteral("Endereço"), QStringLiteral("ENDERECO")),
                TCampoCadastro::Edit(QStringLiteral("Número"), QStringLiteral("NUMERO")),
                TCampoCadastro::Edit(QStringLiteral("Bairro"), QStringLiteral("BAIRRO")),
                TCampoCadastro::Edit(QStringLiteral("Cidade"), QStringLiteral("CIDADE")).Obrigatorio(),
                TCampoCadastro::DateTime(QStringLiteral("Cadastrado em"), QStringLiteral("DATA_CADASTRO"))
                    .SomenteLeitura(),
                TCampoCadastro::ComboBox(QStringLiteral("Situação"), QStringLiteral("STATUS"),
                                         {{QStringLiteral("Ativo"), 1}, {QStringLiteral("Inativo"), 0}})});
        // All eleven fields are named across these five rows, so none are appended after the
        // layout.
        Disposicao({QStringLiteral("CODIGO NOME:3"), QStringLiteral("TELEFONE CELULAR CEP STATUS"),
                    QStringLiteral("ENDERECO:3 NUMERO"), QStringLiteral("BAIRRO:2 CIDADE:2"),
                    QStringLiteral("DATA_CADASTRO")});
        FormCreate();
    }
};

// Returns false when the image cannot be written.
bool salvar(QWidget* AJanela, const QString& AArquivo)
{
    // Lets the event loop run for 400 ms so the page can lay out, load its records and paint
    // before it is grabbed.
    QTest::qWait(400);
    return AJanela->grab().save(AArquivo);
}

} // namespace

int main(int argc, char** argv)
{
    core::TTervalisApplication app(argc, argv);
    // Keeps the application alive if a window closes, so the remaining screenshots can still be
    // taken.
    app.setQuitOnLastWindowClosed(false);
    if (argc < 2) {
        std::fputs("usage: template_screenshots <output folder>\n", stderr);
        // Exit code 2 marks a usage error, apart from 1 for a failed run.
        return 2;
    }
    const QDir out(QString::fromLocal8Bit(argv[1]));
    // Base and configuration folders point to a fresh temporary folder, removed when main returns.
    QTemporaryDir dir;
    core::SetBaseDirectory(dir.path());
    config::TModelConfiguracao::SetDirectory(dir.path());
    // Its Count is checked at the end: any message box shown during the run fails it.
    core::TScriptedMessageDlg dlg;
    views::TViewStyle::Apply(app);

    testing::PoolerOptions options;
    options.auth = testing::FixtureAuth::Basic;
    options.demoData = true;
    // A local server holding the demo records, reached through basic authentication, that the
    // screens list from.
    testing::PoolerProcess pooler(options);
    testing::ConfigurarCliente(pooler);

    TViewMatrizDemo matriz;
    matriz.resize(1100, 700);
    matriz.show();
    // Selects the second row so the list screenshot shows a highlighted item.
    testing::Ctl<QListView>(&matriz, "ListView")
        ->setCurrentIndex(testing::Ctl<QListView>(&matriz, "ListView")->model()->index(1, 0));
    bool ok = salvar(&matriz, out.filePath(QStringLiteral("template_lista.png")));
    // Return opens the current record, then acEditar puts the page into edit state before it is
    // grabbed.
    QTest::keyClick(testing::Ctl<QListView>(&matriz, "ListView"), Qt::Key_Return);
    testing::Ctl<QAction>(&matriz, "acEditar")->trigger();
    // Because of the short-circuit, a failed save skips every later screenshot.
    ok = ok && salvar(&matriz, out.filePath(QStringLiteral("template_cadastro.png")));

    TViewFuncionarioDemo funcionario;
    funcionario.resize(1100, 700);
    funcionario.show();
    ok = ok && salvar(&funcionario, out.filePath(QStringLiteral("template_funcionarios_lista.png")));
    QTest::keyClick(testing::Ctl<QListView>(&funcionario, "ListView"), Qt::Key_Return);
    testing::Ctl<QAction>(&funcionario, "acEditar")->trigger();
    ok = ok && salvar(&funcionario, out.filePath(QStringLiteral("template_funcionarios_cadastro.png")));
    // Zero only when all four images were saved and no message box appeared.
    return ok && dlg.Count() == 0 ? 0 : 1;
}
