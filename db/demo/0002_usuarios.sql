-- The administrator, with every menu entry and navigation action of the main window.
-- @tervalis_admin_senha holds the argon2id PHC string of the password given at load time
-- (bound by the loader); the password itself never appears here.

INSERT INTO cad_usuario SET USUARIO = 'admin', SENHA = @tervalis_admin_senha, NOME_COMPLETO = 'Administrador do Sistema',
  FUNCAO = 'Administrador', FUNCIONARIO = @func_ana, STATUS = 1, DATA_ALTERACAO = NOW(), ID_USUARIO = 1;
SET @admin = LAST_INSERT_ID();

-- Component names of the main window: menu bar entries (parents included, so that they show)
-- and the six actions of ActionListMenu.
INSERT INTO cad_usuarios_permissoes (ID_USUARIO, ACESSO)
SELECT @admin, nome FROM (
            SELECT 'mnCadastro' AS nome
  UNION ALL SELECT 'mnAnaliseCritica'
  UNION ALL SELECT 'mnConsideracoes'
  UNION ALL SELECT 'mnCadastroFinanceiro'
  UNION ALL SELECT 'mnBancos'
  UNION ALL SELECT 'mnCondicaoPagamento'
  UNION ALL SELECT 'mnFormaPagamento'
  UNION ALL SELECT 'mnContas'
  UNION ALL SELECT 'mnMatriz'
  UNION ALL SELECT 'mnParametros'
  UNION ALL SELECT 'mnPessoas'
  UNION ALL SELECT 'mnClientes'
  UNION ALL SELECT 'mnEngenheiro'
  UNION ALL SELECT 'mnFornecedores'
  UNION ALL SELECT 'mnFuncionarios'
  UNION ALL SELECT 'mnPatrimonio'
  UNION ALL SELECT 'mnResolucoes'
  UNION ALL SELECT 'mnMovimentacoes'
  UNION ALL SELECT 'mnExpedicao'
  UNION ALL SELECT 'mnProposta'
  UNION ALL SELECT 'mnSolicitacoes'
  UNION ALL SELECT 'mnFinanceiro'
  UNION ALL SELECT 'mnContasPagar'
  UNION ALL SELECT 'mnContasReceber'
  UNION ALL SELECT 'mnFaturamento'
  UNION ALL SELECT 'mnTransacoes'
  UNION ALL SELECT 'mnTransferenciaConta'
  UNION ALL SELECT 'mnConfiguracoes'
  UNION ALL SELECT 'mnEmitente'
  UNION ALL SELECT 'mnServidor'
  UNION ALL SELECT 'mnSeguranca'
  UNION ALL SELECT 'mnUsuarios'
  UNION ALL SELECT 'mnGerais'
  UNION ALL SELECT 'acExpedicaoSaida'
  UNION ALL SELECT 'acPropostaComercial'
  UNION ALL SELECT 'acSolicitacao'
  UNION ALL SELECT 'acContasPagar'
  UNION ALL SELECT 'acContasReceber'
  UNION ALL SELECT 'acFaturamento'
) AS acessos;
