/*
 * Defines one report query class whose kinds differ only by a pair of SQL statements looked up by
 * kind name. A kind's subclass constructor builds its Definition from the statements table,
 * deriving a missing plain form from the filtered one. Params collects named values; DataSet
 * merges them into the values kept from earlier runs, picks the filtered or plain statement and
 * opens it on the object's own query. Errors are raised as ExceptionTervalis under the kind's
 * class and unit name.
 */
#include "reports/queries/TQueryRelatorios.h"

#include "config/TModelConnectionFactory.h"
#include "core/ExceptionTervalis.h"

#include <QHash>

namespace tervalis::reports {

namespace {

// Unit names in messages are this prefix followed by the kind, with the one exception made in
// definition.
const QString kUnitPrefix = QStringLiteral("Tervalis.Model.QryRelatorios.");

struct Statements
{
    // Statement with :name placeholders; "" when the kind has no filtered form.
    const char* Filtered;
    const char* Plain; // nullptr: derived from Filtered by WithoutWhere; "" : none
};

// Statements by kind. A plain form given as nullptr is the filtered one without its condition.
const QHash<QString, Statements>& statements()
{
    // Keys must equal the names given to TERVALIS_QUERY_RELATORIOS_IMPL, since definition looks
    // them up by the stringized name. An entry with "" as filtered statement always runs its plain
    // one; one with "" as plain always needs values. For FinanContasPagar and FinanContasReceber
    // the situation is matched with LIKE, so a value with SQL wildcards such as "%" takes every
    // situation.
    static const QHash<QString, Statements> table = {
        // Registry listings: plain only.
        {QStringLiteral("CadAnalise"), {"", "select * from cad_analise order by codigo"}},
        {QStringLiteral("CadBancos"), {"", "select * from cad_Bancos order by codigo"}},
        {QStringLiteral("CadCondicaoPagamento"),
         {"", "select * from cad_condicao_pagamento order by codigo"}},
        {QStringLiteral("CadConfiguracoes"), {"", "select * from configuracoes"}},
        {QStringLiteral("CadConsideracoes"), {"", "select * from cad_consideracoes order by codigo"}},
        // The bank flag is text ("True"/"False"); the listing prints it as the screen's box shows
        // it, read the way a field's Boolean is read.
        {QStringLiteral("CadContas"),
         {"", "select c.*, case when upper(trim(c.CONTA_BANCARIA)) in ('1', 'S', 'SIM', 'T', 'TRUE', 'Y') "
              "then 'Sim' else 'Não' end as CONTA_BANCARIA_TEXTO from cad_contas c order by c.codigo"}},
        {QStringLiteral("CadEmitente"), {"", "select * from cad_emitente order by codigo"}},
        {QStringLiteral("CadEngenheiro"), {"", "select * from cad_engenheiro order by codigo"}},
        {QStringLiteral("CadFormaPagamento"), {"", "select * from cad_forma_pagamento order by codigo"}},
        {QStringLiteral("CadFornecedor"), {"", "select * from cad_fornecedor order by codigo"}},
        {QStringLiteral("CadFuncionarios"), {"", "select * from cad_funcionarios order by nome"}},
        {QStringLiteral("CadMatriz"), {"", "select * from cad_matriz order by codigo"}},
        {QStringLiteral("CadParametros"), {"", "select * from cad_parametros order by codigo"}},
        {QStringLiteral("CadPatrimonio"), {"", "select * from cad_patrimonio order by codigo"}},
        // Filtered only (Codigo).
        {QStringLiteral("CadClientes"),
         {"select * from cad_clientes where codigo = :Codigo order by codigo", ""}},
        {QStringLiteral("CadEgenheiro"),
         {"SELECT cce.*, ce.TELEFONE from cad_clientes_engenheiro cce LEFT JOIN cad_engenheiro ce ON "
          "ce.CODIGO = "
          "cce.ID_ENGENHEIRO where cce.ID_CLIENTE = :Codigo",
          ""}},
        {QStringLiteral("CadPortaria"),
         {"select * from cad_portaria where codigo = :Codigo order by codigo", ""}},
        {QStringLiteral("ExpedicaoPatrimonio"),
         {"SELECT ep.*, cp.OBJETO FROM expedicao_patrimonio ep LEFT JOIN cad_patrimonio cp ON cp.CODIGO = "
          "ep.PATRIMONIO WHERE ep.EXPEDICAO_SAIDA = :Codigo order by ep.Codigo",
          ""}},
        // Filtered and plain.
        {QStringLiteral("CadPortariaParams"),
         {"select * from cad_portaria_param where cod_portaria = :Codigo order by codigo",
          "select * from cad_portaria_param order by codigo"}},
        {QStringLiteral("ExpedicaoSaida"),
         {"SELECT es.*, cf.NOME NOME_FUNCIONARIO, cc.RAZAO_SOCIAL, cc.CNPJ, cc.ENDERECO, cc.NUMERO, "
          "cc.COMPLEMENTO, "
          "cc.BAIRRO, cc.CEP, cc.CIDADE, cc.UF, cc.TELEFONE, cc.CELULAR, se.NUMERO_SOLICIT FROM "
          "expedicao_saida es "
          "LEFT JOIN cad_funcionarios cf on cf.CODIGO = es.FUNCIONARIO LEFT JOIN cad_clientes cc ON "
          "cc.CODIGO = "
          "es.COD_CLIENTE LEFT JOIN solicitacao_ensaio se ON se.CODIGO = es.COD_SOLICITACAO WHERE es.CODIGO "
          "= "
          ":Codigo order by es.codigo",
          nullptr}},
        {QStringLiteral("FinanContasPagar"),
         {"SELECT cp.*, cf.RAZAO_SOCIAL FROM finan_contas_pagar cp LEFT JOIN cad_fornecedor cf ON cf.CODIGO "
          "= "
          "cp.FORNECEDOR WHERE UPPER(cp.SITUACAO) like UPPER(:SITUACAO) and cp.DATA_VENCIMENTO BETWEEN "
          ":DataInicial "
          "AND :DataFinal order by cp.Data_Vencimento",
          "SELECT cp.*, cf.RAZAO_SOCIAL FROM finan_contas_pagar cp LEFT JOIN cad_fornecedor cf ON cf.CODIGO "
          "= "
          "cp.FORNECEDOR order by cp.Data_Vencimento"}},
        {QStringLiteral("FinanContasReceber"),
         {"SELECT cr.*, cc.RAZAO_SOCIAL FROM finan_contas_receber cr LEFT JOIN cad_clientes cc ON cc.CODIGO "
          "= "
          "cr.CLIENTE WHERE UPPER(cr.SITUACAO) like UPPER(:SITUACAO) and cr.DATA_VENCIMENTO BETWEEN "
          ":DataInicial AND "
          ":DataFinal order by cr.Data_Vencimento",
          "SELECT cr.*, cc.RAZAO_SOCIAL FROM finan_contas_receber cr LEFT JOIN cad_clientes cc ON cc.CODIGO "
          "= "
          "cr.CLIENTE order by cr.Data_Vencimento"}},
        // REALIZADA_EM is a moment: the whole last day of the range belongs to it, so the range ends
        // before the start of the next day (a BETWEEN on the dates would drop that day's movements).
        {QStringLiteral("FinanTransacoes"),
         {"SELECT cc.RAZAO_SOCIAL Nome_Cliente, cf.RAZAO_SOCIAL Nome_Fornecedor, ft.REALIZADA_EM, "
          "ft.DESCRICAO, "
          "ft.TIPO, c.NOME_CONTA, ft.SALDO_ANTERIOR, ft.VALOR_TRANSACAO, ft.SALDO_ATUAL FROM "
          "finan_transacoes ft "
          "LEFT JOIN cad_clientes cc ON cc.CODIGO = ft.ID_CLIENTE LEFT JOIN cad_fornecedor cf ON cf.CODIGO = "
          "ft.ID_FORNECEDOR LEFT JOIN cad_contas c ON c.CODIGO = ft.ID_CONTA WHERE ft.Id_Conta = :IdConta "
          "and "
          "ft.REALIZADA_EM >= :DataInicial and ft.REALIZADA_EM < DATE_ADD(:DataFinal, INTERVAL 1 DAY) ORDER "
          "BY "
          "ft.CODIGO",
          nullptr}},
        {QStringLiteral("FinanTransferenciaContas"),
         {"SELECT tc.DATA_TRANS, tc.DESCRICAO, tc.VALOR_TRANS, cc.NOME_CONTA Conta_Sai, c.NOME_CONTA "
          "Conta_Entra FROM "
          "finan_trans_contas tc LEFT JOIN cad_contas cc ON cc.CODIGO = tc.ID_CONTA_SAI LEFT JOIN cad_contas "
          "c ON "
          "c.CODIGO = tc.ID_CONTA_ENTRA WHERE tc.DATA_TRANS BETWEEN :DataInicial AND :DataFinal ORDER BY "
          "tc.DATA_TRANS",
          nullptr}},
        {QStringLiteral("Proposta"),
         {"SELECT p.*, c.CONTATO, c.Razao_Social, c.Nome_Do_Cliente,c.CNPJ, c.CPF, c.ENDERECO, c.NUMERO, "
          "c.CIDADE, "
          "c.UF, c.BAIRRO, c.CEP, c.COMPLEMENTO, c.CELULAR, c.EMAIL, c.COD_INTERNO, c.TELEFONE FROM "
          "proposta_comercial p LEFT JOIN cad_clientes c on c.Codigo = p.Cod_Cliente WHERE p.Codigo = "
          ":Codigo order "
          "by p.Codigo",
          "SELECT p.*, c.CONTATO, c.Razao_Social, c.Nome_Do_Cliente,c.CNPJ, c.CPF, c.ENDERECO, c.NUMERO, "
          "c.CIDADE, "
          "c.UF, c.BAIRRO, c.CEP, c.COMPLEMENTO, c.CELULAR, c.EMAIL, c.COD_INTERNO, c.TELEFONE FROM "
          "proposta_comercial p LEFT JOIN cad_clientes c on c.Codigo = p.Cod_Cliente "}},
        {QStringLiteral("PropostaConsideracao"),
         {"SELECT P.* from proposta_consideracao P where P.cod_proposta = :Codigo order by P.Codigo",
          "SELECT P.* from proposta_consideracao P order by P.Codigo"}},
        {QStringLiteral("PropostaParametro"),
         {"SELECT P.*, M.Parametro, M.Metodologia, M.Unidade, M.Custo, C.Local_Coleta, C.ID_frasco, "
          "C.VLR_Unitario, "
          "C.VLR_Total, C.LOCAL_COLETA PONTO, N.Descricao as MATRIZ from proposta_parametro P LEFT JOIN "
          "cad_parametros M on P.Cod_Parametro = M.Codigo LEFT JOIN proposta_ponto_coleta C on C.Codigo = "
          "P.COD_PROPOSTA_PONTO_COLETA LEFT JOIN cad_matriz N on N.Codigo = C.COD_MATRIZ where "
          "P.COD_PROPOSTA_COMERCIAL = :Codigo order by P.COD_PROPOSTA_PONTO_COLETA, PARAMETRO",
          nullptr}},
        {QStringLiteral("PropostaPontoColeta"),
         {"select pc.*, cm.descricao MATRIZ, po.descricao PORTARIA from proposta_ponto_coleta pc left JOIN "
          "cad_matriz cm on cm.codigo = pc.cod_matriz left JOIN cad_portaria po on po.codigo = "
          "pc.cod_portaria "
          "where pc.cod_proposta_comercial = :Codigo order by pc.local_coleta",
          nullptr}},
        {QStringLiteral("Solicitacao"),
         {"select se.Data, se.numero_solicit, se.prop_comercial, se.uso_previsto, se.exigencia, "
          "se.dist_apro_lab, "
          "se.amostragem, se.qtd_amostra, se.prazo_coleta, se.obs, se.realiza_ensaios, se.forma_entrega_rel, "
          "se.forma_aut_cliente, se.resultado_avaliacao, se.responsavel_atendimento, se.agendamento, "
          "se.valor_total, cc.contato, cc.cod_interno, cc.nome_do_cliente, cc.razao_social, cc.cnpj, cc.cpf, "
          "cc.endereco, cc.numero, cc.complemento, cc.bairro, cc.cep, cc.cidade, cc.uf, cc.telefone, "
          "cc.celular, "
          "cc.email from solicitacao_ensaio se left join cad_clientes cc on cc.codigo = se.solicit_cliente "
          "where "
          "se.codigo = :Codigo order by se.codigo",
          nullptr}},
        {QStringLiteral("SolicitacaoAnalise"),
         {"select S.* from solicitacao_analise S where S.COD_SOLICITACAO = :Codigo ORDER BY S.CODIGO",
          "select S.* from solicitacao_analise S ORDER BY S.CODIGO"}},
        {QStringLiteral("SolicitacaoParametro"),
         {"select s.COD_SOLICITACAO_ENSAIO, s.COD_SOLICITACAO_PONTO_COLETA, m.PARAMETRO, m.METODOLOGIA, "
          "m.UNIDADE, "
          "m.CUSTO, c.LOCAL_COLETA, c.ID_FRASCO, p.DESCRICAO as portaria, n.DESCRICAO as matriz from "
          "solicitacao_parametro s left join cad_parametros m on s.cod_parametro = m.codigo left join "
          "solicitacao_ponto_coleta c on c.codigo = s.cod_solicitacao_ponto_coleta left join cad_matriz n on "
          "n.CODIGO = c.COD_MATRIZ left join cad_portaria p on p.CODIGO = c.COD_PORTARIA where "
          "s.COD_SOLICITACAO_ENSAIO = :Codigo order by c.ID_FRASCO, c.LOCAL_COLETA, m.PARAMETRO",
          nullptr}},
        {QStringLiteral("SolicitacaoPontoColeta"),
         {"select S.Codigo, S.LOCAL_COLETA, s.VALOR_AMOSTRA, S.ID_FRASCO, s.COORD_LONG, s.COORD_LAT, "
          "N.DESCRICAO as "
          "MATRIZ, M.DESCRICAO as PORTARIA from solicitacao_ponto_coleta S left join cad_matriz N on "
          "N.Codigo = "
          "S.COD_MATRIZ left join cad_portaria M on M.Codigo = S.COD_PORTARIA where S.COD_SOLICITACAO_ENSAIO "
          "= "
          ":Codigo order by s.id_frasco, s.local_coleta",
          nullptr}},
    };
    // Built once, on first call, and only read afterwards.
    return table;
}

TQueryRelatorios::Definition definition(const QString& AKind)
{
    // A kind missing from the table yields a value-initialized entry with both pointers null, so
    // its filtered statement is empty and its plain one, derived from that empty text, is empty
    // too.
    const Statements s = statements().value(AKind);
    TQueryRelatorios::Definition d;
    // Equals the subclass's kClassName, e.g. "TQueryRelatoriosCadClientes".
    d.ClassName = QStringLiteral("TQueryRelatorios") + AKind;
    // CadEgenheiro reports under "Tervalis.Model.QryRelatorios.CadClientes.Engenheiro"; every
    // other kind uses its own name after the prefix.
    d.UnitName = AKind == u"CadEgenheiro" ? kUnitPrefix + QStringLiteral("CadClientes.Engenheiro")
                                          : kUnitPrefix + AKind;
    d.Filtered = QString::fromUtf8(s.Filtered);
    // E.g. ExpedicaoSaida's plain statement is its filtered one with "WHERE es.CODIGO = :Codigo"
    // cut out and "order by es.codigo" kept.
    d.Plain = s.Plain ? QString::fromUtf8(s.Plain) : TQueryRelatorios::WithoutWhere(d.Filtered);
    return d;
}

} // namespace

// Each object holds its own query, taken from a connection made by TModelConnectionFactory::New().
TQueryRelatorios::TQueryRelatorios(Definition ADefinicao)
    : FDefinicao(std::move(ADefinicao)), FQuery(config::TModelConnectionFactory::New()->Query())
{
}

// Messages carry the kind's own class and unit names rather than the base class's.
void TQueryRelatorios::raise(const QString& AMessage) const
{
    throw core::ExceptionTervalis(AMessage, FDefinicao.ClassName, FDefinicao.UnitName);
}

QString TQueryRelatorios::WithoutWhere(const QString& AFiltered)
{
    // The search ignores case and needs a space on both sides, so it finds the first standalone
    // WHERE keyword.
    const qsizetype where = AFiltered.indexOf(QStringLiteral(" where "), 0, Qt::CaseInsensitive);
    if (where < 0)
        return AFiltered;
    const qsizetype order = AFiltered.indexOf(QStringLiteral(" order by "), where, Qt::CaseInsensitive);
    // Everything from the where up to the ordering is dropped; with no ordering the statement ends
    // before the where, e.g. "select a from t where b = :B" becomes "select a from t".
    return AFiltered.left(where) + (order < 0 ? QString() : AFiltered.mid(order));
}

iQueryRelatorios::Ptr TQueryRelatorios::Params(const QString& AParam, const QString& AValue)
{
    // Creating the list on first call is what marks the object as filtered for every later
    // DataSet, even after the list is emptied.
    if (!FParamsList)
        FParamsList.emplace();
    // Only names given since the last run are checked, and with case; a name given again after a
    // run is an update, not a duplicate.
    for (const auto& p : *FParamsList)
        if (p.first == AParam)
            raise(QStringLiteral("O parâmetro '%1' já foi informado para este relatório.").arg(AParam));
    // Values wait here until the next DataSet; nothing reaches the server yet.
    FParamsList->append({AParam, AValue});
    // Returns the same object so calls chain, as in q->Params("Codigo", "5")->DataSet();
    // shared_from_this needs the object to be held by a std::shared_ptr already.
    return shared_from_this();
}

data::DataSet* TQueryRelatorios::DataSet()
{
    // New values replace the ones of an earlier run (the server matches names without case).
    if (FParamsList) {
        // Pending values are merged into FValores by name without case: after Params("Codigo",
        // "5") and a run, Params("CODIGO", "6") replaces the stored pair with ("CODIGO", "6")
        // instead of adding a second one.
        for (const auto& [name, value] : std::as_const(*FParamsList)) {
            auto it = std::find_if(FValores.begin(), FValores.end(), [&](const auto& p) {
                return p.first.compare(name, Qt::CaseInsensitive) == 0;
            });
            if (it != FValores.end())
                *it = {name, value};
            else
                FValores.append({name, value});
        }
        // Emptied, not reset, so the filtered choice sticks while the next run starts with no
        // pending names.
        FParamsList->clear();
    }

    // Filtered when the kind has a filtered statement and either Params was ever called or no
    // plain form exists: CadAnalise always runs plain, CadClientes always filtered, ExpedicaoSaida
    // plain until its first Params call.
    const bool filtered =
        !FDefinicao.Filtered.isEmpty() && (FParamsList.has_value() || FDefinicao.Plain.isEmpty());
    // The check is only that some value is stored, not that each placeholder of the statement has
    // one.
    if (filtered && FValores.isEmpty())
        raise(QStringLiteral("Informe o código do registro a imprimir (parâmetro Codigo)."));

    // A plain statement has no placeholders: values given to it are not sent, the server would
    // refuse names the statement does not use.
    data::ParamList params;
    if (filtered)
        for (const auto& [name, value] : std::as_const(FValores))
            params.append(data::ParamValue{name, value});

    // Recorded for LastSQL so a caller can see which of the two statements ran.
    FLastSQL = filtered ? FDefinicao.Filtered : FDefinicao.Plain;
    FQuery->OpenSQL(FLastSQL, params);
    return FQuery->DataSet();
}

// Each kind's constructor passes its stringized name to definition, so the name must match a table
// key exactly; New wraps the object in a Ptr because the constructor is private.
#define TERVALIS_QUERY_RELATORIOS_IMPL(Name)                                                                 \
    TQueryRelatorios##Name::TQueryRelatorios##Name()                                                         \
        : TQueryRelatorios(definition(QStringLiteral(#Name))) {}                                             \
    iQueryRelatorios::Ptr TQueryRelatorios##Name::New()                                                      \
    {                                                                                                        \
        return Ptr(new TQueryRelatorios##Name());                                                            \
    }

// Every kind declared in the header needs a line here, or its constructor and New stay undefined
// at link time.
TERVALIS_QUERY_RELATORIOS_IMPL(CadAnalise)
TERVALIS_QUERY_RELATORIOS_IMPL(CadBancos)
TERVALIS_QUERY_RELATORIOS_IMPL(CadClientes)
TERVALIS_QUERY_RELATORIOS_IMPL(CadEgenheiro)
TERVALIS_QUERY_RELATORIOS_IMPL(CadCondicaoPagamento)
TERVALIS_QUERY_RELATORIOS_IMPL(CadConfiguracoes)
TERVALIS_QUERY_RELATORIOS_IMPL(CadConsideracoes)
TERVALIS_QUERY_RELATORIOS_IMPL(CadContas)
TERVALIS_QUERY_RELATORIOS_IMPL(CadEngenheiro)
TERVALIS_QUERY_RELATORIOS_IMPL(CadEmitente)
TERVALIS_QUERY_RELATORIOS_IMPL(CadFormaPagamento)
TERVALIS_QUERY_RELATORIOS_IMPL(CadFornecedor)
TERVALIS_QUERY_RELATORIOS_IMPL(CadFuncionarios)
TERVALIS_QUERY_RELATORIOS_IMPL(CadMatriz)
TERVALIS_QUERY_RELATORIOS_IMPL(CadParametros)
TERVALIS_QUERY_RELATORIOS_IMPL(CadPatrimonio)
TERVALIS_QUERY_RELATORIOS_IMPL(CadPortaria)
TERVALIS_QUERY_RELATORIOS_IMPL(CadPortariaParams)
TERVALIS_QUERY_RELATORIOS_IMPL(ExpedicaoSaida)
TERVALIS_QUERY_RELATORIOS_IMPL(ExpedicaoPatrimonio)
TERVALIS_QUERY_RELATORIOS_IMPL(FinanContasPagar)
TERVALIS_QUERY_RELATORIOS_IMPL(FinanContasReceber)
TERVALIS_QUERY_RELATORIOS_IMPL(FinanTransferenciaContas)
TERVALIS_QUERY_RELATORIOS_IMPL(FinanTransacoes)
TERVALIS_QUERY_RELATORIOS_IMPL(Proposta)
TERVALIS_QUERY_RELATORIOS_IMPL(PropostaConsideracao)
TERVALIS_QUERY_RELATORIOS_IMPL(PropostaParametro)
TERVALIS_QUERY_RELATORIOS_IMPL(PropostaPontoColeta)
TERVALIS_QUERY_RELATORIOS_IMPL(Solicitacao)
TERVALIS_QUERY_RELATORIOS_IMPL(SolicitacaoAnalise)
TERVALIS_QUERY_RELATORIOS_IMPL(SolicitacaoParametro)
TERVALIS_QUERY_RELATORIOS_IMPL(SolicitacaoPontoColeta)

} // namespace tervalis::reports
