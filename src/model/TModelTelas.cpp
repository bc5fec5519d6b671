/*
 * Holds the table of every screen in the application and the menu tree the screens hang in, and
 * answers lookups on them. criarTelas builds the rows once. Telas() keeps them in a function-local
 * static, so the elements keep stable addresses, and Tela() and PesquisaTela() rely on this when
 * they return pointers into it. Menus() returns a static list of submenus, and its Nome values are
 * the same constants the rows use in their Menu column. FormKeys::All and TTela::Acessos derive
 * key lists and permission names from the rows.
 */
#include "model/TModelTelas.h"

#include "model/entities/TModelCondicaoPagamento.h"
#include "model/entities/TModelContas.h"
#include "model/entities/TModelEntidadeAnalise.h"
#include "model/entities/TModelEntidadeBancos.h"
#include "model/entities/TModelEntidadeClientes.h"
#include "model/entities/TModelEntidadeConfiguracao.h"
#include "model/entities/TModelEntidadeConsideracoes.h"
#include "model/entities/TModelEntidadeContasPagar.h"
#include "model/entities/TModelEntidadeContasReceber.h"
#include "model/entities/TModelEntidadeDefinida.h"
#include "model/entities/TModelEntidadeEmitente.h"
#include "model/entities/TModelEntidadeEngenheiro.h"
#include "model/entities/TModelEntidadeExpedicao.h"
#include "model/entities/TModelEntidadeFaturamento.h"
#include "model/entities/TModelEntidadeFornecedores.h"
#include "model/entities/TModelEntidadeFuncionario.h"
#include "model/entities/TModelEntidadeParametros.h"
#include "model/entities/TModelEntidadePatrimonio.h"
#include "model/entities/TModelEntidadePortaria.h"
#include "model/entities/TModelEntidadeProposta.h"
#include "model/entities/TModelEntidadeSolicitacao.h"
#include "model/entities/TModelEntidadeUsuario.h"
#include "model/entities/TModelFinanceiroTransacoes.h"
#include "model/entities/TModelFinanceiroTransferenciaContas.h"
#include "model/entities/TModelFormaPagamento.h"
#include "model/search/TModelPesquisaModelos.h"

namespace tervalis::model {

namespace {

using P = TTipoPesquisa;
namespace K = FormKeys;

// Submenu component names are shared by Menus() and the rows, so a row's Menu always equals the
// Nome of an existing TMenuTela.
const QString kCadastro = QStringLiteral("mnCadastro");
const QString kCadastroFinanceiro = QStringLiteral("mnCadastroFinanceiro");
const QString kPessoas = QStringLiteral("mnPessoas");
const QString kMovimentacoes = QStringLiteral("mnMovimentacoes");
const QString kFinanceiro = QStringLiteral("mnFinanceiro");
const QString kConfiguracoes = QStringLiteral("mnConfiguracoes");
const QString kSeguranca = QStringLiteral("mnSeguranca");

// Notes on the rows: Clientes lists three search kinds, so PesquisaTela(P::PGenerica) resolves to
// the Clientes row. Rows with no searches, such as ExpedicaoSaida or ContasPagar, contribute no
// kinds. ConfiguracaoServidor has an empty Entidade, so callers must test the std::function before
// invoking it. The ints in the shared actions are their OrdemPainel: Proposta 1, Solicitação 2,
// Expedição 3, Faturamento 4, Contas Receber 5, Contas Pagar 6.
QList<TTela> criarTelas()
{
    // Builds QStrings from UTF-16 literals so accented captions such as "Análise Crítica" keep
    // their characters whatever the narrow source encoding is.
    const auto s = [](const char16_t* aTexto) { return QString::fromUtf16(aTexto); };
    // Columns: key, tab text, submenu, menu entry, its caption, shared action, entity, the
    // searches that list this registry, the registry report.
    // clang-format off
    return {
        {K::AnaliseCritica, s(u"Análise Crítica"), kCadastro, s(u"mnAnaliseCritica"), s(u"&Análise Crítica"), {},
         &TModelEntidadeAnalise::New, {{P::PAnalise, &TModelPesquisaAnalise::New}}, s(u"CadAnalise")},
        {K::Consideracao, s(u"Considerações"), kCadastro, s(u"mnConsideracoes"), s(u"Co&nsiderações"), {},
         &TModelEntidadeConsideracoes::New, {{P::PConsideracao, &TModelPesquisaConsideracao::New}},
         s(u"CadConsideracao")},
        {K::Bancos, s(u"Cadastro de Bancos"), kCadastroFinanceiro, s(u"mnBancos"), s(u"&Bancos"), {},
         &TModelEntidadeBancos::New, {{P::PBancos, &TModelPesquisaBancos::New}}, s(u"CadBancos")},
        {K::CondicaoPagamento, s(u"Condição Pagamento"), kCadastroFinanceiro, s(u"mnCondicaoPagamento"),
         s(u"C&ondição Pagamento"), {}, &TModelCondicaoPagamento::New,
         {{P::PCondicaoPagamento, &TModelPesquisaCondicaoPagamento::New}}, s(u"CadCondicaoPagamento")},
        {K::FormaPagamento, s(u"Forma Pagamento"), kCadastroFinanceiro, s(u"mnFormaPagamento"),
         s(u"&Forma Pagamento"), {}, &TModelFormaPagamento::New,
         {{P::PFormaPagamento, &TModelPesquisaFormaPagamento::New}}, s(u"CadFormaPagamento")},
        {K::Contas, s(u"Contas"), kCadastroFinanceiro, s(u"mnContas"), s(u"Con&tas"), {}, &TModelContas::New,
         {{P::PContas, &TModelPesquisaContas::New}}, s(u"CadContas")},
        {K::Matriz, s(u"Matriz"), kCadastro, s(u"mnMatriz"), s(u"&Matriz"), {},
         [] {
             // Matriz has no entity class of its own. A generic TModelEntidadeDefinida gets its
             // class and unit names, its table, a search SQL that matches :Descricao
             // case-insensitively, a full-list SQL ordered by codigo, and TPostForm::Stamped. The
             // lambda runs on each Entidade() call, so each call gets a new entity.
             return TModelEntidadeDefinida::New(
                 {"TModelEntidadeMatriz", "Tervalis.Model.Entidade.Matriz", QStringLiteral("cad_matriz"),
                  QStringLiteral("select * from cad_matriz cm where UPPER(cm.descricao) like "
                                 "upper(:Descricao) order by codigo"),
                  QStringLiteral("select * from cad_matriz  order by codigo"), TPostForm::Stamped});
         },
         {{P::PMatriz, &TModelPesquisaMatriz::New}}, s(u"CadMatriz")},
        {K::Parametro, s(u"Parâmetros"), kCadastro, s(u"mnParametros"), s(u"&Parâmetros"), {},
         &TModelEntidadeParametros::New, {{P::PParametro, &TModelPesquisaParametro::New}},
         s(u"CadParametros")},
        {K::Clientes, s(u"Clientes"), kPessoas, s(u"mnClientes"), s(u"C&lientes"), {}, &TModelEntidadeClientes::New,
         {{P::PClientes, &TModelPesquisaClientes::New},
          {P::PClientesEngenheiro, &TModelPesquisaClientesEngenheiro::New},
          {P::PGenerica, &TModelPesquisaGenerica::New}},
         s(u"CadClientes")},
        {K::Engenheiro, s(u"Engenheiro"), kPessoas, s(u"mnEngenheiro"), s(u"E&ngenheiro"), {},
         &TModelEntidadeEngenheiro::New, {{P::PEngenheiro, &TModelPesquisaEngenheiro::New}},
         s(u"CadEngenheiro")},
        {K::Fornecedores, s(u"Fornecedores"), kPessoas, s(u"mnFornecedores"), s(u"F&ornecedores"), {},
         &TModelEntidadeFornecedores::New, {{P::PFornecedores, &TModelPesquisaFornecedores::New}},
         s(u"CadFornecedor")},
        {K::Funcionario, s(u"Funcionários"), kPessoas, s(u"mnFuncionarios"), s(u"F&uncionários"), {},
         &TModelEntidadeFuncionario::New, {{P::PFuncionarios, &TModelPesquisaFuncionario::New}},
         s(u"CadFuncionarios")},
        {K::Patrimonio, s(u"Patrimônio"), kCadastro, s(u"mnPatrimonio"), s(u"P&atrimônio"), {},
         &TModelEntidadePatrimonio::New, {{P::PPatrimonio, &TModelPesquisaPatrimonio::New}},
         s(u"CadPatrimonio")},
        {K::PortariaResolucao, s(u"Resolução"), kCadastro, s(u"mnResolucoes"), s(u"&Resoluções"), {},
         &TModelEntidadePortaria::New, {{P::PPortaria, &TModelPesquisaPortaria::New}}, s(u"CadPortaria")},

        {K::ExpedicaoSaida, s(u"Expedição Saída"), kMovimentacoes, s(u"mnExpedicao"), s(u"&Expedição"),
         {s(u"acExpedicaoSaida"), s(u"Expedição"), s(u"expedicao"), s(u"Movimentações"), 3},
         &TModelEntidadeExpedicao::New, {}, s(u"Expedicao")},
        {K::Proposta, s(u"Proposta Comercial"), kMovimentacoes, s(u"mnProposta"), s(u"&Proposta"),
         {s(u"acPropostaComercial"), s(u"Proposta Comercial"), s(u"proposta"), s(u"Movimentações"), 1},
         &TModelEntidadeProposta::New, {{P::PProposta, &TModelPesquisaProposta::New}}, {}},
        {K::Solicitacao, s(u"Solicitação"), kMovimentacoes, s(u"mnSolicitacoes"), s(u"&Solicitações"),
         {s(u"acSolicitacao"), s(u"Solicitação"), s(u"solicitacao"), s(u"Movimentações"), 2},
         &TModelEntidadeSolicitacao::New, {{P::PSolicitacao, &TModelPesquisaSolicitacao::New}}, {}},

        {K::ContasPagar, s(u"Contas a Pagar"), kFinanceiro, s(u"mnContasPagar"), s(u"&Contas a Pagar"),
         {s(u"acContasPagar"), s(u"Contas Pagar"), s(u"pagar"), s(u"Financeiro"), 6},
         &TModelEntidadeContasPagar::New, {}, s(u"FinanContasPagar")},
        {K::ContasReceber, s(u"Contas Receber"), kFinanceiro, s(u"mnContasReceber"), s(u"C&ontas a Receber"),
         {s(u"acContasReceber"), s(u"Contas Receber"), s(u"receber"), s(u"Financeiro"), 5},
         &TModelEntidadeContasReceber::New, {}, s(u"FinanContasReceber")},
        {K::Faturamento, s(u"Faturamento"), kFinanceiro, s(u"mnFaturamento"), s(u"&Faturamento"),
         {s(u"acFaturamento"), s(u"Faturamento"), s(u"faturamento"), s(u"Financeiro"), 4},
         &TModelEntidadeFaturamento::New, {}, {}},
        {K::Transacoes, s(u"Transações"), kFinanceiro, s(u"mnTransacoes"), s(u"&Transações"), {},
         &TModelFinanceiroTransacoes::New, {}, s(u"FinanTransacoes")},
        {K::TransferenciaContas, s(u"Transferencia entre Contas"), kFinanceiro, s(u"mnTransferenciaConta"),
         s(u"Transferência de Conta"), {}, &TModelFinanceiroTransferenciaContas::New, {},
         s(u"FinanTransferenciaContas")},

        {K::Emitente, s(u"Emitente"), kConfiguracoes, s(u"mnEmitente"), s(u"&Emitente"), {},
         &TModelEntidadeEmitente::New, {}, {}},
        {K::ConfiguracaoServidor, s(u"Configuração do Servidor"), kConfiguracoes, s(u"mnServidor"),
         s(u"&Servidor"), {}, {}, {}, {}},
        {K::Usuario, s(u"Usuários"), kSeguranca, s(u"mnUsuarios"), s(u"&Usuários"), {},
         &TModelEntidadeUsuario::New, {}, {}},
        {K::ConfiguracaoGerais, s(u"Gerais"), kConfiguracoes, s(u"mnGerais"), s(u"&Gerais"), {},
         &TModelEntidadeConfiguracao::New, {}, {}},
    };
    // clang-format on
}

} // namespace

// Follows the row order of Telas(), so the list starts "AnaliseCritica", "Consideracao",
// "Bancos"…. A duplicated key would appear twice.
QStringList FormKeys::All()
{
    QStringList chaves;
    for (const TTela& tela : Telas())
        chaves.append(tela.Chave);
    return chaves;
}

// The menu entry name always comes first. The action name is added only when the row has a shared
// action. For example, Proposta gives {"mnProposta", "acPropostaComercial"} and Bancos gives
// {"mnBancos"}.
QStringList TTela::Acessos() const
{
    QStringList nomes{ItemMenu};
    if (!Acao.Nome.isEmpty())
        nomes.append(Acao.Nome);
    return nomes;
}

const QList<TMenuTela>& Menus()
{
    // Parents are listed before their children (Cadastro before CadastroFinanceiro and Pessoas,
    // Configuracoes before Seguranca), so a builder walking this list in order always finds a
    // child's parent already made.
    static const QList<TMenuTela> menus{
        {kCadastro, QStringLiteral("&Cadastro"), {}},
        {kCadastroFinanceiro, QStringLiteral("Financeiro"), kCadastro},
        {kPessoas, QStringLiteral("P&essoas"), kCadastro},
        {kMovimentacoes, QStringLiteral("&Movimentações"), {}},
        {kFinanceiro, QStringLiteral("&Financeiro"), {}},
        {kConfiguracoes, QStringLiteral("&Configurações"), {}},
        {kSeguranca, QStringLiteral("S&egurança"), kConfiguracoes},
    };
    return menus;
}

const QList<TTela>& Telas()
{
    // Built on the first call only; C++ guarantees one initialisation even with concurrent first
    // callers. The list and its elements then live until the program ends.
    static const QList<TTela> telas = criarTelas();
    return telas;
}

// Linear scan over rows and then over each row's searches; the first match wins. For example,
// PClientesEngenheiro returns the second search of the Clientes row. The pointer stays valid for
// the process lifetime.
const TPesquisaTela* PesquisaTela(TTipoPesquisa aTipo)
{
    for (const TTela& tela : Telas())
        for (const TPesquisaTela& pesquisa : tela.Pesquisas)
            if (pesquisa.Tipo == aTipo)
                return &pesquisa;
    return nullptr;
}

// Exact, case- and accent-sensitive comparison: "Parametro" finds nothing, because the key is
// "Parâmetro".
const TTela* Tela(const QString& aChave)
{
    for (const TTela& tela : Telas())
        if (tela.Chave == aChave)
            return &tela;
    return nullptr;
}

} // namespace tervalis::model
