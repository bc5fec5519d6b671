// The runner every multi-step operation uses: what it runs again after its transaction failed on
// the way, how often, and what it leaves to the caller.
#include "model/operations/TOperacaoTransacao.h"

#include "core/EAbortTervalis.h"
#include "core/EGravacaoIncerta.h"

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
    // Where an attempt throws: Nada never, Trabalho from trabalhar() inside the work, Commit from
    // Commit() after the key is recorded.
    enum class Onde { Nada, Trabalho, Commit };
    struct Tentativa
    {
        Onde onde = Onde::Nada;
        Falha falha = Falha::Nenhuma;
        bool cancelada = false; // the user stopped waiting (core::EAbortTervalis)
    };
    // Entry N scripts the Nth StartTransaction; attempts past the end of the list use a default
    // Tentativa and succeed.
    QList<Tentativa> FRoteiro;
    int FInicios = 0, FCommits = 0, FRollbacks = 0;
    QString FChave;              // the commit key in force
    QStringList FChavesNoCommit; // the key each COMMIT carried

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
        // Each attempt starts with no failure recorded, so UltimaFalha describes only the current
        // attempt.
        FFalha = Falha::Nenhuma;
        return shared_from_this();
    }
    void ChaveCommit(const QString& AChave) override { FChave = AChave; }
    Ptr Commit() override
    {
        // The key is recorded before the scripted failure, so a failed COMMIT still leaves its key
        // here, while FCommits counts only commits that went through.
        FChavesNoCommit << FChave;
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
    // Reads the entry for the attempt now running; once FInicios passes the script's length the
    // default Tentativa applies, so a two-entry script lets the third attempt succeed.
    Tentativa atual() const { return FInicios <= FRoteiro.size() ? FRoteiro[FInicios - 1] : Tentativa{}; }
    void falhar()
    {
        FFalha = atual().falha;
        // Falha::Nenhuma stands for an error of the operation itself: the transaction stays open
        // and it is up to the runner to roll it back; Desfeita or Incerta mean the pooler already
        // ended it.
        if (FFalha != Falha::Nenhuma)
            FEmTransacao = false; // the pooler ended it
        // A cancelled attempt throws EAbortTervalis instead of runtime_error, so the runner can
        // tell the user's cancel from a scripted failure.
        if (atual().cancelada)
            throw core::EAbortTervalis();
        throw std::runtime_error("falha roteirizada");
    }

    bool FEmTransacao = false;
    Falha FFalha = Falha::Nenhuma;
};

using Onde = TQueryRoteirizada::Onde;
using Tentativa = TQueryRoteirizada::Tentativa;

} // namespace

// Registered so QTest data columns can hold the script, one attempt and the repeat mode.
Q_DECLARE_METATYPE(QList<Tentativa>)
Q_DECLARE_METATYPE(Tentativa)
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

        // Desfeita means the transaction was undone, which every mode repeats; Incerta means the
        // COMMIT may have applied, which only Protegida repeats; Nenhuma is the work's own error,
        // never repeated.
        const Tentativa desfeitaNoTrabalho{Onde::Trabalho, Falha::Desfeita};
        const Tentativa desfeitaNoCommit{Onde::Commit, Falha::Desfeita};
        const Tentativa incerta{Onde::Commit, Falha::Incerta};
        const Tentativa erroComum{Onde::Trabalho, Falha::Nenhuma};
        const auto seDesfeita = model::TRepeticao::SeDesfeita;
        const auto protegida = model::TRepeticao::Protegida;

        QTest::newRow("sem falha") << QList<Tentativa>{} << seDesfeita << true << 1;
        // Two undone attempts, then a third past the script that succeeds: 3 starts, 3 runs of the
        // work, 1 commit.
        QTest::newRow("desfeita duas vezes, depois vai")
            << QList<Tentativa>{desfeitaNoTrabalho, desfeitaNoCommit} << seDesfeita << true << 3;
        QTest::newRow("erro da própria operação não se repete")
            << QList<Tentativa>{erroComum} << seDesfeita << false << 1;
        QTest::newRow("COMMIT sem resposta: só a operação protegida repete")
            << QList<Tentativa>{incerta} << seDesfeita << false << 1;
        QTest::newRow("COMMIT sem resposta, operação protegida")
            << QList<Tentativa>{incerta} << protegida << true << 2;
        // The script outlasts the limit, so only kTentativasTransacao stops the repeats and the
        // last runtime_error escapes.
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

        // Held in a shared_ptr because every fake method returns shared_from_this().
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
        // conclui holds exactly when no runtime_error escaped EmTransacao.
        QCOMPARE(!lancou, conclui);
        QCOMPARE(q->FInicios, tentativas);
        // The work is run whole on each attempt, so its count matches the StartTransaction count.
        QCOMPARE(trabalhos, tentativas); // the whole work, every time
        QCOMPARE(q->FCommits, conclui ? 1 : 0);
        // In the erroComum row the fake leaves the transaction open when it throws, so this holds
        // only if EmTransacao rolls back before passing the error on.
        QVERIFY(!q->InTransaction());
    }

    // Every run of one operation carries the same commit key; the next operation gets another.
    void todasAsTentativasLevamAMesmaChave()
    {
        auto q = std::make_shared<TQueryRoteirizada>();
        // Undone at COMMIT, then uncertain at COMMIT; Protegida repeats both, so three COMMITs are
        // recorded.
        q->FRoteiro = {Tentativa{Onde::Commit, Falha::Desfeita}, Tentativa{Onde::Commit, Falha::Incerta}};
        model::EmTransacao(
            *q, [] {}, model::TRepeticao::Protegida);
        QCOMPARE(q->FChavesNoCommit.size(), 3);
        QVERIFY(!q->FChavesNoCommit.at(0).isEmpty());
        QCOMPARE(q->FChavesNoCommit.at(1), q->FChavesNoCommit.at(0));
        QCOMPARE(q->FChavesNoCommit.at(2), q->FChavesNoCommit.at(0));
        // The fake keeps whatever ChaveCommit last set, so an empty key means EmTransacao cleared
        // it after the commit.
        QVERIFY(q->FChave.isEmpty()); // not left for the query's next use
        model::EmTransacao(*q, [] {});
        // The second call, in the default mode, commits at once as entry 3, since FInicios is now
        // past the two-entry script.
        QVERIFY(q->FChavesNoCommit.at(3) != q->FChavesNoCommit.at(0));
    }

    // The user stopped waiting for the COMMIT: the outcome is unknown, and the message says
    // whether saving again is safe. Cancelled before COMMIT, it is a plain cancel.
    void esperaCanceladaNoCommit_data()
    {
        QTest::addColumn<Tentativa>("tentativa");
        QTest::addColumn<model::TRepeticao>("modo");
        QTest::addColumn<QString>("mensagem"); // empty: a plain cancel
        // Cancelled while waiting at COMMIT, with the pooler reporting the outcome as uncertain.
        const Tentativa noCommit{Onde::Commit, Falha::Incerta, true};
        QTest::newRow("protegida") << noCommit << model::TRepeticao::Protegida
                                   << core::EGravacaoIncerta::kMensagem;
        QTest::newRow("sem proteção própria")
            << noCommit << model::TRepeticao::SeDesfeita << core::EGravacaoIncerta::kMensagemConferir;
        QTest::newRow("antes do COMMIT")
            << Tentativa{Onde::Trabalho, Falha::Nenhuma, true} << model::TRepeticao::Protegida << QString();
    }
    void esperaCanceladaNoCommit()
    {
        QFETCH(Tentativa, tentativa);
        QFETCH(model::TRepeticao, modo);
        QFETCH(QString, mensagem);
        auto q = std::make_shared<TQueryRoteirizada>();
        q->FRoteiro = {tentativa};
        // Sentinel left only if nothing is thrown, which no row expects.
        QString lida = QStringLiteral("nada lançado");
        try {
            model::EmTransacao(
                *q, [&] { q->trabalhar(); }, modo);
        } catch (const core::EGravacaoIncerta& e) {
            lida = e.message();
        } catch (const core::EAbortTervalis&) {
            lida.clear();
        }
        QCOMPARE(lida, mensagem);
        QCOMPARE(q->FInicios, 1); // never run again behind the user's back
    }

    void dentroDaTransacaoDeQuemChamaNaoRepete()
    {
        auto q = std::make_shared<TQueryRoteirizada>();
        q->FRoteiro = {Tentativa{Onde::Trabalho, Falha::Desfeita}};
        q->StartTransaction();
        int trabalhos = 0;
        // The transaction is already open, so EmTransacao must neither start another nor repeat:
        // the Desfeita failure escapes on the first run.
        QVERIFY_THROWS_EXCEPTION(std::runtime_error, model::EmTransacao(*q, [&] {
                                     ++trabalhos;
                                     q->trabalhar();
                                 }));
        // The caller owns the transaction, and so the decision to run everything again.
        QCOMPARE(trabalhos, 1);
        // The single start is the test's own StartTransaction.
        QCOMPARE(q->FInicios, 1);
    }
};

QTEST_GUILESS_MAIN(tst_OperacaoTransacao)
#include "tst_OperacaoTransacao.moc"
