// Further poolers a client falls back on: how the setting is read and which pooler a new
// connection goes to.
#include "config/PoolerFallback.h"

#include <QtTest>

using namespace tervalis::config;

class tst_PoolerFallback : public QObject
{
    Q_OBJECT

    static PoolerSettings principal()
    {
        PoolerSettings s;
        s.host = "10.0.0.1";
        s.port = 8082;
        s.poolerName = "tervalis";
        s.user = "u";
        s.connectTimeoutMs = 500;
        return s;
    }

private Q_SLOTS:
    void candidatos_data()
    {
        QTest::addColumn<QString>("reserva");
        QTest::addColumn<QStringList>("esperado");
        QTest::newRow("sem reserva") << QString() << QStringList{u"10.0.0.1:8082"_qs};
        QTest::newRow("duas, separadores variados") << u"10.0.0.2:8083; 10.0.0.3 ,10.0.0.4:9000"_qs
                                                    << QStringList{u"10.0.0.1:8082"_qs, u"10.0.0.2:8083"_qs,
                                                                   u"10.0.0.3:8082"_qs, u"10.0.0.4:9000"_qs};
        QTest::newRow("repetida e porta inválida ficam de fora")
            << u"10.0.0.1:8082;10.0.0.2:abc;10.0.0.2:70000;10.0.0.5:8082"_qs
            << QStringList{u"10.0.0.1:8082"_qs, u"10.0.0.5:8082"_qs};
    }
    void candidatos()
    {
        QFETCH(QString, reserva);
        QFETCH(QStringList, esperado);
        QStringList lidos;
        for (const PoolerSettings& s : PoolerFallback::Candidates(principal(), reserva)) {
            lidos << QString::fromStdString(s.host) + u':' + QString::number(s.port);
            // Everything but the address is the configured pooler's.
            QCOMPARE(s.poolerName, std::string("tervalis"));
            QCOMPARE(s.user, std::string("u"));
        }
        QCOMPARE(lidos, esperado);
    }

    void passaAoSeguinteSoQuandoNaoResponde()
    {
        // Ports 1 and 2 on loopback refuse at once: neither answers.
        PoolerSettings mortoA = principal(), mortoB = principal(), vivo = principal();
        mortoA.host = mortoB.host = vivo.host = "127.0.0.1";
        mortoA.port = 1;
        mortoB.port = 2;
        vivo.port = 3;
        QStringList tentados;
        auto ativar = [&](PoolerClient& c) {
            tentados << QString::number(c.Settings().port);
            if (c.Settings().port != 3)
                c.Poolers(); // not reachable: throws
        };
        const auto c = PoolerFallback::Connect({mortoA, mortoB, vivo}, ativar);
        QCOMPARE(c->Settings().port, 3);
        QCOMPARE(tentados, (QStringList{u"1"_qs, u"2"_qs, u"3"_qs}));
        // The next connection starts at the one that answered.
        tentados.clear();
        PoolerFallback::Connect({mortoA, mortoB, vivo}, ativar);
        QCOMPARE(tentados, QStringList{u"3"_qs});

        // A pooler that answers with an error is the answer: no fallback.
        tentados.clear();
        QVERIFY_THROWS_EXCEPTION(PoolerClientError,
                                 PoolerFallback::Connect({vivo, mortoA}, [&](PoolerClient& c) {
                                     tentados << QString::number(c.Settings().port);
                                     throw PoolerClientError("credenciais inválidas");
                                 }));
        QCOMPARE(tentados, QStringList{u"3"_qs});

        // None answers: the failure says so, after every one was tried.
        tentados.clear();
        try {
            PoolerFallback::Connect({mortoA, mortoB}, ativar);
            QFAIL("nenhum respondeu, nada pode voltar");
        } catch (const PoolerClientError& e) {
            QCOMPARE(e.reach(), PoolerClientError::Reach::NotReached);
        }
        QCOMPARE(tentados.size(), 2);
    }
};

QTEST_GUILESS_MAIN(tst_PoolerFallback)
#include "tst_PoolerFallback.moc"
