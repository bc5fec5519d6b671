// The runner every multi-step operation uses: what it runs again after its transaction failed on
// the way, how often, and what it leaves to the caller.
#include "model/operations/TOperacaoTransacao.h"

#include <QtTest>

#include <stdexcept>

using namespace tervalis;
using Falha = config::iModelConnectionQuery::TFalhaTransacao;

namespace {

// A query whose transactions fail as scripted: one entry per attempt, where it fails and how the
// pooler left the transaction.
class TQueryRoteirizada final : public config::iModelConnectionQuery,
                                public std::enable_shared_from_this<TQueryRoteirizada>
{
public:
    enum class Onde { Nada, Trabalho, Commit };
    struct Tentativa
    {
        Onde onde = Onde::Nada;
        Falha falha = Falha::Nenhuma;
    };
    QList<Tentativa> FRoteiro;
    int FInicios = 0, FCommits = 0, FRollbacks = 0;

    // Called by the work: fails when this attempt is scripted to fail there.
    void trabalhar()
    {
        if (atual().onde == Onde::Trabalho)
            falhar();
    }

    data::DataSet* DataSet() override { return nullptr; }
    Ptr OpenSQL(const QString&) override { return shared_from_this(); }
    Ptr OpenSQL(const QString&, const data::ParamList&) override { return shared_from_this(); }
    Ptr ExecuteSQL(const QString&) override { return shared_from_this(); }
    Ptr ExecuteSQL(const QString&, const data::ParamList&) override { return shared_from_this(); }
    Ptr OpenTable(const QString&) override { return shared_from_this(); }
    Ptr Params(const QString&, const QString&) override { return shared_from_this(); }
    Ptr Params(const QString&, const QVariant&) override { return shared_from_this(); }
    Ptr StartTransaction() override
    {
        ++FInicios;
        FEmTransacao = true;
        FFalha = Falha::Nenhuma;
        return shared_from_this();
    }
    Ptr Commit() override
    {
        FEmTransacao = false;
        if (atual().onde == Onde::Commit)
            falhar();
        ++FCommits;
        return shared_from_this();
    }
    Ptr Rollback() override
    {
        ++FRollbacks;
        FEmTransacao = false;
        return shared_from_this();
    }
    bool InTransaction() const override { return FEmTransacao; }
    quint64 RowsAffected() const override { return 0; }
    quint64 LastInsertId() const override { return 0; }
    TFalhaTransacao UltimaFalha() const override { return FFalha; }

private:
    Tentativa atual() const { return FInicios <= FRoteiro.size() ? FRoteiro[FInicios - 1] : Tentativa{}; }
    void falhar()
    {
        FFalha = atual().falha;
        if (FFalha != Falha::Nenhuma)
            FEmTransacao = false; // the pooler ended it
        throw std::runtime_error("falha roteirizada");
    }

    bool FEmTransacao = false;
    Falha FFalha = Falha::Nenhuma;
};

using Onde = TQueryRoteirizada::Onde;
using Tentativa = TQueryRoteirizada::Tentativa;

} // namespace

Q_DECLARE_METATYPE(QList<Tentativa>)
Q_DECLARE_METATYPE(model::TRepeticao)

class tst_OperacaoTransacao : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void repeteSoOQueEhSeguro_data()
    {
        QTest::addColumn<QList<Tentativa>>("roteiro");
        QTest::addColumn<model::TRepeticao>("modo");
        QTest::addColumn<bool>("conclui");
        QTest::addColumn<int>("tentativas");

        const Tentativa desfeitaNoTrabalho{Onde::Trabalho, Falha::Desfeita};
        const Tentativa desfeitaNoCommit{Onde::Commit, Falha::Desfeita};
        const Tentativa incerta{Onde::Commit, Falha::Incerta};
        const Tentativa erroComum{Onde::Trabalho, Falha::Nenhuma};
        const auto seDesfeita = model::TRepeticao::SeDesfeita;
        const auto protegida = model::TRepeticao::Protegida;

        QTest::newRow("sem falha") << QList<Tentativa>{} << seDesfeita << true << 1;
        QTest::newRow("desfeita duas vezes, depois vai")
            << QList<Tentativa>{desfeitaNoTrabalho, desfeitaNoCommit} << seDesfeita << true << 3;
        QTest::newRow("erro da própria operação não se repete")
            << QList<Tentativa>{erroComum} << seDesfeita << false << 1;
        QTest::newRow("COMMIT sem resposta: só a operação protegida repete")
            << QList<Tentativa>{incerta} << seDesfeita << false << 1;
        QTest::newRow("COMMIT sem resposta, operação protegida")
            << QList<Tentativa>{incerta} << protegida << true << 2;
        QTest::newRow("sempre desfeita: desiste no limite")
            << QList<Tentativa>(model::kTentativasTransacao + 2, desfeitaNoTrabalho) << protegida << false
            << model::kTentativasTransacao;
    }

    void repeteSoOQueEhSeguro()
    {
        QFETCH(QList<Tentativa>, roteiro);
        QFETCH(model::TRepeticao, modo);
        QFETCH(bool, conclui);
        QFETCH(int, tentativas);

        auto q = std::make_shared<TQueryRoteirizada>();
        q->FRoteiro = roteiro;
        int trabalhos = 0;
        bool lancou = false;
        try {
            model::EmTransacao(
                *q,
                [&] {
                    ++trabalhos;
                    q->trabalhar();
                },
                modo);
        } catch (const std::runtime_error&) {
            lancou = true;
        }
        QCOMPARE(!lancou, conclui);
        QCOMPARE(q->FInicios, tentativas);
        QCOMPARE(trabalhos, tentativas); // the whole work, every time
        QCOMPARE(q->FCommits, conclui ? 1 : 0);
        QVERIFY(!q->InTransaction());
    }

    void dentroDaTransacaoDeQuemChamaNaoRepete()
    {
        auto q = std::make_shared<TQueryRoteirizada>();
        q->FRoteiro = {Tentativa{Onde::Trabalho, Falha::Desfeita}};
        q->StartTransaction();
        int trabalhos = 0;
        QVERIFY_THROWS_EXCEPTION(std::runtime_error, model::EmTransacao(*q, [&] {
                                     ++trabalhos;
                                     q->trabalhar();
                                 }));
        // The caller owns the transaction, and so the decision to run everything again.
        QCOMPARE(trabalhos, 1);
        QCOMPARE(q->FInicios, 1);
    }
};

QTEST_GUILESS_MAIN(tst_OperacaoTransacao)
#include "tst_OperacaoTransacao.moc"
