/*
 * Integration tests for report queries and PDF rendering against a shared pooler process started
 * with demo data and basic authentication. initTestCase points the client configuration at a
 * temporary directory and checks that the report templates are present. Tests then build query or
 * document objects from the factories, set parameters through chained Params calls, and either
 * read the dataset or export a PDF. Exported PDFs are read back with the pdftotext and pdfinfo
 * tools, so both must be installed. Some tests insert or change rows, and the preview hook and
 * base directory are process-wide settings that tests set and restore around a single call.
 */
#include "config/TModelConfiguracao.h"
#include "config/TModelConnectionFactory.h"
#include "core/ExceptionTervalis.h"
#include "core/TervalisPaths.h"
#include "data/DataSet.h"
#include "fixtures/ClientePooler.h"
#include "fixtures/LeituraSql.h"
#include "fixtures/PoolerProcess.h"
#include "reports/documents/RunPrintPdf.h"
#include "reports/documents/TModelRelatorio.h"
#include "reports/documents/TModelRelatoriosFactory.h"
#include "reports/engine/ReportDocument.h"
#include "reports/engine/ReportPreview.h"
#include "reports/queries/TQueryRelatorios.h"
#include "reports/queries/TQueryRelatoriosFactory.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

using namespace tervalis;
using namespace tervalis::reports;

namespace {

using testing::ExecutarSql;
using testing::LinhasSql;
using testing::ValorSql;

// Runs a step and returns the message of any ExceptionTervalis it throws, or an empty string when
// it completes; exceptions of other types propagate to the test.
QString failureOf(const std::function<void()>& AStep)
{
    try {
        AStep();
    } catch (const core::ExceptionTervalis& e) {
        return e.message();
    }
    return {};
}

// Text is the whole document with blanks collapsed. Pages is the form-feed count, which pdftotext
// writes after each page, so a one-page PDF gives 1. Empty text with zero pages means extraction
// failed.
struct PdfText
{
    QString Text;
    int Pages = 0;
};

// Text of a PDF in drawing order (a wrapped cell stays together), blanks collapsed.
PdfText pdfText(const QString& APath)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-raw"), APath, QStringLiteral("-")});
    // A timeout or a non-zero exit yields empty text and zero pages, so the callers' contains and
    // page checks fail instead of the test hanging.
    if (!p.waitForFinished(30000) || p.exitCode() != 0)
        return {};
    PdfText out;
    out.Text = QString::fromUtf8(p.readAllStandardOutput());
    // Pages are counted before the replace below, because form feeds are whitespace and would be
    // turned into spaces.
    out.Pages = static_cast<int>(out.Text.count(u'\f'));
    // Collapsing lets a value split across lines, such as "R$" and "1.840,00" on separate lines,
    // still match "R$ 1.840,00".
    out.Text.replace(QRegularExpression(QStringLiteral("\\s+")), QStringLiteral(" "));
    return out;
}

// Returns pdfinfo's metadata listing, used to check the document author. The exit code is not
// checked, so a failure gives empty or partial text and a failed contains.
QString pdfInfo(const QString& APath)
{
    QProcess p;
    p.start(QStringLiteral("pdfinfo"), {APath});
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

} // namespace

class tst_RelatoriosIntegration : public QObject
{
    Q_OBJECT
    QTemporaryDir FDir;
    // Points at the shared pooler instance, which this class does not own; it is set once in
    // initTestCase.
    testing::PoolerProcess* FPooler = nullptr;
    // Every PDF is written inside the temporary directory under a per-test name, so files from
    // different tests do not collide.
    QString pdfPath(const QString& AName) const { return FDir.filePath(AName + QStringLiteral(".pdf")); }
    // Keeps the rendered examples when asked (docs/screenshots are made from them).
    void keep(const QString& APdf, const QString& AName)
    {
        // Does nothing unless the variable names a directory. The old copy is removed first
        // because QFile::copy does not overwrite an existing file.
        const QString dir = qEnvironmentVariable("TERVALIS_REPORT_EXAMPLES");
        if (!dir.isEmpty()) {
            QFile::remove(QDir(dir).filePath(AName));
            QFile::copy(APdf, QDir(dir).filePath(AName));
        }
    }

private Q_SLOTS:
    void initTestCase()
    {
        testing::PoolerOptions options;
        options.auth = testing::FixtureAuth::Basic;
        options.demoData = true;
        // The fixed codes, names and counts checked in the tests all come from the demo data
        // loaded here.
        FPooler = &testing::sharedPooler(options);
        config::TModelConfiguracao::SetDirectory(FDir.path());
        testing::ConfigurarCliente(*FPooler, true);
        // Fails early if the templates cannot be found beside the reports directory, since every
        // export below needs them.
        QVERIFY(QFileInfo::exists(TModelRelatorio::ReportsDirectory() +
                                  QStringLiteral("/Proposta/FO047/FO047.html")));
    }
    void cleanupTestCase() { config::TModelConfiguracao::SetDirectory(QString()); }

    // A rendered PDF is searchable as typed: "Efluente" is extracted as those letters, never with
    // the one-glyph ligature "ﬂ" (or "ﬁ").
    void pdfTextHasNoLigatures()
    {
        const QString file = pdfPath(QStringLiteral("ligaduras"));
        // The matrix listing is used because its text contains the word checked below.
        TModelRelatorio::New(QStringLiteral("CadMatriz"))->ExportPdf(file);
        QProcess p;
        // Without -raw, this checks pdftotext's default extraction, which is how a viewer's search
        // would see the text.
        p.start(QStringLiteral("pdftotext"), {file, QStringLiteral("-")});
        QVERIFY(p.waitForFinished(30000));
        const QString texto = QString::fromUtf8(p.readAllStandardOutput());
        QVERIFY2(texto.contains(QStringLiteral("Efluente")), qPrintable(texto));
        // U+FB01 and U+FB02 are the fi and fl ligature characters.
        QVERIFY(!texto.contains(QChar(0xFB01)));
        QVERIFY(!texto.contains(QChar(0xFB02)));
    }

    // What each kind sends, and that the server accepts it.
    void statements_data()
    {
        // Each row names a factory getter, optional parameters, and the exact statement the query
        // must have last sent.
        QTest::addColumn<QString>("getter");
        QTest::addColumn<QString>("param"); // "Nome=valor;..." or empty
        QTest::addColumn<QString>("sql");
        QTest::newRow("listing by name") << QStringLiteral("QueryCadFuncionarios") << QString()
                                         << QStringLiteral("select * from cad_funcionarios order by nome");
        // A listing kind keeps its fixed statement even when given a Codigo.
        QTest::newRow("listing ignores parameters")
            << QStringLiteral("QueryCadBancos") << QStringLiteral("Codigo=1")
            << QStringLiteral("select * from cad_Bancos order by codigo");
        QTest::newRow("regulation parameters plain")
            << QStringLiteral("QueryCadPortariaParams") << QString()
            << QStringLiteral("select * from cad_portaria_param order by codigo");
        QTest::newRow("expedition plain")
            << QStringLiteral("QueryExpedicaoSaida") << QString()
            << QStringLiteral(
                   "SELECT es.*, cf.NOME NOME_FUNCIONARIO, cc.RAZAO_SOCIAL, cc.CNPJ, cc.ENDERECO, cc.NUMERO, "
                   "cc.COMPLEMENTO, cc.BAIRRO, cc.CEP, cc.CIDADE, cc.UF, cc.TELEFONE, cc.CELULAR, "
                   "se.NUMERO_SOLICIT "
                   "FROM expedicao_saida es LEFT JOIN cad_funcionarios cf on cf.CODIGO = es.FUNCIONARIO LEFT "
                   "JOIN "
                   "cad_clientes cc ON cc.CODIGO = es.COD_CLIENTE LEFT JOIN solicitacao_ensaio se ON "
                   "se.CODIGO = "
                   "es.COD_SOLICITACAO order by es.codigo");
        // The expected text ends right after the join with a trailing space and no ORDER BY,
        // because no filter was given.
        QTest::newRow("proposal plain stops after the join")
            << QStringLiteral("QueryProposta") << QString()
            << QStringLiteral(
                   "SELECT p.*, c.CONTATO, c.Razao_Social, c.Nome_Do_Cliente,c.CNPJ, c.CPF, c.ENDERECO, "
                   "c.NUMERO, c.CIDADE, c.UF, c.BAIRRO, c.CEP, c.COMPLEMENTO, c.CELULAR, c.EMAIL, "
                   "c.COD_INTERNO, c.TELEFONE FROM proposta_comercial p LEFT JOIN cad_clientes c on "
                   "c.Codigo = p.Cod_Cliente ");
        QTest::newRow("proposal points plain")
            << QStringLiteral("QueryPropostaPontoColeta") << QString()
            << QStringLiteral(
                   "select pc.*, cm.descricao MATRIZ, po.descricao PORTARIA from proposta_ponto_coleta pc "
                   "left JOIN cad_matriz cm on cm.codigo = pc.cod_matriz left JOIN cad_portaria po on "
                   "po.codigo = pc.cod_portaria order by pc.local_coleta");
        // With Codigo set, the statement keeps the :Codigo placeholder, so the value is bound
        // rather than spliced into the text.
        QTest::newRow("request points filtered")
            << QStringLiteral("QuerySolicitacaoPontoColeta") << QStringLiteral("Codigo=1")
            << QStringLiteral(
                   "select S.Codigo, S.LOCAL_COLETA, s.VALOR_AMOSTRA, S.ID_FRASCO, s.COORD_LONG, "
                   "s.COORD_LAT, N.DESCRICAO as MATRIZ, M.DESCRICAO as PORTARIA from "
                   "solicitacao_ponto_coleta S left join cad_matriz N on N.Codigo = S.COD_MATRIZ left "
                   "join cad_portaria M on M.Codigo = S.COD_PORTARIA where S.COD_SOLICITACAO_ENSAIO = "
                   ":Codigo order by s.id_frasco, s.local_coleta");
        QTest::newRow("transfers plain")
            << QStringLiteral("QueryFinanTransferenciaContas") << QString()
            << QStringLiteral(
                   "SELECT tc.DATA_TRANS, tc.DESCRICAO, tc.VALOR_TRANS, cc.NOME_CONTA Conta_Sai, "
                   "c.NOME_CONTA Conta_Entra FROM finan_trans_contas tc LEFT JOIN cad_contas cc ON "
                   "cc.CODIGO = tc.ID_CONTA_SAI LEFT JOIN cad_contas c ON c.CODIGO = tc.ID_CONTA_ENTRA "
                   "ORDER BY tc.DATA_TRANS");
        QTest::newRow("request parameters plain")
            << QStringLiteral("QuerySolicitacaoParametro") << QString()
            << QStringLiteral(
                   "select s.COD_SOLICITACAO_ENSAIO, s.COD_SOLICITACAO_PONTO_COLETA, m.PARAMETRO, "
                   "m.METODOLOGIA, m.UNIDADE, m.CUSTO, c.LOCAL_COLETA, c.ID_FRASCO, p.DESCRICAO as "
                   "portaria, n.DESCRICAO as matriz from solicitacao_parametro s left join cad_parametros "
                   "m on s.cod_parametro = m.codigo left join solicitacao_ponto_coleta c on c.codigo = "
                   "s.cod_solicitacao_ponto_coleta left join cad_matriz n on n.CODIGO = c.COD_MATRIZ "
                   "left join cad_portaria p on p.CODIGO = c.COD_PORTARIA order by c.ID_FRASCO, "
                   "c.LOCAL_COLETA, m.PARAMETRO");
    }
    void statements()
    {
        QFETCH(QString, getter);
        QFETCH(QString, param);
        QFETCH(QString, sql);
        auto factory = TQueryRelatoriosFactory::New();
        // The getter name is mapped to a position in this list, which must match the order of the
        // member pointers below. An unknown name gives -1, and the test stops at the index check
        // before indexing.
        const int index = factory.get() ? [&] {
            const QStringList names = {QStringLiteral("QueryCadFuncionarios"), QStringLiteral("QueryCadBancos"),
                                       QStringLiteral("QueryCadPortariaParams"), QStringLiteral("QueryExpedicaoSaida"),
                                       QStringLiteral("QueryProposta"), QStringLiteral("QueryPropostaPontoColeta"),
                                       QStringLiteral("QuerySolicitacaoPontoColeta"),
                                       QStringLiteral("QueryFinanTransferenciaContas"),
                                       QStringLiteral("QuerySolicitacaoParametro")};
            return static_cast<int>(names.indexOf(getter));
        }() : -1;
        const QList<QueryRelatoriosGetter> getters = {&iQueryRelatoriosFactory::QueryCadFuncionarios,
                                                      &iQueryRelatoriosFactory::QueryCadBancos,
                                                      &iQueryRelatoriosFactory::QueryCadPortariaParams,
                                                      &iQueryRelatoriosFactory::QueryExpedicaoSaida,
                                                      &iQueryRelatoriosFactory::QueryProposta,
                                                      &iQueryRelatoriosFactory::QueryPropostaPontoColeta,
                                                      &iQueryRelatoriosFactory::QuerySolicitacaoPontoColeta,
                                                      &iQueryRelatoriosFactory::QueryFinanTransferenciaContas,
                                                      &iQueryRelatoriosFactory::QuerySolicitacaoParametro};
        QVERIFY(index >= 0);
        iQueryRelatorios::Ptr query = (factory.get()->*getters[index])();
        // A second call must return the same query object, so parameters set on it persist.
        QVERIFY(query == (factory.get()->*getters[index])()); // the factory keeps its member
        // Pairs such as "Codigo=1" are split at the first '=' into name and value, so a value may
        // itself contain '='. An empty string adds no parameters.
        for (const QString& pair : param.split(u';', Qt::SkipEmptyParts))
            query->Params(pair.section(u'=', 0, 0), pair.section(u'=', 1));
        // The dataset must be open, which means the server accepted the statement; LastSQL is
        // compared only after that.
        QVERIFY(query->DataSet()->Active());
        // LastSQL exists only on the concrete TQueryRelatorios, so the interface pointer is cast
        // down.
        QCOMPARE(std::dynamic_pointer_cast<TQueryRelatorios>(query)->LastSQL(), sql);
    }

    void parametersSurviveAndRepeatsAreRefused()
    {
        auto query = TQueryRelatoriosFactory::New()->QueryPropostaPontoColeta();
        const QString prop1 = ValorSql(
            QStringLiteral("select CODIGO from proposta_comercial where N_PROPOSTA = 'PC-2024/001'"));
        query->Params(QStringLiteral("Codigo"), prop1);
        // Setting the same name with the same value again throws, and the first value stays in
        // force.
        QVERIFY(!failureOf([&] { query->Params(QStringLiteral("Codigo"), prop1); }).isEmpty());
        // The demo proposal has two collection points.
        QCOMPARE(query->DataSet()->RecordCount(), 2);
        // Again without parameters: the filtered statement with the same value.
        QCOMPARE(query->DataSet()->RecordCount(), 2);
        // The statement still carries the placeholder, so the value was bound rather than inlined.
        QVERIFY(std::dynamic_pointer_cast<TQueryRelatorios>(query)->LastSQL().contains(
            QStringLiteral(":Codigo")));
        // A new value replaces it.
        query->Params(QStringLiteral("Codigo"), QStringLiteral("999999"));
        // No proposal has code 999999, so zero rows come back. A different value for an existing
        // name is accepted, unlike the identical repeat above.
        QCOMPARE(query->DataSet()->RecordCount(), 0);
        // Filtered-only kinds refuse to run without the record's code.
        const QString failed =
            failureOf([] { TQueryRelatoriosFactory::New()->QueryCadClientes()->DataSet(); });
        QVERIFY2(failed.contains(QStringLiteral("Codigo")), qPrintable(failed));
    }

    void clientReportListsOnlyItsEngineers()
    {
        const QString serra =
            ValorSql(QStringLiteral("select CODIGO from cad_clientes where COD_INTERNO = 'CLI001'"));
        auto doc = TModelRelatoriosFactory::New()->RelatorioCadClientes();
        // Params returns the document, so the filter and the export chain; the PDF is then read
        // back from the same path.
        doc->Params(QStringLiteral("Codigo"), serra)->ExportPdf(pdfPath(QStringLiteral("cliente")));
        const PdfText pdf = pdfText(pdfPath(QStringLiteral("cliente")));
        QVERIFY2(pdf.Text.contains(QStringLiteral("Mineração Serra Azul S.A.")), qPrintable(pdf.Text));
        QVERIFY(pdf.Text.contains(QStringLiteral("Eng.ª Patrícia Lemos")));
        QVERIFY(pdf.Text.contains(QStringLiteral("Eng. Marcos Vinícius Rocha")));
        QVERIFY(pdf.Text.contains(QStringLiteral("(31) 98765-2222"))); // the engineer's phone, from the join
        // Someone linked to a different client must be absent, showing the engineer list is
        // filtered by the client code.
        QVERIFY(!pdf.Text.contains(QStringLiteral("Carlos Henrique Duarte")));
        // Another client's name must not appear either, so the report covers only the requested
        // record.
        QVERIFY(!pdf.Text.contains(QStringLiteral("Laticínios Boa Vista")));
        // A single client fits on one page.
        QCOMPARE(pdf.Pages, 1);
    }

    void registryListingPrintsEveryRow_data()
    {
        // Each row gives a listing report, its table and a column whose every value must be
        // printed.
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("column");
        QTest::newRow("parameters") << QStringLiteral("CadParametros") << QStringLiteral("cad_parametros")
                                    << QStringLiteral("PARAMETRO");
        QTest::newRow("suppliers") << QStringLiteral("CadFornecedor") << QStringLiteral("cad_fornecedor")
                                   << QStringLiteral("RAZAO_SOCIAL");
        QTest::newRow("employees") << QStringLiteral("CadFuncionarios") << QStringLiteral("cad_funcionarios")
                                   << QStringLiteral("NOME");
        QTest::newRow("banks") << QStringLiteral("CadBancos") << QStringLiteral("cad_bancos")
                               << QStringLiteral("banco");
    }
    void registryListingPrintsEveryRow()
    {
        QFETCH(QString, name);
        QFETCH(QString, table);
        QFETCH(QString, column);
        // A row added now must be in the listing too.
        ExecutarSql(QStringLiteral("insert into ") + table + QStringLiteral(" (") + column +
                        QStringLiteral(") values (:V)"),
                    {{QStringLiteral("V"), QString(QStringLiteral("Registro novo ") + name)}});
        // Reads the column with no filter, so the expected list includes the new row. The demo
        // rows plus this one must number at least four.
        const QStringList expected =
            LinhasSql(QStringLiteral("select ") + column + QStringLiteral(" from ") + table);
        QVERIFY(expected.size() >= 4);

        const QString file = pdfPath(name);
        TModelRelatorio::New(name)->ExportPdf(file);
        const PdfText pdf = pdfText(file);
        for (const QString& value : expected)
            QVERIFY2(pdf.Text.contains(value), qPrintable(value + QStringLiteral(" missing in ") + name));
        // The printed total must equal the row count read from the table.
        QVERIFY2(pdf.Text.contains(QStringLiteral("Total de registros: ") + QString::number(expected.size())),
                 qPrintable(pdf.Text));
        QVERIFY(pdf.Text.contains(QStringLiteral("Vale Verde Análises Ambientais"))); // issuer header
        // Each listing must fit on one page.
        QCOMPARE(pdf.Pages, 1);
    }

    // The accounts listing prints the bank flag as the accounts screen shows it, never the stored text.
    void accountsListingPrintsTheBankFlag_data()
    {
        // Stored values cover text, numeric and null forms of the flag; only "True" and "1" print
        // as Sim.
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<QString>("printed");
        QTest::newRow("True") << QVariant(QStringLiteral("True")) << QStringLiteral("Sim");
        QTest::newRow("1") << QVariant(QStringLiteral("1")) << QStringLiteral("Sim");
        QTest::newRow("False") << QVariant(QStringLiteral("False")) << QStringLiteral("Não");
        QTest::newRow("0") << QVariant(QStringLiteral("0")) << QStringLiteral("Não");
        QTest::newRow("null") << QVariant() << QStringLiteral("Não");
    }
    void accountsListingPrintsTheBankFlag()
    {
        QFETCH(QVariant, stored);
        QFETCH(QString, printed);
        // The name must not carry the stored text, which must not appear anywhere.
        const QString nome = QStringLiteral("Conta Impressa ") +
                             QString::number(qHash(QByteArray(QTest::currentDataTag())) % 1000);
        // CONTA_BANCARIA receives the raw stored variant, so the null row inserts SQL NULL.
        ExecutarSql(QStringLiteral("insert into cad_contas set NOME_CONTA = :N, TIPO_CONTA = 'CORRENTE', "
                                   "AGENCIA = '7777', NUMERO_CONTA = '55501', CONTA_BANCARIA = :F"),
                    {{QStringLiteral("N"), nome}, {QStringLiteral("F"), stored}});
        // Every data row writes the same file name, overwriting the previous row's PDF.
        const QString file = pdfPath(QStringLiteral("CadContas"));
        TModelRelatorio::New(QStringLiteral("CadContas"))->ExportPdf(file);
        const PdfText pdf = pdfText(file);
        // The row is deleted right after export and before any check, so the account listing
        // returns to its earlier content for the next data row.
        ExecutarSql(QStringLiteral("delete from cad_contas where NOME_CONTA = :N"),
                    {{QStringLiteral("N"), nome}});
        // The flag must sit between agency and account number in the extracted line, for example
        // "... CORRENTE 7777 Sim 55501".
        QVERIFY2(
            pdf.Text.contains(nome + QStringLiteral(" CORRENTE 7777 ") + printed + QStringLiteral(" 55501")),
            qPrintable(pdf.Text));
        // The surrounding spaces stop these from matching inside longer words.
        for (const char* raw : {" True ", " False "})
            QVERIFY2(!pdf.Text.contains(QString::fromLatin1(raw)), qPrintable(pdf.Text));
    }

    void secondPrintShowsCurrentData()
    {
        const QString prop1 = ValorSql(
            QStringLiteral("select CODIGO from proposta_comercial where N_PROPOSTA = 'PC-2024/001'"));
        auto factory = TModelRelatoriosFactory::New();
        // RelatorioProposta()->FO047() returns the same object each time, so the document and its
        // bound Codigo persist across exports.
        auto doc = factory->RelatorioProposta()->FO047();
        QVERIFY(doc == factory->RelatorioProposta()->FO047());
        doc->Params(QStringLiteral("Codigo"), prop1)->ExportPdf(pdfPath(QStringLiteral("fo047-1")));
        // Saved as an example only when the environment variable is set.
        keep(pdfPath(QStringLiteral("fo047-1")), QStringLiteral("report-fo047.pdf"));
        const PdfText first = pdfText(pdfPath(QStringLiteral("fo047-1")));
        for (const QString& s :
             {QStringLiteral("PC-2024/001"), QStringLiteral("Mineração Serra Azul S.A."),
              QStringLiteral("Córrego do Tripuí - montante"), QStringLiteral("Córrego do Tripuí - jusante"),
              QStringLiteral("Água Superficial"), QStringLiteral("Coliformes Termotolerantes"),
              QStringLiteral("SMWW 9223 B"), QStringLiteral("R$ 1.840,00"), QStringLiteral("F-01"),
              QStringLiteral("Resolução CONAMA nº 357/2005"), QStringLiteral("FO-047"),
              QStringLiteral("2 ponto(s) de coleta, 18 parâmetro(s)"),
              QStringLiteral("Os frascos de coleta serão fornecidos"),
              QStringLiteral("Proposta válida por 30 dias")})
            QVERIFY2(first.Text.contains(s), qPrintable(s));
        // The other demo proposal's collection point must not appear, showing the filter applies.
        QVERIFY(!first.Text.contains(QStringLiteral("Saída da ETE"))); // the other proposal
        // The proposal may span up to three pages.
        QVERIFY(first.Pages >= 1 && first.Pages <= 3);
        // The expected author comes from the PDF metadata, read through pdfinfo.
        QVERIFY(
            pdfInfo(pdfPath(QStringLiteral("fo047-1"))).contains(QStringLiteral("Brimtal - Informática")));

        // Renames one of this proposal's collection points so the next export shows whether the
        // data is read again.
        ExecutarSql(QStringLiteral("update proposta_ponto_coleta set LOCAL_COLETA = 'Nascente do "
                                   "Tripuí' where COD_PROPOSTA_COMERCIAL = :P "
                                   "and LOCAL_COLETA = 'Córrego do Tripuí - montante'"),
                    {{QStringLiteral("P"), prop1}});
        doc->ExportPdf(pdfPath(QStringLiteral("fo047-2"))); // no new parameters: the same proposal
        const PdfText second = pdfText(pdfPath(QStringLiteral("fo047-2")));
        QVERIFY(second.Text.contains(QStringLiteral("Nascente do Tripuí")));
        // The old name must be gone, so nothing from the first export was reused.
        QVERIFY(!second.Text.contains(QStringLiteral("Córrego do Tripuí - montante")));
        QVERIFY(second.Text.contains(QStringLiteral("PC-2024/001")));
        // Restores the demo name so later tests that look for it still find it.
        ExecutarSql(
            QStringLiteral(
                "update proposta_ponto_coleta set LOCAL_COLETA = 'Córrego do Tripuí - montante' where "
                "COD_PROPOSTA_COMERCIAL = :P and LOCAL_COLETA = 'Nascente do Tripuí'"),
            {{QStringLiteral("P"), prop1}});
    }

    void requestFormsShowPointsParametersAndAnalyses_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("expected"); // '|'-separated
        // Every form must show the request number, the client, one collection point and a bottle
        // id. Each row adds that form's revision tag and its own values.
        const QString common =
            QStringLiteral("SE-2024/001|Mineração Serra Azul S.A.|Córrego do Tripuí - jusante|F-02");
        QTest::newRow("FO005") << QStringLiteral("FO005")
                               << common + QStringLiteral(
                                               "|FO-005 Rev. 03|Coliformes Termotolerantes|SMWW 5210 B|AC02|"
                                               "R$ 1.840,00|2 ponto(s) de coleta, 18 parâmetro(s)|"
                                               "Resolução CONAMA nº 357/2005");
        QTest::newRow("FO049") << QStringLiteral("FO049")
                               << common + QStringLiteral("|FO-049 Rev. 05|-20.3901");
        QTest::newRow("FO049AIncerteza")
            << QStringLiteral("FO049AIncerteza")
            << common + QStringLiteral("|FO-049A Rev. 02|Incerteza|A incerteza expandida");
        QTest::newRow("FO102D") << QStringLiteral("FO102D")
                                << common + QStringLiteral("|FO-102D Rev. 01|R$ 1.840,00|R$ 65,00");
    }
    void requestFormsShowPointsParametersAndAnalyses()
    {
        QFETCH(QString, name);
        QFETCH(QString, expected);
        const QString sol1 = ValorSql(
            QStringLiteral("select CODIGO from solicitacao_ensaio where NUMERO_SOLICIT = 'SE-2024/001'"));
        const QString file = pdfPath(name);
        TModelRelatorio::New(name)->Params(QStringLiteral("Codigo"), sol1)->ExportPdf(file);
        // Only FO005 is saved as an example.
        if (name == u"FO005")
            keep(file, QStringLiteral("report-fo005.pdf"));
        const PdfText pdf = pdfText(file);
        for (const QString& s : expected.split(u'|'))
            QVERIFY2(pdf.Text.contains(s), qPrintable(s + QStringLiteral(" missing in ") + name));
        // The other demo request must not leak into any form.
        QVERIFY(!pdf.Text.contains(QStringLiteral("SE-2024/002")));
        // Request forms may run up to four pages.
        QVERIFY(pdf.Pages >= 1 && pdf.Pages <= 4);
    }

    void everyDocumentRenders()
    {
        const QString sol1 = ValorSql(
            QStringLiteral("select CODIGO from solicitacao_ensaio where NUMERO_SOLICIT = 'SE-2024/001'"));
        // Each defined report gets the parameters its kind needs, chosen by name: financial
        // reports get a wide date range, FO forms get a proposal or request code, and a few
        // registry reports get code 1.
        for (const RelatorioDefinicao& d : TModelRelatorio::Definicoes()) {
            auto doc = TModelRelatorio::New(d);
            const QString prop1 = QStringLiteral("1");
            // Financial reports take a date range covering every demo row. The transactions report
            // also needs an account, and all except the transfers report also take a situation,
            // where %% matches every situation.
            if (d.Nome.startsWith(u"Finan")) {
                doc->Params(QStringLiteral("DataInicial"), QStringLiteral("01/01/2000"))
                    ->Params(QStringLiteral("DataFinal"), QStringLiteral("31/12/2099"));
                if (d.Nome == u"FinanTransacoes")
                    doc->Params(QStringLiteral("IdConta"), QStringLiteral("1"));
                else if (d.Nome != u"FinanTransferenciaContas")
                    doc->Params(QStringLiteral("Situacao"), QStringLiteral("%%"));
            } else if (d.Nome.startsWith(u"FO047")) {
                // FO047 is tested before the general FO prefix because it takes a proposal code
                // rather than a request code.
                doc->Params(QStringLiteral("Codigo"), prop1);
            } else if (d.Nome.startsWith(u"FO")) {
                doc->Params(QStringLiteral("Codigo"), sol1);
            } else if (d.Nome == u"CadClientes" || d.Nome == u"Expedicao") {
                doc->Params(QStringLiteral("Codigo"), QStringLiteral("1"));
            } else if (d.Nome == u"CadPortaria") {
                // The regulation report is given its code as upper-case CODIGO, the name its query
                // uses.
                doc->Params(QStringLiteral("CODIGO"), QStringLiteral("1"));
            }
            const QString file = pdfPath(QStringLiteral("todos-") + d.Nome);
            // Wrapping the export lets a failure be reported with the report's name and message
            // instead of an uncaught exception.
            const QString failed = failureOf([&] { doc->ExportPdf(file); });
            QVERIFY2(failed.isEmpty(), qPrintable(d.Nome + QStringLiteral(": ") + failed));
            const PdfText pdf = pdfText(file);
            QVERIFY2(pdf.Pages >= 1 && pdf.Pages <= 4, qPrintable(d.Nome));
            QVERIFY2(pdf.Text.contains(QStringLiteral("Vale Verde Análises Ambientais")), qPrintable(d.Nome));
            // No "{{" may remain in the text, so every template marker was replaced.
            QVERIFY2(!pdf.Text.contains(QStringLiteral("{{")), qPrintable(d.Nome));
        }
    }

    void payablesBySituation_data()
    {
        QTest::addColumn<QString>("situacao");
        QTest::addColumn<QStringList>("present");
        QTest::addColumn<QStringList>("absent");
        QTest::addColumn<QString>("total");
        // %% is the situation pattern that matches all, while "V" keeps only the overdue entry. R$
        // 450,00 is that single overdue entry, and the 999.00 entry falls outside the date range
        // in both rows.
        QTest::newRow("every status")
            << QStringLiteral("%%")
            << QStringList{QStringLiteral("Calibração de balanças"), QStringLiteral("NF 45871"),
                           QStringLiteral("Conta de energia")}
            << QStringList{QStringLiteral("Fora do período")} << QStringLiteral("R$ 4.230,00");
        QTest::newRow("overdue only")
            << QStringLiteral("V") << QStringList{QStringLiteral("Calibração de balanças")}
            << QStringList{QStringLiteral("NF 45871"), QStringLiteral("Conta de energia"),
                           QStringLiteral("Fora do período")}
            << QStringLiteral("R$ 450,00");
    }
    void payablesBySituation()
    {
        QFETCH(QString, situacao);
        QFETCH(QStringList, present);
        QFETCH(QStringList, absent);
        QFETCH(QString, total);
        // The static flag inserts the rows once across both data rows, so the second row does not
        // double the totals.
        static bool inserted = false;
        if (!inserted) {
            inserted = true;
            // Dates are relative to today: the overdue entry fell due 5 days ago, the energy bill
            // is due in 10 days, and the third entry is due in 3 years.
            ExecutarSql(QStringLiteral("insert into finan_contas_pagar (DATA_LANCAMENTO, "
                                       "DATA_VENCIMENTO, DESCRICAO, VALOR, VALORTOTAL, "
                                       "SITUACAO, QTDPARCELAS) values (CURRENT_DATE - INTERVAL 20 DAY, "
                                       "CURRENT_DATE - INTERVAL 5 DAY, "
                                       "'Calibração de balanças', 450.00, 450.00, 'V', '1/1'), "
                                       "(CURRENT_DATE, CURRENT_DATE + INTERVAL 10 "
                                       "DAY, 'Conta de energia', 180.00, 180.00, 'P', '1/1'), "
                                       "(CURRENT_DATE, CURRENT_DATE + INTERVAL 3 "
                                       "YEAR, 'Fora do período', 999.00, 999.00, 'V', '1/1')"));
        }
        // The range runs from one month back to four months ahead, covering the first two entries
        // and excluding the third.
        const QString inicio = QDate::currentDate().addMonths(-1).toString(QStringLiteral("dd/MM/yyyy"));
        const QString fim = QDate::currentDate().addMonths(4).toString(QStringLiteral("dd/MM/yyyy"));
        auto doc = TModelRelatoriosFactory::New()->RelatorioFinanContasPagar();
        doc->Params(QStringLiteral("DataInicial"), inicio)
            ->Params(QStringLiteral("DataFinal"), fim)
            ->Params(QStringLiteral("Situacao"), situacao);
        // The file is named by the pattern's length, giving pagar-2 for %% and pagar-1 for V.
        const QString file = pdfPath(QStringLiteral("pagar-") + QString::number(situacao.size()));
        doc->ExportPdf(file);
        if (situacao == u"%%")
            keep(file, QStringLiteral("report-contas-pagar.pdf"));
        const PdfText pdf = pdfText(file);
        for (const QString& s : present)
            QVERIFY2(pdf.Text.contains(s), qPrintable(s));
        for (const QString& s : absent)
            QVERIFY2(!pdf.Text.contains(s), qPrintable(s));
        QVERIFY2(pdf.Text.contains(total), qPrintable(pdf.Text));
    }

    void transactionsOnTheLastDayOfTheRange()
    {
        // One transaction at 18:45 on the range's last day and one at midnight on the following
        // day.
        ExecutarSql(
            QStringLiteral("insert into finan_transacoes (ID_CONTA, TIPO, DESCRICAO, SALDO_ANTERIOR, "
                           "VALOR_TRANSACAO, SALDO_ATUAL, "
                           "REALIZADA_EM) values (1, 'C', 'Recebimento no fim do dia', 0, 77.00, 77.00, "
                           "'2024-03-31 18:45:00'), "
                           "(1, 'C', 'Recebimento do mês seguinte', 0, 5.00, 82.00, '2024-04-01 00:00:00')"));
        auto query = TQueryRelatoriosFactory::New()->QueryFinanTransacoes();
        query->Params(QStringLiteral("IdConta"), QStringLiteral("1"))
            ->Params(QStringLiteral("DataInicial"), QStringLiteral("01/03/2024"))
            ->Params(QStringLiteral("DataFinal"), QStringLiteral("31/03/2024"));
        data::DataSet* ds = query->DataSet();
        // Only the evening transaction may be returned, so the end date must include all of 31/03
        // but not 01/04 00:00.
        QCOMPARE(ds->RecordCount(), 1);
        QCOMPARE(ds->FieldByName(QStringLiteral("DESCRICAO"))->AsString(),
                 QStringLiteral("Recebimento no fim do dia"));
    }

    void missingTemplateRaisesAndOpensNothing()
    {
        int previews = 0;
        // The hook replaces the preview window and counts its calls; the previous hook is kept so
        // it can be restored.
        const auto old = TModelRelatorio::SetPreviewHook([&](ReportDocument&, QWidget*) { ++previews; });
        QTemporaryDir empty;
        // The base directory is changed only while the document is created and then reset, so the
        // failure below shows the template path is fixed at creation.
        core::SetBaseDirectory(empty.path()); // no reports/ beside this "executable"
        auto doc = TModelRelatoriosFactory::New()->RelatorioCadMatriz();
        core::SetBaseDirectory(QString());
        const QString failed = failureOf([&] { doc->ShowReport(); });
        TModelRelatorio::SetPreviewHook(old);
        // The message must say the file was not found and name the template file.
        QVERIFY2(failed.contains(QStringLiteral("não encontrado")) &&
                     failed.contains(QStringLiteral("CadMatriz.html")),
                 qPrintable(failed));
        // The preview must not open when the template is missing.
        QCOMPARE(previews, 0);
    }

    void paramsWithoutMainQuery()
    {
        // A hand-built definition produces a document with no main query, so Params throws the
        // fixed message.
        RelatorioDefinicao def;
        def.Nome = QStringLiteral("SemConsulta");
        def.ClassName = QStringLiteral("TModelRelatorioSemConsulta");
        def.UnitName = QStringLiteral("Tervalis.Model.Relatorios.SemConsulta");
        def.Modelo = QStringLiteral("CadMatriz/CadMatriz.html");
        auto doc = TModelRelatorio::New(def);
        QCOMPARE(failureOf([&] { doc->Params(QStringLiteral("Codigo"), QStringLiteral("1")); }),
                 QStringLiteral("Query não disponível para adicionar parâmetros."));
    }

    void showReportOpensThePreview()
    {
        int pages = 0;
        QString author;
        // The hook opens a real, non-blocking preview, records its page count and the author
        // metadata, then closes it.
        const auto old = TModelRelatorio::SetPreviewHook([&](ReportDocument& ADoc, QWidget* AParent) {
            ReportPreview preview(ADoc, AParent);
            preview.show(); // the engine's non-blocking path
            pages = preview.PageCount();
            author = ADoc.Info().Author;
            preview.close();
        });
        // Uses the regulation with the lowest code.
        const QString portaria = ValorSql(QStringLiteral("select min(CODIGO) from cad_portaria"));
        auto doc = TModelRelatoriosFactory::New()->RelatorioCadPortaria();
        doc->Params(QStringLiteral("CODIGO"), portaria)->ShowReport();
        TModelRelatorio::SetPreviewHook(old);
        QVERIFY(pages >= 1);
        QCOMPARE(author, QStringLiteral("Brimtal - Informática"));
        // Report() holds the rendered HTML, checked for a parameter of this regulation and for the
        // absence of one from another regulation.
        const QString body = std::dynamic_pointer_cast<TModelRelatorio>(doc)->Report().BodyHtml();
        QVERIFY(body.contains(QStringLiteral("Fósforo Total")));   // in CONAMA 357
        QVERIFY(!body.contains(QStringLiteral("Óleos e Graxas"))); // only in CONAMA 430
    }

    void printPdfCommand_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<int>("code");
        // Exit code 0 means a PDF was written, 2 means an unknown report or a missing --out, and 1
        // means a filtered report was run without its code. A getter name such as
        // RelatorioCadMatriz is also accepted.
        QTest::newRow("proposal") << QStringList{QStringLiteral("--print-pdf"), QStringLiteral("FO047"),
                                                 QStringLiteral("--param"),     QStringLiteral("Codigo=1"),
                                                 QStringLiteral("--out"),       QStringLiteral("cmd.pdf")}
                                  << 0;
        QTest::newRow("getter name") << QStringList{QStringLiteral("--print-pdf"),
                                                    QStringLiteral("RelatorioCadMatriz"),
                                                    QStringLiteral("--out"), QStringLiteral("cmd.pdf")}
                                     << 0;
        QTest::newRow("unknown") << QStringList{QStringLiteral("--print-pdf"), QStringLiteral("FO999"),
                                                QStringLiteral("--out"), QStringLiteral("cmd.pdf")}
                                 << 2;
        QTest::newRow("no output") << QStringList{QStringLiteral("--print-pdf"), QStringLiteral("FO047")}
                                   << 2;
        QTest::newRow("filtered without code")
            << QStringList{QStringLiteral("--print-pdf"), QStringLiteral("CadClientes"),
                           QStringLiteral("--out"), QStringLiteral("cmd.pdf")}
            << 1;
    }
    void printPdfCommand()
    {
        QFETCH(QStringList, args);
        QFETCH(int, code);
        const QString out = FDir.filePath(QStringLiteral("cmd.pdf"));
        // The output is removed first, so the existence check reflects this run only.
        QFile::remove(out);
        // The cmd.pdf placeholder is replaced with a path inside the temporary directory.
        args.replaceInStrings(QStringLiteral("cmd.pdf"), out);
        QCOMPARE(RunPrintPdf(args), code);
        // The file must exist exactly when the command succeeds.
        QCOMPARE(QFileInfo::exists(out), code == 0);
        if (code == 0)
            QVERIFY(pdfText(out).Pages >= 1);
    }
};

QTEST_MAIN(tst_RelatoriosIntegration)
#include "tst_RelatoriosIntegration.moc"
