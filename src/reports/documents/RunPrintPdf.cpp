/*
 * Command-line entry that renders one named report document straight to a PDF file. RunPrintPdf
 * parses the --print-pdf, --param and --out options and looks the document up in a fixed
 * name-to-getter table through findGetter. It then builds the document from a fresh
 * TModelRelatoriosFactory, applies the parameters in the order given and exports. On bad input,
 * usage prints the problem together with the accepted names and yields exit code 2.
 */
#include "reports/documents/RunPrintPdf.h"

#include "core/ExceptionTervalis.h"
#include "reports/documents/TModelRelatoriosFactory.h"

#include <QDir>

#include <cstdio>
#include <functional>

namespace tervalis::reports {

namespace {

using Getter = std::function<iModelRelatorio::Ptr(iModelRelatoriosFactory&)>;

// Built once on first call, and its order is the order PrintPdfNames reports. Member-function
// pointers work as getters because std::function calls them on the factory reference. The FO
// entries go one level deeper, through the RelatorioProposta or RelatorioSolicitacao getter.
const QList<QPair<QString, Getter>>& getters()
{
    using M = iModelRelatoriosFactory;
    static const QList<QPair<QString, Getter>> list = {
        {QStringLiteral("RelatorioCadAnalise"), &M::RelatorioCadAnalise},
        {QStringLiteral("RelatorioCadBancos"), &M::RelatorioCadBancos},
        {QStringLiteral("RelatorioCadClientes"), &M::RelatorioCadClientes},
        {QStringLiteral("RelatorioCadCondicaoPagamento"), &M::RelatorioCadCondicaoPagamento},
        {QStringLiteral("RelatorioCadConsideracoes"), &M::RelatorioCadConsideracoes},
        {QStringLiteral("RelatorioCadContas"), &M::RelatorioCadContas},
        {QStringLiteral("RelatorioCadEngenheiro"), &M::RelatorioCadEngenheiro},
        {QStringLiteral("RelatorioCadFormaPagamento"), &M::RelatorioCadFormaPagamento},
        {QStringLiteral("RelatorioCadFornecedor"), &M::RelatorioCadFornecedor},
        {QStringLiteral("RelatorioCadFuncionarios"), &M::RelatorioCadFuncionarios},
        {QStringLiteral("RelatorioCadMatriz"), &M::RelatorioCadMatriz},
        {QStringLiteral("RelatorioCadParametros"), &M::RelatorioCadParametros},
        {QStringLiteral("RelatorioCadPatrimonio"), &M::RelatorioCadPatrimonio},
        {QStringLiteral("RelatorioCadPortaria"), &M::RelatorioCadPortaria},
        {QStringLiteral("RelatorioExpedicao"), &M::RelatorioExpedicao},
        {QStringLiteral("RelatorioFinanContasPagar"), &M::RelatorioFinanContasPagar},
        {QStringLiteral("RelatorioFinanContasReceber"), &M::RelatorioFinanContasReceber},
        {QStringLiteral("RelatorioFinanTransferenciaContas"), &M::RelatorioFinanTransferenciaContas},
        {QStringLiteral("RelatorioFinanTransacoes"), &M::RelatorioFinanTransacoes},
        {QStringLiteral("FO047"), [](M& f) { return f.RelatorioProposta()->FO047(); }},
        {QStringLiteral("FO047Assinatura"), [](M& f) { return f.RelatorioProposta()->FO047Assinatura(); }},
        {QStringLiteral("FO047ValorPontoColeta"),
         [](M& f) { return f.RelatorioProposta()->FO047ValorPontoColeta(); }},
        {QStringLiteral("FO047ValorTotal"), [](M& f) { return f.RelatorioProposta()->FO047ValorTotal(); }},
        {QStringLiteral("FO047ValorUnitario"),
         [](M& f) { return f.RelatorioProposta()->FO047ValorUnitario(); }},
        {QStringLiteral("FO005"), [](M& f) { return f.RelatorioSolicitacao()->FO005(); }},
        {QStringLiteral("FO049"), [](M& f) { return f.RelatorioSolicitacao()->FO049(); }},
        {QStringLiteral("FO049A"), [](M& f) { return f.RelatorioSolicitacao()->FO049A(); }},
        {QStringLiteral("FO049AIncerteza"), [](M& f) { return f.RelatorioSolicitacao()->FO049AIncerteza(); }},
        {QStringLiteral("FO049Declaracao"), [](M& f) { return f.RelatorioSolicitacao()->FO049Declaracao(); }},
        {QStringLiteral("FO102A"), [](M& f) { return f.RelatorioSolicitacao()->FO102A(); }},
        {QStringLiteral("FO102B"), [](M& f) { return f.RelatorioSolicitacao()->FO102B(); }},
        {QStringLiteral("FO102C"), [](M& f) { return f.RelatorioSolicitacao()->FO102C(); }},
        {QStringLiteral("FO102D"), [](M& f) { return f.RelatorioSolicitacao()->FO102D(); }},
    };
    return list;
}

// A name matches the entry itself or, for entries starting with "Relatorio", the rest after that
// prefix; both comparisons ignore case, so "cadclientes" finds RelatorioCadClientes. The first
// match in table order wins, and nullptr means the name is unknown.
const Getter* findGetter(const QString& AName)
{
    const QString prefix = QStringLiteral("Relatorio");
    for (const auto& [name, getter] : getters())
        if (name.compare(AName, Qt::CaseInsensitive) == 0 ||
            (name.startsWith(prefix) && name.mid(prefix.size()).compare(AName, Qt::CaseInsensitive) == 0))
            return &getter;
    return nullptr;
}

int usage(const QString& AProblem)
{
    std::fprintf(stderr,
                 "%s\nUso: --print-pdf <documento> [--param Nome=Valor ...] --out <arquivo.pdf>\n"
                 "Documentos: %s\n",
                 qPrintable(AProblem), qPrintable(PrintPdfNames().join(QStringLiteral(", "))));
    // Exit code 2 marks bad arguments, apart from 1 for a document that failed.
    return 2;
}

} // namespace

QStringList PrintPdfNames()
{
    QStringList names;
    for (const auto& entry : getters())
        names.append(entry.first);
    return names;
}

int RunPrintPdf(const QStringList& AArgs)
{
    QString name;
    QString out;
    QList<QPair<QString, QString>> params;
    // Arguments not recognised here are skipped, and a repeated --print-pdf or --out keeps its
    // last value. An option counts as having a value only when another argument follows it.
    for (qsizetype i = 0; i < AArgs.size(); ++i) {
        const QString& arg = AArgs[i];
        const bool hasValue = i + 1 < AArgs.size();
        if (arg == u"--print-pdf" && hasValue) {
            name = AArgs[++i];
        } else if (arg == u"--out" && hasValue) {
            out = AArgs[++i];
        } else if (arg == u"--param" && hasValue) {
            const QString pair = AArgs[++i];
            const qsizetype eq = pair.indexOf(u'=');
            // eq is -1 when there is no '=' and 0 when the name is empty, and both are rejected.
            // The split happens at the first '=', so the value may itself contain '=' or be empty:
            // "Filtro=a=b" gives name Filtro and value "a=b".
            if (eq <= 0)
                return usage(QStringLiteral("Parâmetro sem nome ou sem '=': %1").arg(pair));
            params.append({pair.left(eq), pair.mid(eq + 1)});
        } else if (arg == u"--print-pdf" || arg == u"--out" || arg == u"--param") {
            return usage(QStringLiteral("Falta o valor de %1.").arg(arg));
        }
    }
    // Checked after the loop, so the options may come in any order.
    if (name.isEmpty() || out.isEmpty())
        return usage(QStringLiteral("Informe o documento (--print-pdf) e o arquivo de saída (--out)."));
    const Getter* getter = findGetter(name);
    if (!getter)
        return usage(QStringLiteral("Documento desconhecido: %1").arg(name));

    try {
        auto factory = TModelRelatoriosFactory::New();
        iModelRelatorio::Ptr document = (*getter)(*factory);
        for (const auto& [param, value] : std::as_const(params))
            document->Params(param, value);
        // A relative --out path is resolved against the current working directory; an absolute one
        // is kept as given.
        document->ExportPdf(QDir::current().absoluteFilePath(out));
    } catch (const core::ExceptionTervalis& e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.message()));
        return 1;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}

} // namespace tervalis::reports
