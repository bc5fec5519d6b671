#pragma once

#include "reports/documents/iModelRelatorio.h"

namespace tervalis::reports {

class TModelRelatoriosFactory final : public iModelRelatoriosFactory
{
public:
    static constexpr auto kClassName = "TModelRelatoriosFactory";
    static constexpr auto kUnitName = "Tervalis.Model.Relatorios.Factory";
    static Ptr New();

    iModelRelatorio::Ptr RelatorioCadAnalise() override;
    iModelRelatorio::Ptr RelatorioCadBancos() override;
    iModelRelatorio::Ptr RelatorioCadClientes() override;
    iModelRelatorio::Ptr RelatorioCadCondicaoPagamento() override;
    iModelRelatorio::Ptr RelatorioCadConsideracoes() override;
    iModelRelatorio::Ptr RelatorioCadContas() override;
    iModelRelatorio::Ptr RelatorioCadEngenheiro() override;
    iModelRelatorio::Ptr RelatorioCadFormaPagamento() override;
    iModelRelatorio::Ptr RelatorioCadFornecedor() override;
    iModelRelatorio::Ptr RelatorioCadFuncionarios() override;
    iModelRelatorio::Ptr RelatorioCadMatriz() override;
    iModelRelatorio::Ptr RelatorioCadParametros() override;
    iModelRelatorio::Ptr RelatorioCadPatrimonio() override;
    iModelRelatorio::Ptr RelatorioCadPortaria() override;
    iModelRelatorio::Ptr RelatorioExpedicao() override;
    iModelRelatorio::Ptr RelatorioFinanContasPagar() override;
    iModelRelatorio::Ptr RelatorioFinanContasReceber() override;
    iModelRelatorio::Ptr RelatorioFinanTransferenciaContas() override;
    iModelRelatorio::Ptr RelatorioFinanTransacoes() override;
    iRelatoriosProposta::Ptr RelatorioProposta() override;
    iRelatoriosSolicitacao::Ptr RelatorioSolicitacao() override;

private:
    TModelRelatoriosFactory() = default;

    iModelRelatorio::Ptr FRelatorioCadAnalise;
    iModelRelatorio::Ptr FRelatorioCadBancos;
    iModelRelatorio::Ptr FRelatorioCadClientes;
    iModelRelatorio::Ptr FRelatorioCadCondicaoPagamento;
    iModelRelatorio::Ptr FRelatorioCadConsideracoes;
    iModelRelatorio::Ptr FRelatorioCadContas;
    iModelRelatorio::Ptr FRelatorioCadEngenheiro;
    iModelRelatorio::Ptr FRelatorioCadFormaPagamento;
    iModelRelatorio::Ptr FRelatorioCadFornecedor;
    iModelRelatorio::Ptr FRelatorioCadFuncionarios;
    iModelRelatorio::Ptr FRelatorioCadMatriz;
    iModelRelatorio::Ptr FRelatorioCadParametros;
    iModelRelatorio::Ptr FRelatorioCadPatrimonio;
    iModelRelatorio::Ptr FRelatorioCadPortaria;
    iModelRelatorio::Ptr FRelatorioExpedicao;
    iModelRelatorio::Ptr FRelatorioFinanContasPagar;
    iModelRelatorio::Ptr FRelatorioFinanContasReceber;
    iModelRelatorio::Ptr FRelatorioFinanTransferenciaContas;
    iModelRelatorio::Ptr FRelatorioFinanTransacoes;
    iRelatoriosProposta::Ptr FRelatorioProposta;
    iRelatoriosSolicitacao::Ptr FRelatorioSolicitacao;
};

} // namespace tervalis::reports
