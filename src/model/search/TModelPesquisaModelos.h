#pragma once

#include "model/search/TModelPesquisa.h"

namespace tervalis::model {

// The search model of each registry; the statements live in the source file.

class TModelPesquisaAnalise final : public TModelPesquisa
{
public:
    static constexpr auto kClassName = "TModelPesquisaAnalise";
    static constexpr auto kUnitName = "Tervalis.Model.Pesquisa.Analise";
    static iModelPesquisaPtr New();

    // The filtered statement and the failure text.
    static const TSql kSql;
    static const QString kFailure;

private:
    TModelPesquisaAnalise();
};

class TModelPesquisaBancos final : public TModelPesquisa
{
public:
    static constexpr auto kClassName = "TModelPesquisaBancos";
    static constexpr auto kUnitName = "Tervalis.Model.Pesquisa.Bancos";
    static iModelPesquisaPtr New();

    // The filtered statement and the failure text.
    static const TSql kSql;
    static const QString kFailure;

private:
    TModelPesquisaBancos();
};

class TModelPesquisaClientes final : public TModelPesquisa
{
public:
    static constexpr auto kClassName = "TModelPesquisaClientes";
    static constexpr auto kUnitName = "Tervalis.Model.Pesquisa.Clientes";
    static iModelPesquisaPtr New();

    // The filtered statement and the failure text.
    static const TSql kSql;
    static const QString kFailure;

private:
    TModelPesquisaClientes();
};

class TModelPesquisaClientesEngenheiro final : public TModelPesquisa
{
public:
    static constexpr auto kClassName = "TModelPesquisaClientesEngenheiro";
    static constexpr auto kUnitName = "Tervalis.Model.Pesquisa.Clientes.Engenheiro";
    static iModelPesquisaPtr New();

    // The filtered statement and the failure text.
    static const TSql kSql;
    static const QString kFailure;

private:
    TModelPesquisaClientesEngenheiro();
};

class TModelPesquisaCondicaoPagamento final : public TModelPesquisa
{
public:
    static constexpr auto kClassName = "TModelPesquisaCondicaoPagamento";
    static constexpr auto kUnitName = "Tervalis.Model.Pesquisa.CondicaoPagamento";
    static iModelPesquisaPtr New();

    // The filtered statement and the failure text.
    static const TSql kSql;
    static const QString kFailure;

private:
    TModelPesquisaCondicaoPagamento();
};

class TModelPesquisaConsideracao final : public TModelPesquisa
{
public:
    static constexpr auto kClassName = "TModelPesquisaConsideracao";
    static constexpr auto kUnitName = "Tervalis.Model.Pesquisa.Consideracao";
    static iModelPesquisaPtr New();

    // The filtered statement and the failure text.
    static const TSql kSql;
    static const QString kFailure;

private:
    TModelPesquisaConsideracao();
};

class TModelPesquisaContas final : public TModelPesquisa
{
public:
    static constexpr auto kClassName = "TModelPesquisaContas";
    static constexpr auto kUnitName = "Tervalis.Model.Pesquisa.Contas";
    static iModelPesquisaPtr New();

    // The filtered statement and the failure text.
    static const TSql kSql;
    static const QString kFailure;

private:
    TModelPesquisaContas();
};

class TModelPesquisaEngenheiro final : public TModelPesquisa
{
public:
    static constexpr auto kClassName = "TModelPesquisaEngenheiro";
    static constexpr auto kUnitName = "Tervalis.Model.Pesquisa.Engenheiro";
    static iModelPesquisaPtr New();

    // The filtered statement and the failure text.
    static const TSql kSql;
    static const QString kFailure;

private:
    TModelPesquisaEngenheiro();
};

class TModelPesquisaFormaPagamento final : public TModelPesquisa
{
public:
    static constexpr auto kClassName = "TModelPesquisaFormaPagamento";
    static constexpr auto kUnitName = "Tervalis.Model.Pesquisa.FormaPagamento";
    static iModelPesquisaPtr New();

    // The filtered statement and the failure text.
    static const TSql kSql;
    static const QString kFailure;

private:
    TModelPesquisaFormaPagamento();
};

class TModelPesquisaFornecedores final : public TModelPesquisa
{
public:
    static constexpr auto kClassName = "TModelPesquisaFornecedores";
    static constexpr auto kUnitName = "Tervalis.Model.Pesquisa.Fornecedores";
    static iModelPesquisaPtr New();

    // The filtered statement and the failure text.
    static const TSql kSql;
    static const QString kFailure;

private:
    TModelPesquisaFornecedores();
};

class TModelPesquisaFuncionario final : public TModelPesquisa
{
public:
    static constexpr auto kClassName = "TModelPesquisaFuncionario";
    static constexpr auto kUnitName = "Tervalis.Model.Pesquisa.Funcionario";
    static iModelPesquisaPtr New();

    // The filtered statement and the failure text.
    static const TSql kSql;
    static const QString kFailure;

private:
    TModelPesquisaFuncionario();
};

class TModelPesquisaGenerica final : public TModelPesquisa
{
public:
    static constexpr auto kClassName = "TModelPesquisaGenerica";
    static constexpr auto kUnitName = "Tervalis.Model.Pesquisa.Generica";
    static iModelPesquisaPtr New();

    // The filtered statement and the failure text.
    static const TSql kSql;
    static const QString kFailure;

private:
    TModelPesquisaGenerica();
};

class TModelPesquisaMatriz final : public TModelPesquisa
{
public:
    static constexpr auto kClassName = "TModelPesquisaMatriz";
    static constexpr auto kUnitName = "Tervalis.Model.Pesquisa.Matriz";
    static iModelPesquisaPtr New();

    // The filtered statement and the failure text.
    static const TSql kSql;
    static const QString kFailure;

private:
    TModelPesquisaMatriz();
};

class TModelPesquisaParametro final : public TModelPesquisa
{
public:
    static constexpr auto kClassName = "TModelPesquisaParametro";
    static constexpr auto kUnitName = "Tervalis.Model.Pesquisa.Parametro";
    static iModelPesquisaPtr New();

    // The filtered statement and the failure text.
    static const TSql kSql;
    static const QString kFailure;

private:
    TModelPesquisaParametro();
};

class TModelPesquisaPatrimonio final : public TModelPesquisa
{
public:
    static constexpr auto kClassName = "TModelPesquisaPatrimonio";
    static constexpr auto kUnitName = "Tervalis.Model.Pesquisa.Patrimonio";
    static iModelPesquisaPtr New();

    // The filtered statement and the failure text.
    static const TSql kSql;
    static const QString kFailure;

private:
    TModelPesquisaPatrimonio();
};

class TModelPesquisaPortaria final : public TModelPesquisa
{
public:
    static constexpr auto kClassName = "TModelPesquisaPortaria";
    static constexpr auto kUnitName = "Tervalis.Model.Pesquisa.Portaria";
    static iModelPesquisaPtr New();

    // The filtered statement and the failure text.
    static const TSql kSql;
    static const QString kFailure;

private:
    TModelPesquisaPortaria();
};

class TModelPesquisaProposta final : public TModelPesquisa
{
public:
    static constexpr auto kClassName = "TModelPesquisaProposta";
    static constexpr auto kUnitName = "Tervalis.Model.Pesquisa.Proposta";
    static iModelPesquisaPtr New();

    // The filtered statement and the failure text.
    static const TSql kSql;
    static const QString kFailure;

private:
    TModelPesquisaProposta();
};

class TModelPesquisaSolicitacao final : public TModelPesquisa
{
public:
    static constexpr auto kClassName = "TModelPesquisaSolicitacao";
    static constexpr auto kUnitName = "Tervalis.Model.Pesquisa.Solicitacao";
    static iModelPesquisaPtr New();

    // The filtered statement and the failure text.
    static const TSql kSql;
    static const QString kFailure;

private:
    TModelPesquisaSolicitacao();
};

} // namespace tervalis::model
