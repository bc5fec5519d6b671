/*
 * Exercises ReportDocument end to end. In-memory datasets are registered by name and related
 * master to detail, an HTML template is loaded, and the document is then prepared into body HTML
 * or exported to PDF. The PDF is read back with the poppler tools to check text order, value
 * formats, escaping, paging, metadata and fonts. buildProposal fills the fixture datasets and
 * bindProposal must come after it, because it hands out their raw pointers. Value formatting is
 * also checked directly through reports::values::Format and FormatCurrency, and broken setups must
 * throw ExceptionTervalis and leave no file on disk.
 */
#include "ReportTestSupport.h"

#include "core/ExceptionTervalis.h"
#include "reports/engine/ReportDocument.h"
#include "reports/engine/ReportValues.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using namespace tervalis;
using namespace tervalis::test;
using data::FieldType;
using reports::ReportDocument;

namespace {

// Counts occurrences of a marker in text.
int countOf(const QString& AText, const QString& AMarker)
{
    // QString::count is case-sensitive, so each marker must match the exported text exactly.
    return AText.count(AMarker);
}

} // namespace

// The fixture datasets are members, so the raw pointers given to each ReportDocument stay valid
// for the whole test function. FDir collects every exported PDF.
class tst_ReportEngine : public QObject
{
    Q_OBJECT

    QTemporaryDir FDir;
    // One issuer row, registered as DBEmitente; its name and CNPJ are looked for in the output.
    std::unique_ptr<data::DataSet> FEmitente;
    // One settings row, registered as DBConfiguracoes: a revision label and a note holding markup
    // and a newline.
    std::unique_ptr<data::DataSet> FConfiguracoes;
    // Master rows, registered as DBPropostaPontoColeta and cleared and refilled by each
    // buildProposal call.
    std::unique_ptr<data::DataSet> FPontos;
    // Detail rows, registered as DBPropostaParametro and joined to the masters by
    // COD_PROPOSTA_PONTO_COLETA = CODIGO.
    std::unique_ptr<data::DataSet> FParametros;

    // A proposal with FPontos as collection points and their parameters; AMasters > 0 builds a
    // generated proposal of that many points with three parameters each.
    void buildProposal(int AMasters = 0)
    {
        FEmitente = MakeDataSet(
            {Col(QStringLiteral("NOME"), FieldType::String), Col(QStringLiteral("CNPJ"), FieldType::String),
             Col(QStringLiteral("ENDERECO"), FieldType::String),
             Col(QStringLiteral("TELEFONE"), FieldType::String)},
            {{QStringLiteral("Laboratório Água Clara Ltda"), QStringLiteral("12.345.678/0001-90"),
              QStringLiteral("Rua das Flores, 100 - Curitiba/PR"), QStringLiteral("(41) 3333-4444")}});
        // OBSERVACAO holds both a tag and a line break, so the escaping test can check that markup
        // is escaped while the break is kept.
        FConfiguracoes =
            MakeDataSet({Col(QStringLiteral("REVISAO_FO047"), FieldType::String),
                         Col(QStringLiteral("OBSERVACAO"), FieldType::String)},
                        {{QStringLiteral("FO047 Rev. 07"), QStringLiteral("<i>nada</i>\nsegunda linha")}});
        const QList<data::ColumnInfo> pontoCols{Col(QStringLiteral("CODIGO"), FieldType::Integer),
                                                Col(QStringLiteral("DESCRICAO"), FieldType::String),
                                                Col(QStringLiteral("DATA_COLETA"), FieldType::Date),
                                                Col(QStringLiteral("VALOR"), FieldType::Money)};
        const QList<data::ColumnInfo> paramCols{
            Col(QStringLiteral("CODIGO"), FieldType::Integer),
            Col(QStringLiteral("COD_PROPOSTA_PONTO_COLETA"), FieldType::Integer),
            Col(QStringLiteral("DESCRICAO"), FieldType::String),
            Col(QStringLiteral("VALOR"), FieldType::Money),
            Col(QStringLiteral("ATUALIZADO_EM"), FieldType::DateTime)};
        std::vector<data::RowValues> pontos;
        std::vector<data::RowValues> params;
        // The hand-written set covers edge cases. It has a negative amount, a point with a null
        // date and value, and details listed out of master order. It also has one detail whose key
        // (99) matches no point and one with a null key; neither of these two may reach the
        // output.
        if (AMasters == 0) {
            pontos = {{Int(10), QStringLiteral("PT-ALFA"), QDate(2024, 3, 15), Cents(123450)},
                      {Int(20), QStringLiteral("PT-BETA <b>A & B</b>"), QDate(2024, 12, 1), Cents(-50)},
                      {Int(30), QStringLiteral("PT-GAMA"), QVariant(), QVariant()}};
            // Detail 1 belongs to point 20 but is listed first, so the engine must group details
            // by key rather than by their order in the list.
            params = {{Int(1), Int(20), QStringLiteral("PRM-B1"), Cents(1000),
                       QDateTime(QDate(2024, 3, 15), QTime(14, 5, 59))},
                      {Int(2), Int(10), QStringLiteral("PRM-A1"), Cents(99), QVariant()},
                      {Int(3), Int(10), QStringLiteral("PRM-A2"), Cents(100000000), QVariant()},
                      {Int(4), Int(99), QStringLiteral("PRM-ORFAO"), Cents(1), QVariant()},
                      {Int(5), QVariant(), QStringLiteral("PRM-SEMPONTO"), Cents(1), QVariant()},
                      {Int(6), Int(20), QStringLiteral("PRM-B2"), Cents(0), QVariant()}};
        } else {
            // Descriptions are zero-padded to three digits (m = 7 gives PT-007), so a count for
            // PT-001 cannot also match PT-010.
            for (int m = 1; m <= AMasters; ++m) {
                pontos.push_back({Int(m), QStringLiteral("PT-%1").arg(m, 3, 10, QLatin1Char('0')),
                                  QDate(2024, 1, 1), Cents(m)});
                // Master m gets details with CODIGO m*10+d. For example, m = 7 gives 71, 72 and
                // 73, all keyed to master 7.
                for (int d = 1; d <= 3; ++d)
                    params.push_back({Int(m * 10 + d), Int(m),
                                      QStringLiteral("PRM-%1-%2").arg(m, 3, 10, QLatin1Char('0')).arg(d),
                                      Cents(d), QVariant()});
            }
        }
        // These assignments replace any datasets from an earlier call, so each test starts from
        // fresh rows.
        FPontos = MakeDataSet(pontoCols, std::move(pontos));
        FParametros = MakeDataSet(paramCols, std::move(params));
    }

    // Registers the four fixture datasets and relates details to points on CODIGO =
    // COD_PROPOSTA_PONTO_COLETA. Each call returns the document, so the calls chain, and the
    // MasterDetail template is loaded only after the datasets and the relation are in place.
    void bindProposal(ReportDocument& ADoc)
    {
        ADoc.AddDataSet(QStringLiteral("DBEmitente"), FEmitente.get())
            .AddDataSet(QStringLiteral("DBConfiguracoes"), FConfiguracoes.get())
            .AddDataSet(QStringLiteral("DBPropostaPontoColeta"), FPontos.get())
            .AddDataSet(QStringLiteral("DBPropostaParametro"), FParametros.get())
            .AddRelation(QStringLiteral("DBPropostaPontoColeta"), QStringLiteral("DBPropostaParametro"),
                         QStringLiteral("CODIGO"), QStringLiteral("COD_PROPOSTA_PONTO_COLETA"))
            .LoadFromFile(TemplatePath(QStringLiteral("MasterDetail.html")));
    }

    // Exports into the temporary directory and returns the path. ExportPdf reports failure by
    // throwing ExceptionTervalis, as the failure tests show, so nothing is returned to check.
    QString exported(ReportDocument& ADoc, const QString& AName)
    {
        const QString path = FDir.filePath(AName);
        ADoc.ExportPdf(path);
        return path;
    }

private Q_SLOTS:
    void initTestCase()
    {
        // If the temporary directory could not be created, every export below would fail, so the
        // run stops here.
        QVERIFY(FDir.isValid());
        // For looking at the pages by eye.
        if (qEnvironmentVariableIsSet("TERVALIS_KEEP_REPORTS")) {
            // Autoremove must be off before the directory's destructor runs at the end of the run,
            // or the kept files would be deleted.
            FDir.setAutoRemove(false);
            qInfo("PDFs kept in %s", qPrintable(FDir.path()));
        }
    }

    void masterDetailNestsDetailsUnderTheirMaster()
    {
        buildProposal();
        // Moves the caller's cursor to the second point, so the last check can show that rendering
        // left it there.
        FPontos->RecNo(2);
        ReportDocument doc;
        bindProposal(doc);
        // The -raw output keeps content order, so positions in the text follow the order in which
        // the engine paints the report.
        const QString text = PdfText(exported(doc, QStringLiteral("proposta.pdf")));
        QVERIFY2(!text.isEmpty(), "pdftotext gave no text");

        // Each master once, in order, each followed by its own details only.
        const QStringList order{QStringLiteral("PT-ALFA"), QStringLiteral("PRM-A1"),
                                QStringLiteral("PRM-A2"),  QStringLiteral("PT-BETA"),
                                QStringLiteral("PRM-B1"),  QStringLiteral("PRM-B2"),
                                QStringLiteral("PT-GAMA"), QStringLiteral("Observações")};
        // Each marker must appear exactly once and after the one before it (PRM-A1 before PRM-A2
        // before PT-BETA). This shows that details sit under their own master and that masters
        // keep their dataset order.
        qsizetype last = -1;
        for (const QString& marker : order) {
            QCOMPARE(countOf(text, marker), 1);
            const qsizetype at = text.indexOf(marker);
            QVERIFY2(at > last, qPrintable(marker + QStringLiteral(" out of place")));
            last = at;
        }
        // The detail keyed to the missing point 99 and the detail with a null key are both
        // dropped.
        QCOMPARE(countOf(text, QStringLiteral("PRM-ORFAO")), 0);
        QCOMPARE(countOf(text, QStringLiteral("PRM-SEMPONTO")), 0);
        // The row number restarts inside every detail list: PT-GAMA is the third point.
        QVERIFY(doc.BodyHtml().contains(QStringLiteral("<td>3</td><td>PT-GAMA</td>")));
        // Rendering reads rows without moving the caller's cursor.
        QCOMPARE(FPontos->RecNo(), 2);
    }

    void valuesAreFormattedAsTheLaboratoryReadsThem()
    {
        buildProposal();
        ReportDocument doc;
        bindProposal(doc);
        const QString text = PdfText(exported(doc, QStringLiteral("formatos.pdf")));
        // The expected strings come from the fixture. Cents(123450) reads R$ 1.234,50, Cents(-50)
        // reads -R$ 0,50, 99 cents read 0,99 and 100000000 cents read 1.000.000,00.
        for (const QString& expected :
             {QStringLiteral("R$ 1.234,50"), QStringLiteral("-R$ 0,50"), QStringLiteral("15/03/2024"),
              QStringLiteral("01/12/2024"), QStringLiteral("15/03/2024 14:05"), QStringLiteral("0,99"),
              QStringLiteral("1.000.000,00"), QStringLiteral("12.345.678/0001-90"),
              QStringLiteral("Laboratório Água Clara Ltda"), QStringLiteral("FO047 Rev. 07")})
            QVERIFY2(text.contains(expected), qPrintable(expected));
        // Date-times are shown to the minute, so the seconds of the detail timestamp must not
        // appear.
        QVERIFY(!text.contains(QStringLiteral("14:05:59")));
    }

    void formatValue_data()
    {
        // FieldType travels as an int and is cast back in formatValue. The plain column is the
        // result for the given number of decimals; the currency column is empty where currency
        // does not apply or the value is null.
        QTest::addColumn<int>("type");
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<int>("decimals");
        QTest::addColumn<QString>("plain");
        QTest::addColumn<QString>("currency");
        const auto t = [](FieldType AType) { return static_cast<int>(AType); };
        QTest::newRow("money") << t(FieldType::Money) << Cents(123450) << 0 << "1.234,50"
                               << "R$ 1.234,50";
        QTest::newRow("money negative") << t(FieldType::Money) << Cents(-5) << 0 << "-0,05"
                                        << "-R$ 0,05";
        QTest::newRow("money zero") << t(FieldType::Money) << Cents(0) << 0 << "0,00"
                                    << "R$ 0,00";
        // Money given as text is read as a decimal and cut to two places, so 1234567.891 becomes
        // 1.234.567,89.
        QTest::newRow("money as decimal text")
            << t(FieldType::Money) << QVariant(QStringLiteral("1234567.891")) << 0 << "1.234.567,89"
            << "R$ 1.234.567,89";
        QTest::newRow("money null") << t(FieldType::Money) << QVariant() << 0 << ""
                                    << "";
        QTest::newRow("float two decimals") << t(FieldType::Float) << QVariant(1234.5) << 2 << "1.234,50"
                                            << "R$ 1.234,50";
        // With 0 decimals a float keeps its own digits (0,125), while the currency form rounds to
        // two places and gives R$ 0,13.
        QTest::newRow("float free") << t(FieldType::Float) << QVariant(0.125) << 0 << "0,125"
                                    << "R$ 0,13";
        QTest::newRow("integer plain") << t(FieldType::Integer) << Int(1234567) << 0 << "1234567"
                                       << "";
        QTest::newRow("date") << t(FieldType::Date) << QVariant(QDate(2024, 2, 29)) << 0 << "29/02/2024"
                              << "";
        // ISO date text is parsed and shown with the day first, just like a QDate value.
        QTest::newRow("date from server text")
            << t(FieldType::Date) << QVariant(QStringLiteral("2023-07-04")) << 0 << "04/07/2023"
            << "";
        QTest::newRow("date-time") << t(FieldType::DateTime)
                                   << QVariant(QDateTime(QDate(2024, 1, 2), QTime(8, 7, 6))) << 0
                                   << "02/01/2024 08:07"
                                   << "";
        QTest::newRow("time") << t(FieldType::Time) << QVariant(QTime(9, 30, 15)) << 0 << "09:30"
                              << "";
        // Booleans accept the text "1" as well as real bool values.
        QTest::newRow("flag yes") << t(FieldType::Boolean) << QVariant(QStringLiteral("1")) << 0 << "Sim"
                                  << "";
        QTest::newRow("flag no") << t(FieldType::Boolean) << QVariant(false) << 0 << "Não"
                                 << "";
        // Format leaves markup characters alone; escaping happens in the document, as
        // dataValuesCannotInjectMarkup checks.
        QTest::newRow("text kept") << t(FieldType::String) << QVariant(QStringLiteral("Água <b>")) << 0
                                   << "Água <b>"
                                   << "";
    }

    void formatValue()
    {
        QFETCH(int, type);
        QFETCH(QVariant, value);
        QFETCH(int, decimals);
        QFETCH(QString, plain);
        QFETCH(QString, currency);
        QCOMPARE(reports::values::Format(static_cast<FieldType>(type), value, decimals), plain);
        QCOMPARE(reports::values::FormatCurrency(static_cast<FieldType>(type), value), currency);
    }

    void dataValuesCannotInjectMarkup()
    {
        buildProposal();
        ReportDocument doc;
        bindProposal(doc);
        // Prepare builds BodyHtml without writing a PDF, so the escaped markup can be checked
        // directly.
        doc.Prepare();
        const QString html = doc.BodyHtml();
        // Markup in a data value becomes entities: <, > and & turn into &lt;, &gt; and &amp;.
        QVERIFY(html.contains(QStringLiteral("PT-BETA &lt;b&gt;A &amp; B&lt;/b&gt;")));
        QVERIFY(!html.contains(QStringLiteral("<b>A")));
        // Even the triple-brace form of the template stays escaped; line breaks are kept.
        QVERIFY(html.contains(QStringLiteral("&lt;i&gt;nada&lt;/i&gt;<br/>segunda linha")));
        // pdftotext shows the entities decoded, which proves they were painted as literal text and
        // not applied as tags.
        const QString text = PdfText(exported(doc, QStringLiteral("escape.pdf")));
        QVERIFY(text.contains(QStringLiteral("PT-BETA <b>A & B</b>")));
        QVERIFY(text.contains(QStringLiteral("<i>nada</i>")));
    }

    void pagesCarryHeaderFooterAndPageNumbers_data()
    {
        // A listing with one row must fit on one page. A listing with 200 rows and a proposal with
        // 60 generated points must run onto more pages.
        QTest::addColumn<QString>("templateName");
        QTest::addColumn<int>("rows");
        QTest::addColumn<bool>("manyPages");
        QTest::newRow("listing, one row") << "Listing.html" << 1 << false;
        QTest::newRow("listing, 200 rows") << "Listing.html" << 200 << true;
        QTest::newRow("proposal, 60 points") << "MasterDetail.html" << 60 << true;
    }

    void pagesCarryHeaderFooterAndPageNumbers()
    {
        QFETCH(QString, templateName);
        QFETCH(int, rows);
        QFETCH(bool, manyPages);

        ReportDocument doc;
        std::unique_ptr<data::DataSet> lista;
        // The pattern is filled in per row with a zero-padded number: ROW-001 for listings and
        // PT-001 for proposals.
        QString rowMarker = QStringLiteral("ROW-%1");
        if (templateName == u"Listing.html") {
            std::vector<data::RowValues> values;
            for (int r = 1; r <= rows; ++r)
                values.push_back({Int(r), QStringLiteral("ROW-%1").arg(r, 3, 10, QLatin1Char('0'))});
            lista = MakeDataSet({Col(QStringLiteral("CODIGO"), FieldType::Integer),
                                 Col(QStringLiteral("NOME"), FieldType::String)},
                                std::move(values));
            doc.AddDataSet(QStringLiteral("DBLista"), lista.get()).LoadFromFile(TemplatePath(templateName));
        } else {
            buildProposal(rows);
            bindProposal(doc);
            rowMarker = QStringLiteral("PT-%1");
        }
        const QString path = exported(doc, QStringLiteral("paginas.pdf"));
        // The engine's own page count is later compared with the count pdfinfo reads from the
        // file.
        const int pages = doc.PageCount();
        QCOMPARE(pages > 1, manyPages);
        QCOMPARE(PdfInfoField(path, QStringLiteral("Pages")).toInt(), pages);

        const QString text = PdfText(path);
        // Each row appears exactly once, so no row is lost or repeated at a page break.
        for (int r = 1; r <= rows; ++r)
            QCOMPARE(countOf(text, rowMarker.arg(r, 3, 10, QLatin1Char('0'))), 1);
        // pdftotext ends every page with a form feed.
        const QStringList pageTexts = text.split(u'\f', Qt::SkipEmptyParts);
        // Splitting on form feeds gives one piece of text per page. SkipEmptyParts drops the empty
        // piece after the final feed.
        QCOMPARE(pageTexts.size(), pages);
        for (int p = 1; p <= pages; ++p) {
            const QString& page = pageTexts[p - 1];
            // Every page shows its number out of the total, for example Página 2 de 3 on the
            // second of three pages.
            QVERIFY2(page.contains(QStringLiteral("Página %1 de %2").arg(p).arg(pages)),
                     qPrintable(QString::number(p)));
            if (templateName == u"MasterDetail.html") {
                // In proposals the issuer name and the revision label appear exactly once on each
                // page, as header or footer text.
                QCOMPARE(countOf(page, QStringLiteral("Laboratório Água Clara Ltda")), 1);
                QCOMPARE(countOf(page, QStringLiteral("FO047 Rev. 07")), 1);
                // Repeated table head on every page.
                QVERIFY(page.contains(QStringLiteral("Descrição")));
            }
        }
    }

    void pdfCarriesPropertiesAndEmbedsFonts()
    {
        buildProposal();
        ReportDocument doc;
        bindProposal(doc);
        const QString path = exported(doc, QStringLiteral("propriedades.pdf"));
        QCOMPARE(PdfInfoField(path, QStringLiteral("Title")), QStringLiteral("Tervalis - Impressões"));
        QCOMPARE(PdfInfoField(path, QStringLiteral("Author")), QStringLiteral("Brimtal - Informática"));
        QCOMPARE(PdfInfoField(path, QStringLiteral("Subject")), QStringLiteral("Tervalis - Impressões"));
        QCOMPARE(PdfInfoField(path, QStringLiteral("Page size")).left(20),
                 QStringLiteral("595 x 842 pts (A4)").left(20));

        // pdffonts prints two header lines before one line per font, which mid(2) skips.
        const QStringList fonts =
            RunTool(QStringLiteral("pdffonts"), {path}).split(u'\n', Qt::SkipEmptyParts).mid(2);
        QVERIFY(!fonts.isEmpty());
        for (const QString& line : fonts) {
            QVERIFY2(line.contains(QStringLiteral("DejaVu")), qPrintable(line));
            // Columns: name type encoding emb sub uni object ID.
            const QStringList cols = line.split(u' ', Qt::SkipEmptyParts);
            // The object ID column takes two tokens, so emb is the fifth token from the right.
            // Counting from the right also copes with font names that contain spaces.
            QCOMPARE(cols.value(cols.size() - 5), QStringLiteral("yes"));
        }
    }

    void prepareReadsTheCurrentRows()
    {
        buildProposal();
        ReportDocument doc;
        bindProposal(doc);
        doc.Prepare();
        QVERIFY(doc.BodyHtml().contains(QStringLiteral("PT-ALFA")));
        // The master dataset is reloaded in place, behind the same pointer, and the next Prepare
        // must see the new rows.
        FPontos->Load({{Col(QStringLiteral("CODIGO"), FieldType::Integer),
                        Col(QStringLiteral("DESCRICAO"), FieldType::String),
                        Col(QStringLiteral("DATA_COLETA"), FieldType::Date),
                        Col(QStringLiteral("VALOR"), FieldType::Money)},
                       {{Int(20), QStringLiteral("PT-NOVO"), QVariant(), QVariant()}}});
        doc.Prepare();
        QVERIFY(!doc.BodyHtml().contains(QStringLiteral("PT-ALFA")));
        QVERIFY(doc.BodyHtml().contains(QStringLiteral("PT-NOVO")));
        // The new point reuses code 20, so PT-BETA's detail PRM-B2 now appears under it. This
        // shows that details are joined again from the current rows on each Prepare.
        QVERIFY(doc.BodyHtml().contains(QStringLiteral("PRM-B2")));
    }

    void failuresRaiseAndWriteNothing_data()
    {
        // Each row names the setup to break and a piece of text the exception message must
        // contain.
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("messagePart");
        QTest::newRow("missing template") << "missing"
                                          << "Inexistente.html";
        QTest::newRow("malformed template") << "broken"
                                            << "Broken.html";
        QTest::newRow("relation to unknown dataset") << "unknownDataSet"
                                                     << "DBNaoExiste";
        QTest::newRow("relation on unknown field") << "unknownField"
                                                   << "COD_INEXISTENTE";
        QTest::newRow("relations in a loop") << "loop"
                                             << "ciclo";
    }

    void failuresRaiseAndWriteNothing()
    {
        QFETCH(QString, kind);
        QFETCH(QString, messagePart);
        buildProposal();
        ReportDocument doc;
        const QString path = FDir.filePath(QStringLiteral("falha-%1.pdf").arg(kind));
        QString message;
        try {
            // The missing and broken cases register a single dataset as DBLista and fail while the
            // template is loaded.
            if (kind == u"missing" || kind == u"broken") {
                doc.AddDataSet(QStringLiteral("DBLista"), FPontos.get());
                doc.LoadFromFile(TemplatePath(kind == u"missing" ? QStringLiteral("Inexistente.html")
                                                                 : QStringLiteral("Broken.html")));
            } else {
                // The other cases bind the valid proposal first and then add one bad relation. The
                // loop case runs from details back to points, closing a cycle with the relation
                // already added.
                bindProposal(doc);
                if (kind == u"unknownDataSet")
                    doc.AddRelation(QStringLiteral("DBNaoExiste"), QStringLiteral("DBPropostaParametro"),
                                    QStringLiteral("CODIGO"), QStringLiteral("CODIGO"));
                else if (kind == u"unknownField")
                    doc.AddRelation(QStringLiteral("DBPropostaPontoColeta"),
                                    QStringLiteral("DBPropostaParametro"), QStringLiteral("CODIGO"),
                                    QStringLiteral("COD_INEXISTENTE"));
                else
                    doc.AddRelation(QStringLiteral("DBPropostaParametro"),
                                    QStringLiteral("DBPropostaPontoColeta"),
                                    QStringLiteral("COD_PROPOSTA_PONTO_COLETA"), QStringLiteral("CODIGO"));
            }
            // Whether an error is raised by AddRelation or only here at export, it lands in the
            // catch below.
            doc.ExportPdf(path);
        } catch (const core::ExceptionTervalis& e) {
            message = e.AMessage();
            QVERIFY(!e.ClassName().isEmpty());
            // Besides the message, the exception carries a class name and a unit name under
            // Tervalis.Reports.
            QVERIFY(e.UnitName().startsWith(QStringLiteral("Tervalis.Reports.")));
        }
        // If nothing was thrown, message stays empty and this check fails.
        QVERIFY2(message.contains(messagePart), qPrintable(message));
        QVERIFY(!QFile::exists(path));
        // Nothing half-prepared is left behind either.
        QVERIFY(!doc.Prepared());
        // Exporting the same failed document again throws again and still writes no file.
        QVERIFY_THROWS_EXCEPTION(core::ExceptionTervalis, doc.ExportPdf(path));
        QVERIFY(!QFile::exists(path));
    }

    void missingTemplateMessageIsPortugueseAndNamesTheFile()
    {
        ReportDocument doc;
        const QString path = TemplatePath(QStringLiteral("Nada/Relatorio.html"));
        try {
            doc.LoadFromFile(path);
            QFAIL("no exception");
        } catch (const core::ExceptionTervalis& e) {
            // The message is the Portuguese text followed by the path in native separators, for
            // example backslashes on Windows.
            QCOMPARE(e.AMessage(), QStringLiteral("Arquivo de modelo de relatório não encontrado: ") +
                                       QDir::toNativeSeparators(path));
        }
    }

    void unwritableTargetRaises()
    {
        buildProposal();
        ReportDocument doc;
        bindProposal(doc);
        // The sem-pasta folder is never created, so the PDF cannot be written there.
        const QString path = FDir.filePath(QStringLiteral("sem-pasta/relatorio.pdf"));
        QVERIFY_THROWS_EXCEPTION(core::ExceptionTervalis, doc.ExportPdf(path));
        QVERIFY(!QFile::exists(path));
    }
};

// This test uses QTEST_MAIN rather than the GUI-less form used by the naming test.
QTEST_MAIN(tst_ReportEngine)
#include "tst_ReportEngine.moc"
