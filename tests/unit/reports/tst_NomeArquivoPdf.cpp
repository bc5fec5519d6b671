/*
 * Checks the PDF file name that TModelRelatorio::NomeArquivoPdf builds from a report definition, a
 * document number and a date. It also checks that every definition from Definicoes has a non-empty
 * Descricao. Each nome_data row is fetched by nome, which looks up the definition by its report
 * name. nome passes a fixed date so the expected names can spell that date out.
 */
#include "reports/documents/TModelRelatorio.h"

#include <QtTest>

using tervalis::reports::TModelRelatorio;

// The name "Exportar PDF" proposes says what the file holds.
class tst_NomeArquivoPdf : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Each row pairs a report name and number with the expected file name. Numbered documents put
    // the trimmed number after the description. Documents with an empty number, and listing
    // reports, end with the date passed in nome instead.
    void nome_data()
    {
        QTest::addColumn<QString>("relatorio");
        QTest::addColumn<QString>("numero");
        QTest::addColumn<QString>("esperado");
        QTest::newRow("proposta") << "FO047"
                                  << "PC-2024-001"
                                  << "FO047 - Proposta PC-2024-001.pdf";
        QTest::newRow("variante da proposta") << "FO047Assinatura"
                                              << " PC-2024-002 "
                                              << "FO047Assinatura - Proposta PC-2024-002.pdf";
        QTest::newRow("solicitação") << "FO005"
                                     << "SOL-77"
                                     << "FO005 - Solicitação SOL-77.pdf";
        // The slash in the number comes out as a hyphen, so the number cannot split the name into
        // a folder and a file.
        QTest::newRow("número com barra") << "FO047"
                                          << "12/2026"
                                          << "FO047 - Proposta 12-2026.pdf";
        QTest::newRow("proposta sem número") << "FO047"
                                             << ""
                                             << "FO047 - Proposta - 14-12-2026.pdf";
        QTest::newRow("listagem de clientes") << "CadClientes"
                                              << ""
                                              << "Clientes - 14-12-2026.pdf";
        // A listing report drops any number it is given and uses the date, just as when there is
        // no number.
        QTest::newRow("listagem ignora número") << "CadParametros"
                                                << "9"
                                                << "Parâmetros - 14-12-2026.pdf";
        QTest::newRow("financeiro") << "FinanContasPagar"
                                    << ""
                                    << "Contas a Pagar - 14-12-2026.pdf";
    }
    void nome()
    {
        QFETCH(QString, relatorio);
        QFETCH(QString, numero);
        QFETCH(QString, esperado);
        // The date is fixed, so rows that end in the date have an exact expected name.
        QCOMPARE(TModelRelatorio::NomeArquivoPdf(TModelRelatorio::Definicao(relatorio), numero,
                                                 QDate(2026, 12, 14)),
                 esperado);
    }

    // Every document has a name a person would recognise.
    void todosTemDescricao()
    {
        for (const auto& d : TModelRelatorio::Definicoes())
            QVERIFY2(!d.Descricao.isEmpty(), qPrintable(d.Nome));
    }
};

// The GUI-less main sets up only a core application, since naming draws nothing.
QTEST_GUILESS_MAIN(tst_NomeArquivoPdf)
#include "tst_NomeArquivoPdf.moc"
