/*
 * Defines each search model as a statement in three pieces (select list, where condition, order)
 * plus the failure text used when it fails; the shared base runs them. The models rename their
 * columns to CODIGO and NOME and, where they have them, DESCRICAO, Id and Campo1 to Campo3, so
 * results share one layout. Filters use named placeholders: :Consulta for the typed text and, in
 * some models, :STATUS, :Status or :Codigo. A caller must give those, or the NULL bound in their
 * place matches no row. Models are built only through their New.
 */
#include "model/search/TModelPesquisaModelos.h"

#include "model/entities/TNomeCliente.h"

namespace tervalis::model {

// NOME shows the internal code, but the search matches only the ANALISE_CRITICA text, without
// regard to case. LIKE uses the value as given, so any % wildcard must be part of it.
const TModelPesquisa::TSql TModelPesquisaAnalise::kSql = {
    QStringLiteral("select CODIGO, COD_INTERNO as NOME, ANALISE_CRITICA as DESCRICAO from CAD_ANALISE"),
    QStringLiteral("upper(ANALISE_CRITICA) like upper(:Consulta)"), QStringLiteral("order by COD_INTERNO")};
const QString TModelPesquisaAnalise::kFailure =
    QStringLiteral("Erro ao pesquisar análise. Retorno do servidor: ");

// Each constructor only hands its class's statics to the base. kFailure is placed before the
// server's message when a search fails.
TModelPesquisaAnalise::TModelPesquisaAnalise() : TModelPesquisa(kSql, kFailure, kClassName, kUnitName) {}

// Built with new because the constructor is private. The shared_ptr owner is required: the base's
// shared_from_this, used by every chained call, throws std::bad_weak_ptr on an object no
// shared_ptr owns.
iModelPesquisaPtr TModelPesquisaAnalise::New()
{
    return std::shared_ptr<TModelPesquisaAnalise>(new TModelPesquisaAnalise());
}

// Finds a bank by its COMPE code or by its name. With only Consulta given, COMPE is bound NULL and
// 'codCOMPE = NULL' is never true, so the name test alone decides.
const TModelPesquisa::TSql TModelPesquisaBancos::kSql = {
    QStringLiteral("select codigo as CODIGO, banco as NOME from cad_bancos"),
    QStringLiteral("codCOMPE = :COMPE or upper(banco) like upper(:Consulta)"),
    QStringLiteral("order by banco")};
const QString TModelPesquisaBancos::kFailure =
    QStringLiteral("Erro ao pesquisar bancos. Retorno do servidor: ");

TModelPesquisaBancos::TModelPesquisaBancos() : TModelPesquisa(kSql, kFailure, kClassName, kUnitName) {}

iModelPesquisaPtr TModelPesquisaBancos::New()
{
    return std::shared_ptr<TModelPesquisaBancos>(new TModelPesquisaBancos());
}

// The same client-name expression is used in the select and in the filter, so the search matches
// the name the list shows, or the CNPJ. The limit sits in Order, so the unfiltered listing is also
// capped at 50 rows.
const TModelPesquisa::TSql TModelPesquisaClientes::kSql = {
    QStringLiteral("select CODIGO, ") + NomeClienteSql() +
        QStringLiteral(
            " as NOME, NOME_FANTASIA as DESCRICAO, CNPJ as Campo1, CONTATO as Campo2 from CAD_CLIENTES"),
    QStringLiteral("upper(") + NomeClienteSql() +
        QStringLiteral(") like upper(:Consulta) or upper(CNPJ) like upper(:Consulta)"),
    QStringLiteral("order by RAZAO_SOCIAL limit 50")};
const QString TModelPesquisaClientes::kFailure =
    QStringLiteral("Erro ao pesquisar clientes. Retorno do servidor: ");

TModelPesquisaClientes::TModelPesquisaClientes() : TModelPesquisa(kSql, kFailure, kClassName, kUnitName) {}

iModelPesquisaPtr TModelPesquisaClientes::New()
{
    return std::shared_ptr<TModelPesquisaClientes>(new TModelPesquisaClientes());
}

// Lists a client's engineers: ID_CLIENTE must equal :Codigo, so without a Codigo value no row
// comes back. CODIGO in the order refers to the ID_ENGENHEIRO alias.
const TModelPesquisa::TSql TModelPesquisaClientesEngenheiro::kSql = {
    QStringLiteral("select ID_ENGENHEIRO as CODIGO, NOME_ENGENHEIRO as NOME from cad_clientes_engenheiro"),
    QStringLiteral("upper(NOME_ENGENHEIRO) like upper(:Consulta) and ID_CLIENTE = :Codigo"),
    QStringLiteral("order by CODIGO")};
const QString TModelPesquisaClientesEngenheiro::kFailure =
    QStringLiteral("Erro ao pesquisar os engenheiros desse cliente. Retorno do servidor: ");

TModelPesquisaClientesEngenheiro::TModelPesquisaClientesEngenheiro()
    : TModelPesquisa(kSql, kFailure, kClassName, kUnitName)
{
}

iModelPesquisaPtr TModelPesquisaClientesEngenheiro::New()
{
    return std::shared_ptr<TModelPesquisaClientesEngenheiro>(new TModelPesquisaClientesEngenheiro());
}

// The left join keeps conditions that have no payment form, with DESCRICAO NULL. Id carries the
// form's code and Campo2 the maximum number of instalments.
const TModelPesquisa::TSql TModelPesquisaCondicaoPagamento::kSql = {
    QStringLiteral("select cp.codigo as CODIGO, cp.condicao_pagamento as NOME, cp.forma_pagamento as Id, "
                   "cp.MAX_PARCELA as Campo2, fp.forma_pagamento as DESCRICAO from cad_condicao_pagamento cp "
                   "left join cad_forma_pagamento fp on fp.codigo = cp.forma_pagamento"),
    QStringLiteral("upper(cp.condicao_pagamento) like upper(:Consulta) and cp.STATUS = :STATUS"),
    QStringLiteral("order by cp.codigo")};
const QString TModelPesquisaCondicaoPagamento::kFailure =
    QStringLiteral("Erro ao pesquisar condição de pagamento. Retorno do servidor: ");

TModelPesquisaCondicaoPagamento::TModelPesquisaCondicaoPagamento()
    : TModelPesquisa(kSql, kFailure, kClassName, kUnitName)
{
}

iModelPesquisaPtr TModelPesquisaCondicaoPagamento::New()
{
    return std::shared_ptr<TModelPesquisaCondicaoPagamento>(new TModelPesquisaCondicaoPagamento());
}

// ':Consulta' and ':consulta' are one placeholder to Placeholders and run, so one Consulta value
// fills both. Only the text test uses upper().
const TModelPesquisa::TSql TModelPesquisaConsideracao::kSql = {
    QStringLiteral("select CODIGO, COD_INTERNO as NOME, CONSIDERACAO as DESCRICAO from CAD_CONSIDERACOES"),
    QStringLiteral("upper(CONSIDERACAO) like upper(:Consulta) or COD_INTERNO like :consulta"),
    QStringLiteral("order by COD_INTERNO")};
const QString TModelPesquisaConsideracao::kFailure =
    QStringLiteral("Erro ao pesquisar considerações. Retorno do servidor: ");

TModelPesquisaConsideracao::TModelPesquisaConsideracao()
    : TModelPesquisa(kSql, kFailure, kClassName, kUnitName)
{
}

iModelPesquisaPtr TModelPesquisaConsideracao::New()
{
    return std::shared_ptr<TModelPesquisaConsideracao>(new TModelPesquisaConsideracao());
}

// coalesce turns a missing balance into 'R$ 0,00' in Campo1, while Campo2 stays NULL. The empty
// Order leaves both statements without an order clause.
const TModelPesquisa::TSql TModelPesquisaContas::kSql = {
    // Campo1 is the balance as the list shows money ("R$ 12.500,50"; the server's pt_BR format has no
    // thousands point, de_DE has the same marks with it); Campo2 the number itself.
    QStringLiteral("select CODIGO, NOME_CONTA as NOME, TIPO_CONTA as DESCRICAO, concat('R$ ', "
                   "format(coalesce(SALDO_ATUAL, 0), 2, 'de_DE')) as Campo1, SALDO_ATUAL as Campo2 from "
                   "cad_contas"),
    QStringLiteral("NOME_CONTA like :Consulta and STATUS = :Status"), QStringLiteral("")};
const QString TModelPesquisaContas::kFailure =
    QStringLiteral("Erro ao pesquisar contas. Retorno do servidor: ");

TModelPesquisaContas::TModelPesquisaContas() : TModelPesquisa(kSql, kFailure, kClassName, kUnitName) {}

iModelPesquisaPtr TModelPesquisaContas::New()
{
    return std::shared_ptr<TModelPesquisaContas>(new TModelPesquisaContas());
}

// DESCRICAO carries the engineer's phone. No status test, so every engineer is listed.
const TModelPesquisa::TSql TModelPesquisaEngenheiro::kSql = {
    QStringLiteral("select CODIGO, NOME, TELEFONE as DESCRICAO from cad_engenheiro"),
    QStringLiteral("upper(NOME) like upper(:Consulta)"), QStringLiteral("order by CODIGO")};
const QString TModelPesquisaEngenheiro::kFailure =
    QStringLiteral("Erro ao pesquisar engenheiros. Retorno do servidor: ");

TModelPesquisaEngenheiro::TModelPesquisaEngenheiro() : TModelPesquisa(kSql, kFailure, kClassName, kUnitName)
{
}

iModelPesquisaPtr TModelPesquisaEngenheiro::New()
{
    return std::shared_ptr<TModelPesquisaEngenheiro>(new TModelPesquisaEngenheiro());
}

// STATUS must be given, or the NULL comparison leaves the result empty.
const TModelPesquisa::TSql TModelPesquisaFormaPagamento::kSql = {
    QStringLiteral("select codigo as CODIGO, forma_pagamento as NOME from cad_forma_pagamento"),
    QStringLiteral("upper(forma_pagamento) like upper(:Consulta) and STATUS = :STATUS"),
    QStringLiteral("order by codigo")};
const QString TModelPesquisaFormaPagamento::kFailure =
    QStringLiteral("Erro ao pesquisar forma de pagamento. Retorno do servidor: ");

TModelPesquisaFormaPagamento::TModelPesquisaFormaPagamento()
    : TModelPesquisa(kSql, kFailure, kClassName, kUnitName)
{
}

iModelPesquisaPtr TModelPesquisaFormaPagamento::New()
{
    return std::shared_ptr<TModelPesquisaFormaPagamento>(new TModelPesquisaFormaPagamento());
}

// The status test is repeated in both branches, so this is (name or CNPJ matches) and status =
// :STATUS. One STATUS value fills both occurrences.
const TModelPesquisa::TSql TModelPesquisaFornecedores::kSql = {
    QStringLiteral("select CODIGO, RAZAO_SOCIAL as NOME, CNPJ as DESCRICAO, nome_fantasia as Campo1 from "
                   "CAD_FORNECEDOR"),
    QStringLiteral("(upper(RAZAO_SOCIAL) like upper(:Consulta) and status = :STATUS) or (upper(CNPJ) like "
                   "upper(:Consulta) and status = :STATUS)"),
    QStringLiteral("order by RAZAO_SOCIAL")};
const QString TModelPesquisaFornecedores::kFailure =
    QStringLiteral("Erro ao pesquisar fornecedores. Retorno do servidor: ");

TModelPesquisaFornecedores::TModelPesquisaFornecedores()
    : TModelPesquisa(kSql, kFailure, kClassName, kUnitName)
{
}

iModelPesquisaPtr TModelPesquisaFornecedores::New()
{
    return std::shared_ptr<TModelPesquisaFornecedores>(new TModelPesquisaFornecedores());
}

// Employees are matched by name and must have the given STATUS.
const TModelPesquisa::TSql TModelPesquisaFuncionario::kSql = {
    QStringLiteral("select CODIGO, NOME from Cad_FUNCIONARIOS"),
    QStringLiteral("upper(NOME) like upper(:Consulta) and STATUS = :STATUS"),
    QStringLiteral("order by codigo")};
const QString TModelPesquisaFuncionario::kFailure =
    QStringLiteral("Erro ao pesquisar funcionários. Retorno do servidor: ");

TModelPesquisaFuncionario::TModelPesquisaFuncionario() : TModelPesquisa(kSql, kFailure, kClassName, kUnitName)
{
}

iModelPesquisaPtr TModelPesquisaFuncionario::New()
{
    return std::shared_ptr<TModelPesquisaFuncionario>(new TModelPesquisaFuncionario());
}

// Same client table as the client search, with the contact as a third searchable field. It has no
// limit and orders by code.
const TModelPesquisa::TSql TModelPesquisaGenerica::kSql = {
    QStringLiteral("select CODIGO, ") + NomeClienteSql() +
        QStringLiteral(" as NOME, CNPJ as DESCRICAO, Contato as descricao2 from CAD_CLIENTES"),
    QStringLiteral("upper(") + NomeClienteSql() +
        QStringLiteral(") like upper(:Consulta) or upper(CNPJ) like upper(:Consulta) or "
                       "upper(Contato) like upper(:Consulta)"),
    QStringLiteral("order by CODIGO")};
const QString TModelPesquisaGenerica::kFailure =
    QStringLiteral("Ocorreu um erro ao exibir os itens de pesquisa! Retorno do servidor: ");

TModelPesquisaGenerica::TModelPesquisaGenerica() : TModelPesquisa(kSql, kFailure, kClassName, kUnitName) {}

iModelPesquisaPtr TModelPesquisaGenerica::New()
{
    return std::shared_ptr<TModelPesquisaGenerica>(new TModelPesquisaGenerica());
}

// The limit caps both the filtered search and the unfiltered listing at 50 rows.
const TModelPesquisa::TSql TModelPesquisaMatriz::kSql = {
    QStringLiteral("select CODIGO, descricao as NOME from CAD_MATRIZ"),
    QStringLiteral("upper(descricao) like upper(:Consulta)"), QStringLiteral("order by CODIGO limit 50")};
const QString TModelPesquisaMatriz::kFailure =
    QStringLiteral("Erro ao pesquisar matriz. Retorno do servidor: ");

TModelPesquisaMatriz::TModelPesquisaMatriz() : TModelPesquisa(kSql, kFailure, kClassName, kUnitName) {}

iModelPesquisaPtr TModelPesquisaMatriz::New()
{
    return std::shared_ptr<TModelPesquisaMatriz>(new TModelPesquisaMatriz());
}

// DESCRICAO carries the parameter's unit.
const TModelPesquisa::TSql TModelPesquisaParametro::kSql = {
    QStringLiteral("select CODIGO, PARAMETRO as NOME, UNIDADE as DESCRICAO from cad_PARAMETROS"),
    QStringLiteral("upper(PARAMETRO) like upper(:Consulta)"), QStringLiteral("order by PARAMETRO")};
const QString TModelPesquisaParametro::kFailure =
    QStringLiteral("Erro ao pesquisar parâmetros. Retorno do servidor: ");

TModelPesquisaParametro::TModelPesquisaParametro() : TModelPesquisa(kSql, kFailure, kClassName, kUnitName) {}

iModelPesquisaPtr TModelPesquisaParametro::New()
{
    return std::shared_ptr<TModelPesquisaParametro>(new TModelPesquisaParametro());
}

// EMUSO is compared with the value given as STATUS in each of the three branches. SERIE is
// selected under its own name, outside the shared aliases.
const TModelPesquisa::TSql TModelPesquisaPatrimonio::kSql = {
    QStringLiteral("select CODIGO, SERIE, OBJETO as NOME, CATEGORIA as DESCRICAO, COD_INTERNO as Campo1 from "
                   "CAD_PATRIMONIO"),
    QStringLiteral(
        "(upper(SERIE) like upper(:Consulta) and EMUSO = :STATUS) or (upper(OBJETO) like upper(:Consulta) "
        "and EMUSO = :STATUS) or (upper(COD_INTERNO) like upper(:Consulta) and EMUSO = :STATUS)"),
    QStringLiteral("order by OBJETO limit 50")};
const QString TModelPesquisaPatrimonio::kFailure =
    QStringLiteral("Erro ao pesquisar patrimônio. Retorno do servidor: ");

TModelPesquisaPatrimonio::TModelPesquisaPatrimonio() : TModelPesquisa(kSql, kFailure, kClassName, kUnitName)
{
}

iModelPesquisaPtr TModelPesquisaPatrimonio::New()
{
    return std::shared_ptr<TModelPesquisaPatrimonio>(new TModelPesquisaPatrimonio());
}

// The placeholder is written ':consulta', but run matches given names without regard to case, so a
// value given as 'Consulta' still binds.
const TModelPesquisa::TSql TModelPesquisaPortaria::kSql = {
    QStringLiteral("select CODIGO, DESCRICAO as NOME from CAD_PORTARIA"),
    QStringLiteral("upper(DESCRICAO) like upper(:consulta)"), QStringLiteral("order by DESCRICAO limit 50")};
const QString TModelPesquisaPortaria::kFailure =
    QStringLiteral("Erro ao pesquisar portaria. Retorno do servidor: ");

TModelPesquisaPortaria::TModelPesquisaPortaria() : TModelPesquisa(kSql, kFailure, kClassName, kUnitName) {}

iModelPesquisaPtr TModelPesquisaPortaria::New()
{
    return std::shared_ptr<TModelPesquisaPortaria>(new TModelPesquisaPortaria());
}

// Matches the proposal number or the client's name. Id is the client's code, and the highest
// proposal code comes first. Rows without a client keep a NULL DESCRICAO through the left join.
const TModelPesquisa::TSql TModelPesquisaProposta::kSql = {
    QStringLiteral("select p.CODIGO as CODIGO, p.N_PROPOSTA as NOME, c.CODIGO as Id, p.DIST_LABORATORIO as "
                   "Campo1, p.QTD_PONTO as Campo2, c.COD_INTERNO as Campo3, ") +
        NomeClienteSql(QStringLiteral("c")) +
        QStringLiteral(" as DESCRICAO from PROPOSTA_COMERCIAL p left join CAD_CLIENTES c on c.CODIGO = "
                       "p.COD_CLIENTE"),
    QStringLiteral("upper(p.N_PROPOSTA) like upper(:consulta) or upper(") +
        NomeClienteSql(QStringLiteral("c")) + QStringLiteral(") like upper(:Consulta)"),
    QStringLiteral("order by p.CODIGO desc")};
const QString TModelPesquisaProposta::kFailure =
    QStringLiteral("Erro ao pesquisar proposta. Retorno do servidor: ");

TModelPesquisaProposta::TModelPesquisaProposta() : TModelPesquisa(kSql, kFailure, kClassName, kUnitName) {}

iModelPesquisaPtr TModelPesquisaProposta::New()
{
    return std::shared_ptr<TModelPesquisaProposta>(new TModelPesquisaProposta());
}

// Only requests with STATUS 'A' and em_coleta 'False' can match, in both branches. Placeholders
// skips quoted literals like these, so they bind nothing.
const TModelPesquisa::TSql TModelPesquisaSolicitacao::kSql = {
    QStringLiteral("select s.CODIGO as CODIGO, ") + NomeClienteSql(QStringLiteral("c")) +
        QStringLiteral(" as NOME, c.COD_INTERNO as Campo3, s.NUMERO_SOLICIT as DESCRICAO from "
                       "SOLICITACAO_ENSAIO s left join CAD_CLIENTES c on c.CODIGO = s.SOLICIT_CLIENTE"),
    QStringLiteral("(upper(") + NomeClienteSql(QStringLiteral("c")) +
        QStringLiteral(") like upper(:Consulta) and s.STATUS = 'A' and s.em_coleta = 'False') or "
                       "(s.NUMERO_SOLICIT like :Consulta and s.STATUS = 'A' and s.em_coleta = 'False')"),
    QStringLiteral("order by s.NUMERO_SOLICIT limit 50")};
const QString TModelPesquisaSolicitacao::kFailure =
    QStringLiteral("Erro ao pesquisar solicitação. Retorno do servidor: ");

TModelPesquisaSolicitacao::TModelPesquisaSolicitacao() : TModelPesquisa(kSql, kFailure, kClassName, kUnitName)
{
}

iModelPesquisaPtr TModelPesquisaSolicitacao::New()
{
    return std::shared_ptr<TModelPesquisaSolicitacao>(new TModelPesquisaSolicitacao());
}

} // namespace tervalis::model
