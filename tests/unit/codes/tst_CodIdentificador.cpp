#include "model/TModelFactory.h"
#include "model/codes/TCodIdentificador.h"

#include <QRegularExpression>
#include <QSet>
#include <QTest>

#include <thread>
#include <vector>

using namespace tervalis::model;

class TstCodIdentificador : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void formatoEDistintosEmLaco();
    void objetosNovosNaoRepetemCodigos();
    void variasThreads();
    void fabricaDevolveOMesmoGerador();
};

namespace {
const QRegularExpression kFormato(QStringLiteral("^[0-9A-Z]{6}$"));
}

// Codes made in a tight loop must be well formed and (almost) never repeat: a generator re-seeded
// from the clock on each call would return long runs of the same code here.
void TstCodIdentificador::formatoEDistintosEmLaco()
{
    const auto gerador = TCodIdentificador::New();
    constexpr int kTotal = 10000;
    QSet<QString> vistos;
    QSet<QChar> caracteres;
    for (int i = 0; i < kTotal; ++i) {
        const QString codigo = gerador->GetCodIdentificador();
        QVERIFY2(kFormato.match(codigo).hasMatch(), qPrintable(codigo));
        vistos.insert(codigo);
        for (QChar c : codigo)
            caracteres.insert(c);
    }
    // 36^6 codes: 10,000 draws collide on average about 0.02 times.
    QVERIFY2(vistos.size() >= kTotal - 2, qPrintable(QString::number(vistos.size())));
    // Every one of the 36 characters turns up in 60,000 draws.
    QCOMPARE(caracteres.size(), 36);
}

// Each user makes its own generator; fresh objects in the same instant must not share a sequence.
void TstCodIdentificador::objetosNovosNaoRepetemCodigos()
{
    QSet<QString> vistos;
    constexpr int kTotal = 1000;
    for (int i = 0; i < kTotal; ++i)
        vistos.insert(TCodIdentificador::New()->GetCodIdentificador());
    QVERIFY(vistos.size() >= kTotal - 1);
}

void TstCodIdentificador::variasThreads()
{
    const auto gerador = TCodIdentificador::New();
    constexpr int kThreads = 4, kPorThread = 2000;
    std::vector<QStringList> resultados(kThreads);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([&, t] {
            for (int i = 0; i < kPorThread; ++i)
                resultados[t].append(gerador->GetCodIdentificador());
        });
    for (auto& th : threads)
        th.join();
    QSet<QString> vistos;
    for (const auto& lista : resultados)
        for (const auto& codigo : lista) {
            QVERIFY(kFormato.match(codigo).hasMatch());
            vistos.insert(codigo);
        }
    QVERIFY(vistos.size() >= kThreads * kPorThread - 2);
}

void TstCodIdentificador::fabricaDevolveOMesmoGerador()
{
    const auto fabrica = TModelFactory::New();
    const auto primeiro = fabrica->CodIdentificador();
    QVERIFY(primeiro);
    QCOMPARE(fabrica->CodIdentificador().get(), primeiro.get());
    QVERIFY(kFormato.match(primeiro->GetCodIdentificador()).hasMatch());
}

QTEST_GUILESS_MAIN(TstCodIdentificador)
#include "tst_CodIdentificador.moc"
