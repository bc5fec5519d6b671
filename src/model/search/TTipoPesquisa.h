#pragma once

namespace tervalis::model {

// The registry a search dialog lists, in this order (ordinals 0 to 17 are stored by callers).
enum class TTipoPesquisa {
    PAnalise,
    PBancos,
    PClientes,
    PClientesEngenheiro,
    PCondicaoPagamento,
    PConsideracao,
    PContas,
    PEngenheiro,
    PFormaPagamento,
    PFornecedores,
    PFuncionarios,
    PGenerica,
    PMatriz,
    PParametro,
    PPatrimonio,
    PPortaria,
    PProposta,
    PSolicitacao,
};

// sAtivo: the list is filtered by status; sInativo: no status filter.
enum class TParamStatus { sAtivo, sInativo };

} // namespace tervalis::model
