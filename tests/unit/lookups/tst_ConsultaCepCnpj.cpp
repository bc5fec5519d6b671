/*
 * Tests the CEP and CNPJ lookups, and the helpers that copy their answers into a DataSet record,
 * against a local HTTP server built on httplib that runs on its own thread for the whole test run.
 * initTestCase points the lookup client at that server with a 2-second limit, and cleanupTestCase
 * clears both settings before shutting the server down. The server records each raw request target
 * and counts requests, so tests can check how typed text was placed in the URL. The tests cover
 * field mapping, upper-casing of alphanumeric CNPJs, which columns get filled or cleared, the
 * message for each kind of failure, an unreachable host, a timeout, a record not in edit mode, and
 * escaping of path segments.
 */
#include "core/ExceptionTervalis.h"
#include "data/DataSet.h"
#include "data/Field.h"
#include "model/TModelFactory.h"
#include "model/lookups/TBrasilAPIClient.h"
#include "model/lookups/TModelUtilsConsultaCEP.h"
#include "model/lookups/TModelUtilsConsultaCNPJ.h"
#include "model/lookups/TModelUtilsConsultaPreenche.h"

#include <QtTest>

#include <httplib.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>

using namespace tervalis;
using model::TModelUtilsConsultaPreenche;

namespace {

// Every lookup failure is expected to carry this prefix, followed by the service's message or by
// "HTTP <status>" when the body is not JSON.
const QString kErro = QStringLiteral("Ocorreu um erro na chamada do serviço externo! Retorno do servidor: ");

// The answer has no complement field and gives the CEP as digits only, so the tests expect an
// empty complement and "01001000" whatever form was typed.
const char* kCepAnswer = R"({"cep":"01001000","state":"SP","city":"São Paulo","neighborhood":"Sé",
  "street":"Praça da Sé","service":"open-cep","location":{"type":"Point"}})";
// email is null in this answer, which is what leaves the screen's e-mail column empty after a CNPJ
// fill.
const char* kCnpjAnswer = R"({"cnpj":"19131243000197","razao_social":"OPEN KNOWLEDGE BRASIL",
  "nome_fantasia":"REDE PELO CONHECIMENTO LIVRE","ddd_telefone_1":"1123851939","logradouro":"PAULISTA 37",
  "numero":"37","bairro":"BELA VISTA","cep":"01311902","municipio":"SAO PAULO","uf":"SP",
  "complemento":"ANDAR 4","email":null})";

// A stand-in for the public service: answers by the last path segment and records the raw targets.
class FakeBrasilAPI
{
public:
    // Registers the two lookup routes with a regex. The segment after the route prefix decides the
    // answer, and record runs first, so every request is counted, including the ones that fail.
    FakeBrasilAPI()
    {
        FServer.Get(R"(/api/cep/v2/(.*))", [this](const httplib::Request& req, httplib::Response& res) {
            record(req);
            // The known CEP is answered whether it is sent with or without the hyphen, because the
            // client sends the text as typed.
            if (req.matches[1] == "01001-000" || req.matches[1] == "01001000")
                res.set_content(kCepAnswer, "application/json");
            else if (req.matches[1] == "99999999") {
                // Delays until the test is over or well past any limit the client sets.
                for (int i = 0; i < 100 && !FStopping; ++i)
                    std::this_thread::sleep_for(std::chrono::milliseconds(50));
                // This is reached after up to 100 × 50 ms = 5 s, or sooner once the server is
                // stopping. The answer itself is normal, so only the client's time limit can make
                // this lookup fail.
                res.set_content(kCepAnswer, "application/json");
            } else {
                // Any other CEP gets a 404 whose JSON message must reach the exception text.
                res.status = 404;
                res.set_content(
                    R"({"name":"CepPromiseError","message":"Todos os serviços de CEP retornaram erro.","type":"service_error"})",
                    "application/json");
            }
        });
        FServer.Get(R"(/api/cnpj/v1/(.*))", [this](const httplib::Request& req, httplib::Response& res) {
            record(req);
            // Only the dotted form without the slash is known, since that is how the client sends
            // "19.131.243/0001-97". The all-zero number gets status 200 with a message, and
            // anything else gets a plain-text 500.
            if (req.matches[1] == "19.131.2430001-97")
                res.set_content(kCnpjAnswer, "application/json");
            else if (req.matches[1] == "00000000000000")
                res.set_content(R"({"message":"CNPJ 00000000000000 inválido."})", "application/json");
            else {
                res.status = 500;
                res.set_content("falha interna", "text/plain");
            }
        });
        // Binding to any port on the loopback address picks a free port, which BaseUrl then
        // reports to the client.
        FPort = FServer.bind_to_any_port("127.0.0.1");
        // listen_after_bind blocks, so it runs on its own thread. The constructor then waits up to
        // 200 × 10 ms = 2 s for the server to report that it is running before any test sends a
        // request.
        FThread = std::thread([this] { FServer.listen_after_bind(); });
        // Bounded wait for the listener.
        for (int i = 0; i < 200 && !FServer.is_running(); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    // FStopping is set before stop and join, so a handler still sleeping in the slow CEP loop
    // exits within 50 ms instead of holding the join for the full 5 s.
    ~FakeBrasilAPI()
    {
        FStopping = true;
        FServer.stop();
        FThread.join();
    }
    QString BaseUrl() const { return QStringLiteral("http://127.0.0.1:%1/api/").arg(FPort); }
    // Handlers run on the server thread, so reads from the test thread take the same mutex as
    // record.
    QString LastTarget()
    {
        std::lock_guard lock(FMutex);
        return FLastTarget;
    }
    int Hits()
    {
        std::lock_guard lock(FMutex);
        return FHits;
    }

private:
    void record(const httplib::Request& req)
    {
        std::lock_guard lock(FMutex);
        FLastTarget = QString::fromStdString(req.target);
        ++FHits;
    }

    // Routes are registered in the constructor before listening starts, and the listener runs on
    // FThread until the destructor stops it.
    httplib::Server FServer;
    std::thread FThread;
    int FPort = 0;
    // Atomic because the test thread writes it while a handler on the server thread reads it in
    // its sleep loop.
    std::atomic_bool FStopping{false};
    // Guards FLastTarget and FHits, which the server thread writes and the test thread reads.
    std::mutex FMutex;
    QString FLastTarget;
    int FHits = 0;
};

// Includes both EMAIL and EMIAL, so the CNPJ tests can check that only the e-mail column named by
// the caller is cleared.
const QStringList kColunas{QStringLiteral("RAZAO_SOCIAL"), QStringLiteral("NOME_FANTASIA"),
                           QStringLiteral("CELULAR"),      QStringLiteral("EMAIL"),
                           QStringLiteral("EMIAL"),        QStringLiteral("ENDERECO"),
                           QStringLiteral("NUMERO"),       QStringLiteral("BAIRRO"),
                           QStringLiteral("CEP"),          QStringLiteral("CIDADE"),
                           QStringLiteral("UF"),           QStringLiteral("COMPLEMENTO"),
                           QStringLiteral("CNPJ")};

// One record with every column holding "antigo", in the given state.
void prepara(data::DataSet& aDataSet, const QStringList& aColunas, data::DataSet::State aEstado)
{
    // Builds string columns, then appends and posts one record in which every field holds
    // "antigo". Edit is called only when the caller asks for it; otherwise the record stays in the
    // state that Post leaves.
    QList<data::ColumnInfo> columns;
    for (const QString& nome : aColunas)
        columns.append(data::ColumnInfo{nome, data::FieldType::String});
    aDataSet.CreateDataSet(columns);
    aDataSet.Append();
    for (const QString& nome : aColunas)
        aDataSet.FieldByName(nome)->AsString(QStringLiteral("antigo"));
    aDataSet.Post();
    if (aEstado == data::DataSet::State::Edit)
        aDataSet.Edit();
}

// Snapshot keyed by field name, so comparing before and after a failed lookup exposes a write to
// any column.
QHash<QString, QString> valores(const data::DataSet& aDataSet)
{
    QHash<QString, QString> out;
    for (int i = 0; i < aDataSet.FieldCount(); ++i)
        out.insert(aDataSet.Fields(i)->FieldName(), aDataSet.Fields(i)->AsString());
    return out;
}

} // namespace

class tst_ConsultaCepCnpj : public QObject
{
    Q_OBJECT

private:
    // Created once for the whole run; every test uses the same server and its running request
    // count.
    std::unique_ptr<FakeBrasilAPI> FFake;

private Q_SLOTS:
    void initTestCase()
    {
        FFake = std::make_unique<FakeBrasilAPI>();
        model::TBrasilAPIClient::SetBaseUrl(FFake->BaseUrl());
        // Two seconds is shorter than the slow route's 5-second delay but long enough for the
        // other, immediate answers.
        model::TBrasilAPIClient::SetTimeoutSeconds(2);
    }
    // The client's URL and limit are reset before the server is destroyed, and a limit of 0 is
    // passed to reset it.
    void cleanupTestCase()
    {
        model::TBrasilAPIClient::SetBaseUrl({});
        model::TBrasilAPIClient::SetTimeoutSeconds(0);
        FFake.reset();
    }

    // The typed CEP goes into the path unchanged, with the hyphen kept, which alvo checks against
    // the recorded target.
    void cepMapeiaResposta_data()
    {
        QTest::addColumn<QString>("digitado");
        QTest::addColumn<QString>("alvo");
        QTest::newRow("com hífen, enviado como digitado")
            << QStringLiteral("01001-000") << QStringLiteral("/api/cep/v2/01001-000");
        QTest::newRow("só números") << QStringLiteral("01001000") << QStringLiteral("/api/cep/v2/01001000");
    }
    void cepMapeiaResposta()
    {
        QFETCH(QString, digitado);
        QFETCH(QString, alvo);
        auto cep = model::TModelUtilsConsultaCEP::New();
        // Buscar returns the same object it was called on, so calls can be chained, as
        // fabricaEntregaAsConsultas does.
        QCOMPARE(cep->Buscar(digitado).get(), cep.get());
        QCOMPARE(FFake->LastTarget(), alvo);
        QCOMPARE(cep->CEP(), QStringLiteral("01001000"));
        QCOMPARE(cep->UF(), QStringLiteral("SP"));
        QCOMPARE(cep->Cidade(), QStringLiteral("São Paulo"));
        QCOMPARE(cep->Bairro(), QStringLiteral("Sé"));
        QCOMPARE(cep->Rua(), QStringLiteral("Praça da Sé"));
        QCOMPARE(cep->Complemento(), QString());
    }

    // An alphanumeric CNPJ typed in lower case is asked for in upper case.
    void cnpjAlfanumericoEmMaiusculas()
    {
        // The server answers 500 for this number, so the exception is ignored here; only the
        // request target is checked.
        data::DataSet ds;
        prepara(ds, kColunas, data::DataSet::State::Edit);
        try {
            TModelUtilsConsultaPreenche::BuscarCNPJ(ds, QStringLiteral("12.abc.345/01de-35"),
                                                    QStringLiteral("EMAIL"));
        } catch (const std::exception&) {
            // The fake knows only one company; what matters here is what was asked.
        }
        // Letters become upper case and the slash is dropped, while dots and the hyphen stay:
        // "12.abc.345/01de-35" becomes "12.ABC.34501DE-35".
        QCOMPARE(FFake->LastTarget(), QStringLiteral("/api/cnpj/v1/12.ABC.34501DE-35"));
    }

    void cnpjSemBarraEPreencheDoze_data()
    {
        QTest::addColumn<QString>("campoEmail");
        QTest::newRow("clientes e fornecedores") << QStringLiteral("EMAIL");
        QTest::newRow("emitente") << QStringLiteral("EMIAL");
    }
    void cnpjSemBarraEPreencheDoze()
    {
        QFETCH(QString, campoEmail);
        data::DataSet ds;
        prepara(ds, kColunas, data::DataSet::State::Edit);
        TModelUtilsConsultaPreenche::BuscarCNPJ(ds, QStringLiteral("19.131.243/0001-97"), campoEmail);
        // The slash of "19.131.243/0001-97" is removed before sending, which gives the single form
        // the server knows.
        QCOMPARE(FFake->LastTarget(), QStringLiteral("/api/cnpj/v1/19.131.2430001-97"));

        // RAZAO_SOCIAL, NOME_FANTASIA, CELULAR, ENDERECO, NUMERO, BAIRRO, CEP, CIDADE, UF,
        // COMPLEMENTO and CNPJ are overwritten from the answer, with CNPJ stored as the answer's
        // digits. The e-mail column not named by the caller keeps "antigo".
        QHash<QString, QString> esperado{
            {QStringLiteral("RAZAO_SOCIAL"), QStringLiteral("OPEN KNOWLEDGE BRASIL")},
            {QStringLiteral("NOME_FANTASIA"), QStringLiteral("REDE PELO CONHECIMENTO LIVRE")},
            {QStringLiteral("CELULAR"), QStringLiteral("1123851939")},
            {QStringLiteral("EMAIL"), QStringLiteral("antigo")},
            {QStringLiteral("EMIAL"), QStringLiteral("antigo")},
            {QStringLiteral("ENDERECO"), QStringLiteral("PAULISTA 37")},
            {QStringLiteral("NUMERO"), QStringLiteral("37")},
            {QStringLiteral("BAIRRO"), QStringLiteral("BELA VISTA")},
            {QStringLiteral("CEP"), QStringLiteral("01311902")},
            {QStringLiteral("CIDADE"), QStringLiteral("SAO PAULO")},
            {QStringLiteral("UF"), QStringLiteral("SP")},
            {QStringLiteral("COMPLEMENTO"), QStringLiteral("ANDAR 4")},
            {QStringLiteral("CNPJ"), QStringLiteral("19131243000197")}};
        // Only the screen's own e-mail column is cleared.
        esperado[campoEmail] = QString();
        QCOMPARE(valores(ds), esperado);
    }

    void cepPreencheEndereco_data()
    {
        // comUF false goes with a record that has no UF column, so the fill must not require it.
        QTest::addColumn<bool>("comUF");
        QTest::addColumn<QStringList>("colunas");
        QTest::newRow("clientes, seis campos") << true << kColunas;
        QStringList semUF = kColunas;
        semUF.removeAll(QStringLiteral("UF"));
        QTest::newRow("funcionários, sem UF") << false << semUF;
    }
    void cepPreencheEndereco()
    {
        QFETCH(bool, comUF);
        QFETCH(QStringList, colunas);
        data::DataSet ds;
        prepara(ds, colunas, data::DataSet::State::Edit);
        // Only the address columns are overwritten. The CNPJ-only columns, such as RAZAO_SOCIAL
        // and EMAIL, must still hold "antigo" afterwards.
        TModelUtilsConsultaPreenche::BuscarCEP(ds, QStringLiteral("01001-000"), comUF);
        const auto v = valores(ds);
        QCOMPARE(v.value(QStringLiteral("ENDERECO")), QStringLiteral("Praça da Sé"));
        QCOMPARE(v.value(QStringLiteral("BAIRRO")), QStringLiteral("Sé"));
        QCOMPARE(v.value(QStringLiteral("CEP")), QStringLiteral("01001000"));
        QCOMPARE(v.value(QStringLiteral("CIDADE")), QStringLiteral("São Paulo"));
        QCOMPARE(v.value(QStringLiteral("COMPLEMENTO")), QString());
        if (comUF)
            QCOMPARE(v.value(QStringLiteral("UF")), QStringLiteral("SP"));
        QCOMPARE(v.value(QStringLiteral("RAZAO_SOCIAL")), QStringLiteral("antigo"));
        QCOMPARE(v.value(QStringLiteral("EMAIL")), QStringLiteral("antigo"));
    }

    // Every failure raises the lookup's message and leaves the record as it was.
    void falhaNaoEscreveNada_data()
    {
        // retorno is what must follow kErro: the JSON message when there is one, for both a 404
        // and a status-200 answer, or "HTTP 500" for a plain-text error.
        QTest::addColumn<bool>("ehCep");
        QTest::addColumn<QString>("digitado");
        QTest::addColumn<QString>("retorno");
        QTest::newRow("CEP desconhecido, 404 com message")
            << true << QStringLiteral("00000-000")
            << QStringLiteral("Todos os serviços de CEP retornaram erro.");
        QTest::newRow("CNPJ com message e status 200")
            << false << QStringLiteral("00000000000000") << QStringLiteral("CNPJ 00000000000000 inválido.");
        QTest::newRow("erro HTTP sem JSON")
            << false << QStringLiteral("11111111111111") << QStringLiteral("HTTP 500");
    }
    // QFAIL after the call makes a lookup that returns normally fail the test. The exception must
    // also name the lookup class, and the record must be unchanged.
    void falhaNaoEscreveNada()
    {
        QFETCH(bool, ehCep);
        QFETCH(QString, digitado);
        QFETCH(QString, retorno);
        data::DataSet ds;
        prepara(ds, kColunas, data::DataSet::State::Edit);
        const auto antes = valores(ds);
        try {
            if (ehCep)
                TModelUtilsConsultaPreenche::BuscarCEP(ds, digitado);
            else
                TModelUtilsConsultaPreenche::BuscarCNPJ(ds, digitado);
            QFAIL("a consulta deveria falhar");
        } catch (const core::ExceptionTervalis& e) {
            QCOMPARE(e.AMessage(), kErro + retorno);
            QCOMPARE(e.ClassName(), ehCep ? QStringLiteral("TModelUtilsConsultaCEP")
                                          : QStringLiteral("TModelUtilsConsultaCNPJ"));
        }
        QCOMPARE(valores(ds), antes);
    }

    void servicoForaDoArFalha()
    {
        // Nothing is expected to listen on port 1, so the connection fails. The scope guard
        // restores the server's URL even when QFAIL ends the function early.
        model::TBrasilAPIClient::SetBaseUrl(QStringLiteral("http://127.0.0.1:1/api/"));
        auto restaura = qScopeGuard([this] { model::TBrasilAPIClient::SetBaseUrl(FFake->BaseUrl()); });
        auto cep = model::TModelUtilsConsultaCEP::New();
        try {
            cep->Buscar(QStringLiteral("01001000"));
            QFAIL("sem serviço a consulta deveria falhar");
        } catch (const core::ExceptionTervalis& e) {
            // The message must contain something after the prefix, so a failure to connect still
            // reports a reason.
            QVERIFY2(e.AMessage().startsWith(kErro) && e.AMessage().size() > kErro.size(),
                     qPrintable(e.AMessage()));
        }
    }

    void servicoLentoEsgotaOLimite()
    {
        // The 1-second limit is shorter than the slow route's delay of up to 5 s, so the lookup
        // must give up and raise. The guard restores the run's 2 seconds afterwards.
        model::TBrasilAPIClient::SetTimeoutSeconds(1);
        auto restaura = qScopeGuard([] { model::TBrasilAPIClient::SetTimeoutSeconds(2); });
        data::DataSet ds;
        prepara(ds, kColunas, data::DataSet::State::Edit);
        const auto antes = valores(ds);
        QVERIFY_THROWS_EXCEPTION(core::ExceptionTervalis,
                                 TModelUtilsConsultaPreenche::BuscarCEP(ds, QStringLiteral("99999999")));
        QCOMPARE(valores(ds), antes);
    }

    void registroForaDeEdicaoFalhaComErroDoDataSet()
    {
        data::DataSet ds;
        // The record is left in the state after Post, not in edit. The lookup must raise the
        // DataSet's own message and write nothing.
        prepara(ds, kColunas, data::DataSet::State::Browse);
        const auto antes = valores(ds);
        try {
            TModelUtilsConsultaPreenche::BuscarCNPJ(ds, QStringLiteral("19.131.243/0001-97"));
            QFAIL("fora de edição deveria falhar");
        } catch (const core::ExceptionTervalis& e) {
            QCOMPARE(e.AMessage(),
                     QStringLiteral("O conjunto de dados não está em modo de inserção ou edição."));
        }
        QCOMPARE(valores(ds), antes);
    }

    // Typed text is one path segment: it can never reach another resource of the service.
    void textoDigitadoNaoMudaORecurso()
    {
        // Exactly one request must arrive, at the CEP route, with each slash encoded as %2F, so
        // the typed "../.." stays inside a single segment and cannot reach the CNPJ route.
        const int antes = FFake->Hits();
        auto cep = model::TModelUtilsConsultaCEP::New();
        QVERIFY_THROWS_EXCEPTION(core::ExceptionTervalis,
                                 cep->Buscar(QStringLiteral("../../cnpj/v1/19.131.2430001-97")));
        QCOMPARE(FFake->Hits(), antes + 1);
        QCOMPARE(FFake->LastTarget(), QStringLiteral("/api/cep/v2/..%2F..%2Fcnpj%2Fv1%2F19.131.2430001-97"));
        // The server answers 404 for that segment, so the lookup fails and no street is set.
        QCOMPARE(cep->Rua(), QString());
    }

    void fabricaEntregaAsConsultas()
    {
        // ConsultaCEP returns the same instance on each call. The CNPJ lookup obtained from the
        // factory reaches the server and maps UF.
        auto fabrica = model::TModelFactory::New();
        QVERIFY(fabrica->ConsultaCEP());
        QCOMPARE(fabrica->ConsultaCEP().get(), fabrica->ConsultaCEP().get());
        QVERIFY(fabrica->ConsultaCNPJ());
        QCOMPARE(fabrica->ConsultaCNPJ()->Buscar(QStringLiteral("19.131.243/0001-97"))->UF(),
                 QStringLiteral("SP"));
    }
};

// This test needs no widgets, so a core application is enough.
QTEST_GUILESS_MAIN(tst_ConsultaCepCnpj)
#include "tst_ConsultaCepCnpj.moc"
