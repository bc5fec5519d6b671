#include "config/TModelConfiguracao.h"
#include "config/TModelConnectionFactory.h"
#include "controllers/TControllerForms.h"
#include "core/TScriptedMessageDlg.h"
#include "core/TSessionStore.h"
#include "core/TervalisPaths.h"
#include "data/DataSet.h"
#include "data/Field.h"
#include "fixtures/ClientePooler.h"
#include "fixtures/PoolerProcess.h"
#include "gui/registros/TelasDemo.h"
#include "gui/template/TelaTemplate.h"
#include "views/main/TViewRegistro.h"
#include "views/template/TViewTemplate.h"

#include <QAction>
#include <QListView>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QtTest>

using namespace tervalis;

namespace {

// Written by every save on purpose: when and by whom (the employee screen also stamps its
// registration date on every save).
const QStringList kCarimbos = {QStringLiteral("DATA_ALTERACAO"), QStringLiteral("ID_USUARIO")};

// The table as a plain read gives it, one line per row, stamps left out.
QStringList conteudo(const QString& ATabela, const QStringList& AOutrosCarimbos)
{
    auto q = config::TModelConnectionFactory::New()->Query();
    q->OpenSQL(QStringLiteral("select * from ") + ATabela + QStringLiteral(" order by CODIGO"));
    QStringList linhas;
    data::DataSet* ds = q->DataSet();
    for (ds->First(); !ds->Eof(); ds->Next()) {
        QStringList valores;
        for (int i = 0; i < ds->FieldCount(); ++i) {
            const data::Field* f = ds->Fields(i);
            if (!kCarimbos.contains(f->FieldName(), Qt::CaseInsensitive) &&
                !AOutrosCarimbos.contains(f->FieldName(), Qt::CaseInsensitive))
                valores << f->FieldName() + u'=' + (f->IsNull() ? QStringLiteral("<null>") : f->AsString());
        }
        linhas << valores.join(u'|');
    }
    return linhas;
}

} // namespace

class tst_DemoRegistros : public QObject
{
    Q_OBJECT
    testing::TelasDemo FTelas;

private Q_SLOTS:
    void initTestCase() { QVERIFY(FTelas.Abrir()); }
    void cleanupTestCase() { FTelas.Fechar(); }

    // Each demo record of each registry screen: opened, "Editar", "Salvar" with nothing typed. No
    // message, and the table reads as before (save stamps aside).
    void demoRecordSavesUnchanged_data()
    {
        namespace K = controllers::FormKeys;
        QTest::addColumn<QString>("tela");
        QTest::addColumn<QString>("tabela");
        QTest::addColumn<QStringList>("carimbos"); // stamped by this screen's save as well
        QTest::newRow("análise crítica")
            << K::AnaliseCritica << QStringLiteral("cad_analise") << QStringList();
        QTest::newRow("considerações")
            << K::Consideracao << QStringLiteral("cad_consideracoes") << QStringList();
        QTest::newRow("matrizes") << K::Matriz << QStringLiteral("cad_matriz") << QStringList();
        QTest::newRow("parâmetros") << K::Parametro << QStringLiteral("cad_parametros") << QStringList();
        QTest::newRow("patrimônio") << K::Patrimonio << QStringLiteral("cad_patrimonio") << QStringList();
        QTest::newRow("bancos") << K::Bancos << QStringLiteral("cad_bancos") << QStringList();
        QTest::newRow("formas de pagamento")
            << K::FormaPagamento << QStringLiteral("cad_forma_pagamento") << QStringList();
        QTest::newRow("condições de pagamento")
            << K::CondicaoPagamento << QStringLiteral("cad_condicao_pagamento") << QStringList();
        QTest::newRow("contas") << K::Contas << QStringLiteral("cad_contas") << QStringList();
        QTest::newRow("resoluções") << K::PortariaResolucao << QStringLiteral("cad_portaria")
                                    << QStringList();
        QTest::newRow("clientes") << K::Clientes << QStringLiteral("cad_clientes") << QStringList();
        QTest::newRow("engenheiros") << K::Engenheiro << QStringLiteral("cad_engenheiro") << QStringList();
        QTest::newRow("fornecedores") << K::Fornecedores << QStringLiteral("cad_fornecedor") << QStringList();
        QTest::newRow("funcionários") << K::Funcionario << QStringLiteral("cad_funcionarios")
                                      << QStringList{QStringLiteral("DATA_CADASTRO")};
        QTest::newRow("emitente") << K::Emitente << QStringLiteral("cad_emitente") << QStringList();
        QTest::newRow("configurações gerais")
            << K::ConfiguracaoGerais << QStringLiteral("configuracoes") << QStringList();
        QTest::newRow("usuários") << K::Usuario << QStringLiteral("cad_usuario") << QStringList();
    }
    void demoRecordSavesUnchanged()
    {
        QFETCH(QString, tela);
        QFETCH(QString, tabela);
        QFETCH(QStringList, carimbos);
        const QStringList antes = conteudo(tabela, carimbos);
        QVERIFY(!antes.isEmpty());

        core::TScriptedMessageDlg dlg(true);
        FTelas.Forms->Abrir(tela);
        auto* v = qobject_cast<views::TViewTemplate*>(FTelas.Forms->GetForm(tela));
        QVERIFY(v);
        auto* lista = testing::Ctl<QListView>(v, "ListView");
        const int linhas = lista->model()->rowCount();
        QVERIFY(linhas > 0);
        for (int r = 0; r < linhas; ++r) {
            lista->setCurrentIndex(lista->model()->index(r, 0));
            QTest::keyClick(lista, Qt::Key_Return);
            testing::Ctl<QAction>(v, "acEditar")->trigger();
            testing::Ctl<QAction>(v, "acSalvar")->trigger();
            QStringList corpos;
            for (const auto& m : dlg.Shown())
                corpos << m.Question + QStringLiteral(" / ") + m.Body;
            QVERIFY2(dlg.Count() == 0, qPrintable(QStringLiteral("linha %1: ").arg(r) + corpos.join(u'\n')));
            QCOMPARE(lista->model()->rowCount(), linhas);
        }
        const QStringList depois = conteudo(tabela, carimbos);
        for (int i = 0; i < std::min(antes.size(), depois.size()); ++i)
            QCOMPARE(depois.at(i), antes.at(i));
        QCOMPARE(depois.size(), antes.size());
        FTelas.Forms->RemoveForm(tela);
    }
};

QTEST_MAIN(tst_DemoRegistros)
#include "tst_demo_registros.moc"
