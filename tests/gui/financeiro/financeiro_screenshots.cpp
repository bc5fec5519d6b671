// Screenshots of the finance screens over a demo database, for docs/screenshots. Not a test:
//   xvfb-run -a build/bin/financeiro_screenshots docs/screenshots
#include "config/TModelConfiguracao.h"
#include "config/TModelConnectionFactory.h"
#include "core/TScriptedMessageDlg.h"
#include "core/TSessionStore.h"
#include "core/TervalisPaths.h"
#include "data/DataSet.h"
#include "data/Field.h"
#include "fixtures/PoolerProcess.h"
#include "views/financeiro/TViewContasBaixar.h"
#include "views/financeiro/TViewContasLista.h"
#include "views/financeiro/TViewFaturamento.h"
#include "views/financeiro/TViewTransacoes.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDate>
#include <QDir>
#include <QListView>
#include <QTemporaryDir>
#include <QTest>

using namespace tervalis;

namespace {

void exec(const QString& ASql)
{
    config::TModelConnectionFactory::New()->Query()->ExecuteSQL(ASql);
}

void salvar(QWidget* AJanela, const QString& APasta, const char* ANome)
{
    AJanela->resize(1180, 760);
    AJanela->show();
    for (int i = 0; i < 10; ++i) {
        QApplication::processEvents();
        QTest::qWait(30);
    }
    AJanela->grab().save(APasta + u'/' + QString::fromLatin1(ANome));
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const QString pasta = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(".");
    QDir().mkpath(pasta);
    QTemporaryDir dir;
    core::SetBaseDirectory(dir.path());
    testing::PoolerOptions options;
    options.auth = testing::FixtureAuth::Basic;
    options.demoData = true;
    testing::PoolerProcess& pooler = testing::sharedPooler(options);
    config::TModelConfiguracao::SetDirectory(dir.path());
    config::TModelConfiguracao::New()
        ->Params()
        ->AuthOptions(QStringLiteral("rdwAOBasic"))
        ->Compression(QStringLiteral("False"))
        ->Encoding(QStringLiteral("esUtf8"))
        ->PoolerService(QString::fromStdString(pooler.host()))
        ->PoolerPort(QString::number(pooler.port()))
        ->PoolerName(QString::fromStdString(pooler.poolerName()))
        ->UserName(QString::fromStdString(pooler.user()))
        ->Password(QString::fromStdString(pooler.password()))
        ->End()
        ->Salvar();
    core::TSessionStore::Instance().SetItem(core::TSessionStore::kInstanceLogin,
                                            core::TSessionStore::kKeyUserNameID, QStringLiteral("1"));
    core::TScriptedMessageDlg dialogo;
    // The demo movements fall in the demo's months; bring some into this one.
    exec(QStringLiteral("update finan_contas_receber set DATA_VENCIMENTO = date_add(curdate(), interval "
                        "(CODIGO % 20) - 10 day)"));
    exec(QStringLiteral("update finan_contas_pagar set DATA_VENCIMENTO = date_add(curdate(), interval "
                        "(CODIGO % 20) - 10 day)"));
    exec(QStringLiteral(
        "update finan_transacoes set REALIZADA_EM = date_add(now(), interval -(CODIGO % 9) day)"));
    exec(QStringLiteral("update finan_trans_contas set DATA_TRANS = curdate()"));
    exec(QStringLiteral("update solicitacao_ensaio set DATA = curdate() where FINANCEIRO = 'NÃO'"));

    {
        views::TViewFaturamento v;
        if (v.acNovo->isEnabled())
            v.acNovo->trigger();
        v.CopiarInformacoes();
        salvar(&v, pasta, "faturamento.png");
        v.acCancelar->trigger();
    }
    {
        views::TViewContasReceber v;
        v.cbFiltro->setCurrentIndex(0);
        salvar(&v, pasta, "contas-receber.png");
    }
    {
        views::TViewContasPagar lista;
        lista.cbFiltro->setCurrentIndex(1);
        data::DataSet* ds = lista.Entidade()->DataSet();
        if (!ds->IsEmpty()) {
            views::TViewContasPagarBaixar baixa;
            baixa.FIdContasPagar = ds->FieldByName(QStringLiteral("CODIGO"))->AsString();
            salvar(&baixa, pasta, "contas-pagar-baixar.png");
        }
    }
    {
        views::TViewTransacoes v;
        salvar(&v, pasta, "transacoes.png");
    }
    {
        views::TViewTransferenciaContas v;
        salvar(&v, pasta, "transferencias.png");
    }
    return 0;
}
