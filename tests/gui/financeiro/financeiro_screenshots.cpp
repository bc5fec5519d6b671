// Screenshots of the finance screens over a demo database, for docs/screenshots. Not a test:
//   xvfb-run -a build/bin/financeiro_screenshots docs/screenshots
#include "config/TModelConfiguracao.h"
#include "config/TModelConnectionFactory.h"
#include "core/TScriptedMessageDlg.h"
#include "core/TSessionStore.h"
#include "core/TervalisPaths.h"
#include "data/DataSet.h"
#include "data/Field.h"
#include "fixtures/ClientePooler.h"
#include "fixtures/LeituraSql.h"
#include "fixtures/PoolerProcess.h"
#include "gui/template/TelaTemplate.h"
#include "model/entities/TModelEntidadeFactory.h"
#include "views/financeiro/TViewContasBaixar.h"
#include "views/financeiro/TViewContasLista.h"
#include "views/financeiro/TViewFaturamento.h"
#include "views/financeiro/TViewTransacoes.h"
#include "views/main/TViewStyle.h"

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

using testing::ExecutarSql;

// Fixes the window size so every picture has the same dimensions, then lets the window settle
// before grabbing it. Ten rounds of processEvents with a 30 ms wait give queued layout and paint
// work time to finish. The PNG is written under APasta with the name ANome.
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
    // The style is applied before any window exists, so every screenshot shows the program's own
    // look.
    views::TViewStyle::Apply(app); // the look the program has
    // The output folder is argv[1] when given, otherwise the current directory; mkpath creates it,
    // including missing parents.
    const QString pasta = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(".");
    QDir().mkpath(pasta);
    QTemporaryDir dir;
    testing::PoolerOptions options;
    options.auth = testing::FixtureAuth::Basic;
    options.demoData = true;
    testing::PrepararCliente(dir.path(), testing::sharedPooler(options), QStringLiteral("1"));
    // The scripted dialog stays alive for the whole run while the operations and screens below may
    // raise messages.
    core::TScriptedMessageDlg dialogo;
    // The demo has no receivables, movements or transfers: make a few through the real operations.
    ExecutarSql(QStringLiteral("update finan_contas_pagar set DATA_VENCIMENTO = date_add(curdate(), interval "
                               "(CODIGO % 20) - 10 day)"));
    // Makes six receivables from the derived table n = -6, -2, 0, 4, 7, 9, each due n days from
    // today and worth 450 + 37.5·n (n = 4 gives 600). SITUACAO is 'V' only for n = -6, 'P' for 7
    // and 9, and 'A' otherwise. NUMERO_NFSE runs from NFS-94 to NFS-109.
    ExecutarSql(
        QStringLiteral("insert into finan_contas_receber (DATA_LANCAMENTO, DATA_VENCIMENTO, CLIENTE, "
                       "DESCRICAO, NUMERO_NFSE, VALOR, "
                       "JUROSMULTA, VALORTOTAL, QTDPARCELAS, SITUACAO) select curdate(), "
                       "date_add(curdate(), interval n day), "
                       "(select min(CODIGO) from cad_clientes), 'Referente: análises de água', "
                       "concat('NFS-', 100 + n), 450 + n * 37.5, 0, "
                       "450 + n * 37.5, '1/1', case when n < -3 then 'V' when n > 6 then 'P' "
                       "else 'A' end from (select -6 n "
                       "union select -2 union select 0 union select 4 union select 7 union select 9) x"));
    // Dating the not-yet-billed requests today places them inside the billing screen's range, so
    // it has something to show.
    ExecutarSql(QStringLiteral("update solicitacao_ensaio set DATA = curdate() where FINANCEIRO = 'NÃO'"));
    {
        // Takes the two active accounts with the lowest codes: a is the origin of both transfers
        // and the account the settled payable is paid from, and b is the destination.
        auto q = config::TModelConnectionFactory::New()->Query();
        q->OpenSQL(QStringLiteral(
            "select CODIGO, NOME_CONTA from cad_contas where STATUS = 1 order by CODIGO limit 2"));
        data::DataSet* c = q->DataSet();
        const QString a = c->FieldByName(QStringLiteral("CODIGO"))->AsString();
        const QString nomeA = c->FieldByName(QStringLiteral("NOME_CONTA"))->AsString();
        // Next() moves to the second row; the code relies on the demo having at least two active
        // accounts.
        c->Next();
        const QString b = c->FieldByName(QStringLiteral("CODIGO"))->AsString();
        const QString nomeB = c->FieldByName(QStringLiteral("NOME_CONTA"))->AsString();
        for (const char* valor : {"1500", "320.75"}) {
            // Each transfer goes through the entity rather than plain SQL, so the balances and
            // movements are produced by the program's own posting. The date range is opened first,
            // then Insert, then the fields, then Post.
            auto t = model::TModelEntidadeFactory::New()->TransferenciaContas();
            t->Params(QStringLiteral("DataInicial"), QVariant(QDate::currentDate()))
                ->Params(QStringLiteral("DataFinal"), QVariant(QDate::currentDate()))
                ->OpenParams()
                ->SetConfig()
                ->Insert();
            data::DataSet* ds = t->DataSet();
            ds->FieldByName(QStringLiteral("ID_CONTA_SAI"))->AsString(a);
            ds->FieldByName(QStringLiteral("CONTASAI"))->AsString(nomeA);
            ds->FieldByName(QStringLiteral("ID_CONTA_ENTRA"))->AsString(b);
            ds->FieldByName(QStringLiteral("CONTAENTRA"))->AsString(nomeB);
            ds->FieldByName(QStringLiteral("DESCRICAO"))->AsString(QStringLiteral("Reforço de caixa"));
            ds->FieldByName(QStringLiteral("VALOR_TRANS"))
                ->AsMoney(core::Money::fromDecimalText(QString::fromLatin1(valor)));
            t->Post();
        }
        q->OpenSQL(QStringLiteral(
            "select CODIGO from finan_contas_pagar where SITUACAO <> 'P' order by CODIGO limit 1"));
        const QString parcela = q->DataSet()->Fields(0)->AsString();
        auto s = model::TModelEntidadeFactory::New()->ContasPagarBaixar();
        // Settles the first unpaid payable into account a through the settling entity, which gives
        // the statement a movement to show.
        s->Params(QStringLiteral("CODIGO"), parcela)->OpenParams()->SetConfig()->Edit();
        s->DataSet()->FieldByName(QStringLiteral("DATA_PAGAMENTO"))->AsDate(QDate::currentDate());
        s->DataSet()->FieldByName(QStringLiteral("ID_CONTA"))->AsString(a);
        s->Post();
    }

    {
        views::TViewFaturamento v;
        // Billing is triggered only when the action is enabled, that is, when some request is
        // waiting to be billed; CopiarInformacoes then fills the bill's text from the request.
        if (testing::Ctl<QAction>(&v, "acNovo")->isEnabled())
            testing::Ctl<QAction>(&v, "acNovo")->trigger();
        v.CopiarInformacoes();
        salvar(&v, pasta, "faturamento.png");
        // Cancelling leaves the bill unsaved, so the picture creates no rows.
        testing::Ctl<QAction>(&v, "acCancelar")->trigger();
    }
    {
        views::TViewContasReceber v;
        testing::Ctl<QComboBox>(&v, "cbFiltro")->setCurrentIndex(0);
        salvar(&v, pasta, "contas-receber.png");
    }
    {
        views::TViewContasPagar lista;
        // Index 1 filters the payables list to the open ones, so the first row, if there is one,
        // can be settled.
        testing::Ctl<QComboBox>(&lista, "cbFiltro")->setCurrentIndex(1);
        data::DataSet* ds = lista.Entidade()->DataSet();
        if (!ds->IsEmpty()) {
            // The settle window is opened on the first listed payable and filled with 5 of
            // interest, a total of VALOR + 5 and an account. It is grabbed without calling salvar,
            // so it keeps its own size; nothing is posted.
            views::TViewContasPagarBaixar baixa;
            baixa.FIdContasPagar = ds->FieldByName(QStringLiteral("CODIGO"))->AsString();
            baixa.show();
            QApplication::processEvents();
            data::DataSet* b = baixa.Entidade()->DataSet();
            b->FieldByName(QStringLiteral("JUROSMULTA"))->AsMoney(core::Money::fromUnits(5));
            b->FieldByName(QStringLiteral("VALORTOTAL"))
                ->AsMoney(b->FieldByName(QStringLiteral("VALOR"))->AsMoney() + core::Money::fromUnits(5));
            b->FieldByName(QStringLiteral("ID_CONTA"))->AsInteger(1);
            b->FieldByName(QStringLiteral("NOME_CONTA"))
                ->AsString(QStringLiteral("Banco do Brasil - Movimento"));
            baixa.grab().save(pasta + QStringLiteral("/contas-pagar-baixar.png"));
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
    // The program ends after the last picture without entering the event loop.
    return 0;
}
