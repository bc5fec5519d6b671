/*
 * Describes every printable report as a RelatorioDefinicao and turns one into a document that can
 * be previewed or exported to PDF. Definitions are built once into a static list and looked up by
 * name, and TModelRelatorio::New creates a model whose constructor takes its main and detail
 * queries from fresh query factories. Params passes filters to all those queries. ShowReport or
 * ExportPdf then calls bind, which registers the datasets and master-detail links with the
 * ReportDocument, computes a one-row totals dataset, names the output file and loads the HTML
 * template.
 */
#include "reports/documents/TModelRelatorio.h"

#include "core/ExceptionTervalis.h"
#include "core/Money.h"
#include "core/TervalisPaths.h"
#include "data/DataSet.h"
#include "data/Field.h"
#include "reports/engine/ReportDocument.h"
#include "reports/engine/ReportPreview.h"
#include "reports/queries/TQueryRelatoriosFactory.h"

#include <QDir>
#include <QRegularExpression>

namespace tervalis::reports {

namespace {

using F = iQueryRelatoriosFactory;
using Def = RelatorioDefinicao;

// Pairs the dataset name the template refers to with the query-factory getter that supplies it.
Def::Conjunto conjunto(const char* ANome, QueryRelatoriosGetter AQuery)
{
    return {QString::fromUtf8(ANome), AQuery};
}

// A registry listing: one dataset, every row, and how many there are.
Def cadastro(const char* ANome, const char* AConjunto, QueryRelatoriosGetter AQuery, const char* ADescricao)
{
    const QString nome = QString::fromUtf8(ANome);
    Def d;
    d.Nome = nome;
    d.Descricao = QString::fromUtf8(ADescricao);
    d.Principal = conjunto(AConjunto, AQuery);
    d.Modelo = nome + u'/' + nome + QStringLiteral(".html");
    // Each total is {name, dataset, field}, and an empty field means counting the dataset's rows,
    // so QTD_REGISTROS counts the main listing.
    d.Totais = {{QStringLiteral("QTD_REGISTROS"), d.Principal.Nome, {}}};
    return d;
}

Def financeiro(const char* ANome, const char* AConjunto, QueryRelatoriosGetter AQuery, const char* ADescricao,
               QStringList ASomas)
{
    const QString nome = QString::fromUtf8(ANome);
    Def d;
    d.Nome = nome;
    d.Descricao = QString::fromUtf8(ADescricao);
    d.Principal = conjunto(AConjunto, AQuery);
    d.Modelo = QStringLiteral("Financeiro/") + nome + QStringLiteral(".html");
    d.Totais = {{QStringLiteral("QTD_REGISTROS"), d.Principal.Nome, {}}};
    // Each named field adds a money total with the same name as the field; for example, VALOR sums
    // the VALOR column of the main dataset.
    for (const QString& campo : ASomas)
        d.Totais.append({campo, d.Principal.Nome, campo});
    return d;
}

Def proposta(const char* ANome)
{
    const QString nome = QString::fromUtf8(ANome);
    Def d;
    d.Nome = nome;
    d.Descricao = QStringLiteral("Proposta");
    // CampoNumero names the field read from the first main row to number the PDF file (see
    // NomeArquivoPdf).
    d.CampoNumero = QStringLiteral("N_PROPOSTA");
    d.Principal = conjunto("DBProposta", &F::QueryProposta);
    d.Detalhes = {conjunto("DBPropostaConsideracao", &F::QueryPropostaConsideracao),
                  conjunto("DBPropostaParametro", &F::QueryPropostaParametro),
                  conjunto("DBPropostaPontoColeta", &F::QueryPropostaPontoColeta)};
    // Links each collection point to its parameters: a parameter row belongs to the point whose
    // CODIGO equals its COD_PROPOSTA_PONTO_COLETA.
    d.Relacoes = {{QStringLiteral("DBPropostaPontoColeta"), QStringLiteral("DBPropostaParametro"),
                   QStringLiteral("CODIGO"), QStringLiteral("COD_PROPOSTA_PONTO_COLETA")}};
    // All proposal variants share the same three detail queries and differ only by template, e.g.
    // Proposta/FO047Assinatura/FO047Assinatura.html.
    d.Modelo = QStringLiteral("Proposta/") + nome + u'/' + nome + QStringLiteral(".html");
    d.Totais = {
        {QStringLiteral("QTD_PONTOS"), QStringLiteral("DBPropostaPontoColeta"), {}},
        {QStringLiteral("QTD_PARAMETROS"), QStringLiteral("DBPropostaParametro"), {}},
        {QStringLiteral("VALOR_PONTOS"), QStringLiteral("DBPropostaPontoColeta"),
         QStringLiteral("VLR_TOTAL")},
        {QStringLiteral("CUSTO_PARAMETROS"), QStringLiteral("DBPropostaParametro"), QStringLiteral("CUSTO")}};
    return d;
}

Def solicitacao(const char* ANome)
{
    const QString nome = QString::fromUtf8(ANome);
    Def d;
    d.Nome = nome;
    d.Descricao = QStringLiteral("Solicitação");
    d.CampoNumero = QStringLiteral("NUMERO_SOLICIT");
    d.Principal = conjunto("DBSolicitacao", &F::QuerySolicitacao);
    // "Db" with a small b is the name the templates use for the parameters.
    d.Detalhes = {conjunto("DBSolicitacaoAnalise", &F::QuerySolicitacaoAnalise),
                  conjunto("DbSolicitacaoParametro", &F::QuerySolicitacaoParametro),
                  conjunto("DBSolicitacaoPontoColeta", &F::QuerySolicitacaoPontoColeta)};
    // Same master-detail shape as the proposal: parameters link to request collection points
    // through COD_SOLICITACAO_PONTO_COLETA.
    d.Relacoes = {{QStringLiteral("DBSolicitacaoPontoColeta"), QStringLiteral("DbSolicitacaoParametro"),
                   QStringLiteral("CODIGO"), QStringLiteral("COD_SOLICITACAO_PONTO_COLETA")}};
    d.Modelo = QStringLiteral("Solicitacao/") + nome + u'/' + nome + QStringLiteral(".html");
    d.Totais = {{QStringLiteral("QTD_PONTOS"), QStringLiteral("DBSolicitacaoPontoColeta"), {}},
                {QStringLiteral("QTD_PARAMETROS"), QStringLiteral("DbSolicitacaoParametro"), {}},
                {QStringLiteral("VALOR_AMOSTRAS"), QStringLiteral("DBSolicitacaoPontoColeta"),
                 QStringLiteral("VALOR_AMOSTRA")}};
    return d;
}

QList<Def> buildDefinicoes()
{
    QList<Def> list = {
        cadastro("CadAnalise", "DBAnalise", &F::QueryCadAnalise, "Análises"),
        cadastro("CadBancos", "DBBancos", &F::QueryCadBancos, "Bancos"),
        cadastro("CadClientes", "DBClientes", &F::QueryCadClientes, "Clientes"),
        cadastro("CadCondicaoPagamento", "DBCondicaoPagamento", &F::QueryCadCondicaoPagamento,
                 "Condições de Pagamento"),
        cadastro("CadConsideracao", "DBConsideracao", &F::QueryCadConsideracoes, "Considerações"),
        cadastro("CadContas", "DBContas", &F::QueryCadContas, "Contas"),
        cadastro("CadEngenheiro", "DBEngenheiro", &F::QueryCadEngenheiro, "Engenheiros"),
        cadastro("CadFormaPagamento", "DBFormaPagamento", &F::QueryCadFormaPagamento, "Formas de Pagamento"),
        cadastro("CadFornecedor", "DBFornecedor", &F::QueryCadFornecedor, "Fornecedores"),
        cadastro("CadFuncionarios", "DBFuncionarios", &F::QueryCadFuncionarios, "Funcionários"),
        cadastro("CadMatriz", "DBMatriz", &F::QueryCadMatriz, "Matrizes"),
        cadastro("CadParametros", "DBParametros", &F::QueryCadParametros, "Parâmetros"),
        cadastro("CadPatrimonio", "DBPatrimonio", &F::QueryCadPatrimonio, "Patrimônio"),
        cadastro("CadPortaria", "DBPortaria", &F::QueryCadPortaria, "Portarias"),
        cadastro("Expedicao", "DBExpedicaoSaida", &F::QueryExpedicaoSaida, "Expedições"),
        financeiro("FinanContasPagar", "DBFinanContasPagar", &F::QueryFinanContasPagar, "Contas a Pagar",
                   {QStringLiteral("VALOR"), QStringLiteral("JUROSMULTA"), QStringLiteral("DESCONTO"),
                    QStringLiteral("VALORTOTAL")}),
        financeiro("FinanContasReceber", "DBFinanContasReceber", &F::QueryFinanContasReceber,
                   "Contas a Receber",
                   {QStringLiteral("VALOR"), QStringLiteral("JUROSMULTA"), QStringLiteral("DESCONTO"),
                    QStringLiteral("VALORTOTAL")}),
        financeiro("FinanTransacoes", "DBFinanTransacoes", &F::QueryFinanTransacoes, "Transações",
                   {QStringLiteral("VALOR_TRANSACAO")}),
        financeiro("FinanTransferenciaContas", "DBFinanTransferenciaContas",
                   &F::QueryFinanTransferenciaContas, "Transferências entre Contas",
                   {QStringLiteral("VALOR_TRANS")}),
        proposta("FO047"),
        proposta("FO047Assinatura"),
        proposta("FO047ValorPontoColeta"),
        proposta("FO047ValorTotal"),
        proposta("FO047ValorUnitario"),
        solicitacao("FO005"),
        solicitacao("FO049"),
        solicitacao("FO049A"),
        solicitacao("FO049AIncerteza"),
        solicitacao("FO049Declaracao"),
        solicitacao("FO102A"),
        solicitacao("FO102B"),
        solicitacao("FO102C"),
        solicitacao("FO102D"),
    };
    // Three listings need a detail dataset that the plain cadastro builder cannot express, so they
    // are patched here by name, and the totals appended count the detail rows. Every definition
    // also gets the class and unit names that raise attaches to its exceptions.
    for (Def& d : list) {
        if (d.Nome == u"CadClientes") {
            d.Detalhes = {conjunto("DBEngenheiro", &F::QueryCadClientesEngenheiro)};
            d.Relacoes = {{QStringLiteral("DBClientes"), QStringLiteral("DBEngenheiro"),
                           QStringLiteral("CODIGO"), QStringLiteral("ID_CLIENTE")}};
        } else if (d.Nome == u"CadPortaria") {
            d.Detalhes = {conjunto("DBPortariaParametros", &F::QueryCadPortariaParams)};
            d.Relacoes = {{QStringLiteral("DBPortaria"), QStringLiteral("DBPortariaParametros"),
                           QStringLiteral("CODIGO"), QStringLiteral("COD_PORTARIA")}};
            d.Totais.append({QStringLiteral("QTD_PARAMETROS"), QStringLiteral("DBPortariaParametros"), {}});
        } else if (d.Nome == u"Expedicao") {
            d.Detalhes = {conjunto("DBExpedicaoPatrimonio", &F::QueryExpedicaoPatrimonio)};
            d.Relacoes = {{QStringLiteral("DBExpedicaoSaida"), QStringLiteral("DBExpedicaoPatrimonio"),
                           QStringLiteral("CODIGO"), QStringLiteral("EXPEDICAO_SAIDA")}};
            d.Totais.append({QStringLiteral("QTD_PATRIMONIO"), QStringLiteral("DBExpedicaoPatrimonio"), {}});
        }
        d.ClassName = QStringLiteral("TModelRelatorio") + d.Nome;
        d.UnitName = QStringLiteral("Tervalis.Model.Relatorios.") + d.Nome;
    }
    return list;
}

std::optional<core::Money> moneyOf(const QVariant& AValue)
{
    // Null or invalid values return nullopt, so buildTotais skips them instead of adding them to
    // the sum.
    if (!AValue.isValid() || AValue.isNull())
        return std::nullopt;
    if (AValue.metaType() == QMetaType::fromType<core::Money>())
        return AValue.value<core::Money>();
    bool ok = false;
    const double d = AValue.toDouble(&ok);
    // A double is formatted with 'f', which never uses exponent notation and rounds to four
    // decimals, before it is parsed as decimal text. Values of other types are parsed from their
    // trimmed string form.
    if (AValue.metaType().id() == QMetaType::Double && ok)
        return core::Money::tryFromDecimalText(QString::number(d, 'f', 4));
    return core::Money::tryFromDecimalText(AValue.toString().trimmed());
}

TModelRelatorio::PreviewHook& previewHook()
{
    // One process-wide hook shared by all models; while it is empty, ShowReport opens the real
    // preview.
    static TModelRelatorio::PreviewHook hook;
    return hook;
}

} // namespace

const QList<RelatorioDefinicao>& TModelRelatorio::Definicoes()
{
    // Built on first use and kept for the life of the process, so Definicao can return references
    // into it.
    static const QList<Def> list = buildDefinicoes();
    return list;
}

const RelatorioDefinicao& TModelRelatorio::Definicao(const QString& ANome)
{
    // Names match regardless of case and the first match wins; an unknown name throws
    // ExceptionTervalis instead of returning a default.
    for (const Def& d : Definicoes())
        if (d.Nome.compare(ANome, Qt::CaseInsensitive) == 0)
            return d;
    throw core::ExceptionTervalis(QStringLiteral("Relatório desconhecido: %1").arg(ANome),
                                  QStringLiteral("TModelRelatorio"),
                                  QStringLiteral("Tervalis.Model.Relatorios"));
}

QString TModelRelatorio::NomeArquivoPdf(const RelatorioDefinicao& ADefinicao, const QString& ANumero,
                                        const QDate& AData)
{
    const QString data = AData.toString(QStringLiteral("dd-MM-yyyy"));
    QString nome;
    // There are three shapes. Listings without a number field give "Clientes - dd-MM-yyyy". A
    // numbered report with an empty number gives "FO047 - Proposta - dd-MM-yyyy". Otherwise the
    // number replaces the date, e.g. "FO047 - Proposta 12/7" before cleanup.
    if (ADefinicao.CampoNumero.isEmpty())
        nome = ADefinicao.Descricao + QStringLiteral(" - ") + data;
    else if (ANumero.trimmed().isEmpty())
        nome = ADefinicao.Nome + QStringLiteral(" - ") + ADefinicao.Descricao + QStringLiteral(" - ") + data;
    else
        nome = ADefinicao.Nome + QStringLiteral(" - ") + ADefinicao.Descricao + u' ' + ANumero.trimmed();
    // A number like "12/2024" must not turn into a folder.
    static const QRegularExpression proibidos(QStringLiteral("[/\\\\:*?\"<>|\\x00-\\x1f]"));
    // Each forbidden character, control characters included, becomes "-", so "FO047 - Proposta
    // 12/7" is saved as "FO047 - Proposta 12-7.pdf".
    nome.replace(proibidos, QStringLiteral("-"));
    return nome + QStringLiteral(".pdf");
}

iModelRelatorio::Ptr TModelRelatorio::New(const QString& ANome)
{
    return New(Definicao(ANome));
}

iModelRelatorio::Ptr TModelRelatorio::New(const RelatorioDefinicao& ADefinicao)
{
    return Ptr(new TModelRelatorio(ADefinicao));
}

// Each query comes from its own factory, so no two documents share a query object.
TModelRelatorio::TModelRelatorio(const RelatorioDefinicao& ADefinicao)
    : FDefinicao(ADefinicao), FPath(core::BaseDirectory()), FReport(std::make_unique<ReportDocument>()),
      FCadEmitente(TQueryRelatoriosFactory::New()->QueryCadEmitente()),
      FCadConfiguracoes(TQueryRelatoriosFactory::New()->QueryCadConfiguracoes())
{
    // The getter is a pointer to member, called on a fresh factory. A definition without a main
    // query leaves FQueryRelatorio empty, which Params and bind both check.
    if (FDefinicao.Principal.Query)
        FQueryRelatorio = (TQueryRelatoriosFactory::New().get()->*FDefinicao.Principal.Query)();
    for (const auto& detalhe : std::as_const(FDefinicao.Detalhes))
        FQueryDetalhes.append((TQueryRelatoriosFactory::New().get()->*detalhe.Query)());
}

TModelRelatorio::~TModelRelatorio()
{
    // The engine reads the datasets until it goes; let it go before the queries that own them.
    FReport.reset();
}

void TModelRelatorio::raise(const QString& AMessage) const
{
    // The exception carries the definition's class and unit names set in buildDefinicoes.
    throw core::ExceptionTervalis(AMessage, FDefinicao.ClassName, FDefinicao.UnitName);
}

QString TModelRelatorio::ReportsDirectory()
{
    return QDir(core::BaseDirectory()).filePath(QStringLiteral("reports"));
}

TModelRelatorio::PreviewHook TModelRelatorio::SetPreviewHook(PreviewHook AHook)
{
    // Swaps in the new hook and returns the previous one so the caller can put it back.
    PreviewHook old = std::move(previewHook());
    previewHook() = std::move(AHook);
    return old;
}

iModelRelatorio::Ptr TModelRelatorio::Params(const QString& AParam, const QString& AValue)
{
    // raise throws, so the code below never runs without a main query.
    if (!FQueryRelatorio)
        raise(QStringLiteral("Query não disponível para adicionar parâmetros."));
    FQueryRelatorio->Params(AParam, AValue);
    // The same parameter also goes to every detail query, so one filter such as Codigo selects the
    // matching rows in all datasets.
    for (const auto& query : std::as_const(FQueryDetalhes))
        query->Params(AParam, AValue);
    // Returning the shared pointer lets calls be chained, as in Params(a, x)->Params(b, y).
    return shared_from_this();
}

void TModelRelatorio::bind()
{
    // Starts from an empty report on each call, since both ShowReport and ExportPdf bind again.
    FReport->Clear();
    FReport->Info(PdfInfo{QString::fromUtf8(kTitulo), QString::fromUtf8(kAutor), QString::fromUtf8(kTitulo),
                          QStringLiteral("Tervalis")});
    // Settings, issuer, main, details: each link runs its statement now.
    FReport->AddDataSet(QStringLiteral("DBConfiguracoes"), FCadConfiguracoes->DataSet());
    FReport->AddDataSet(QStringLiteral("DBEmitente"), FCadEmitente->DataSet());
    if (FQueryRelatorio)
        FReport->AddDataSet(FDefinicao.Principal.Nome, FQueryRelatorio->DataSet());
    for (qsizetype i = 0; i < FQueryDetalhes.size(); ++i)
        FReport->AddDataSet(FDefinicao.Detalhes[i].Nome, FQueryDetalhes[i]->DataSet());
    for (const auto& r : std::as_const(FDefinicao.Relacoes))
        FReport->AddRelation(r.Mestre, r.Detalhe, r.CampoMestre, r.CampoDetalhe);
    // Totals are computed after the links above have run their statements, so the counts and sums
    // see the fetched rows.
    buildTotais();
    QString numero;
    // The file number comes from the first row of the main dataset. With no rows, no such field or
    // no number field, numero stays empty and NomeArquivoPdf falls back to the date.
    if (FQueryRelatorio && !FDefinicao.CampoNumero.isEmpty())
        if (data::DataSet* ds = FQueryRelatorio->DataSet(); ds && ds->RecordCount() > 0)
            if (const data::Field* campo = ds->FindField(FDefinicao.CampoNumero))
                numero = ds->RowValue(0, campo->Index()).toString();
    FReport->FileName(NomeArquivoPdf(FDefinicao, numero, QDate::currentDate()));
    // The template path is relative to the reports folder under the base directory, e.g.
    // reports/Financeiro/FinanContasPagar.html.
    FReport->LoadFromFile(QDir(FPath).filePath(QStringLiteral("reports/") + FDefinicao.Modelo));
}

void TModelRelatorio::buildTotais()
{
    if (FDefinicao.Totais.isEmpty())
        return;
    data::ResultSet result;
    data::RowValues row;
    for (const auto& total : std::as_const(FDefinicao.Totais)) {
        data::DataSet* ds = nullptr;
        // Looks for the dataset by name, first in the main dataset and then in the details in
        // order; the first detail with that name wins.
        if (FQueryRelatorio && total.Conjunto == FDefinicao.Principal.Nome)
            ds = FQueryRelatorio->DataSet();
        for (qsizetype i = 0; !ds && i < FDefinicao.Detalhes.size(); ++i)
            if (FDefinicao.Detalhes[i].Nome == total.Conjunto)
                ds = FQueryDetalhes[i]->DataSet();
        // A total that names no known dataset raises, which stops bind.
        if (!ds)
            raise(QStringLiteral("Total %1 sobre um conjunto de dados inexistente: %2")
                      .arg(total.Nome, total.Conjunto));
        data::ColumnInfo column;
        column.name = total.Nome;
        // With no field, the total is the row count. Otherwise the field's values are summed as
        // Money and shown with two decimals: VALOR 10.00 and 2.50 in two rows gives 12.50.
        if (total.Campo.isEmpty()) {
            column.type = data::FieldType::Integer;
            row.push_back(QVariant::fromValue<qlonglong>(ds->RecordCount()));
        } else {
            const data::Field* field = ds->FieldByName(total.Campo);
            core::Money sum;
            for (int r = 0; r < ds->RecordCount(); ++r)
                if (const auto m = moneyOf(ds->RowValue(r, field->Index())))
                    sum += *m;
            column.type = data::FieldType::Money;
            column.decimals = 2;
            row.push_back(QVariant::fromValue(sum));
        }
        result.columns.append(column);
    }
    // All totals form a single row whose columns are the total names, in definition order.
    result.rows.push_back(std::move(row));
    // The totals dataset is created once and reloaded on each bind, so the report keeps receiving
    // the same object.
    if (!FDBTotais)
        FDBTotais = std::make_unique<data::DataSet>();
    FDBTotais->Load(std::move(result));
    FReport->AddDataSet(QString::fromLatin1(kTotais), FDBTotais.get());
}

void TModelRelatorio::ShowReport(QWidget* AParent)
{
    bind();
    FReport->Prepare();
    // A hook that is set receives the prepared report in place of the modal preview dialog.
    if (const PreviewHook& hook = previewHook()) {
        hook(*FReport, AParent);
        return;
    }
    ReportPreview preview(*FReport, AParent);
    preview.exec();
}

void TModelRelatorio::ExportPdf(const QString& AFileName)
{
    bind();
    FReport->ExportPdf(AFileName);
}

} // namespace tervalis::reports
