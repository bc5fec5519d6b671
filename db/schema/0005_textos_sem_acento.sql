-- People type without accents: "sabara" must find "Sabará". The text columns take MariaDB's
-- accent- and case-insensitive Unicode collation, so LIKE and = ignore accents and letter case.
-- What must compare byte for byte keeps utf8mb4_bin: the three searches whose letter case is
-- significant, login names and password hashes, permission names and identifier codes.
-- Converting changes no stored text.

ALTER TABLE cad_analise CONVERT TO CHARACTER SET utf8mb4 COLLATE utf8mb4_uca1400_ai_ci;
ALTER TABLE cad_bancos CONVERT TO CHARACTER SET utf8mb4 COLLATE utf8mb4_uca1400_ai_ci;
ALTER TABLE cad_clientes CONVERT TO CHARACTER SET utf8mb4 COLLATE utf8mb4_uca1400_ai_ci;
ALTER TABLE cad_engenheiro CONVERT TO CHARACTER SET utf8mb4 COLLATE utf8mb4_uca1400_ai_ci;
ALTER TABLE cad_clientes_engenheiro CONVERT TO CHARACTER SET utf8mb4 COLLATE utf8mb4_uca1400_ai_ci;
ALTER TABLE cad_forma_pagamento CONVERT TO CHARACTER SET utf8mb4 COLLATE utf8mb4_uca1400_ai_ci;
ALTER TABLE cad_condicao_pagamento CONVERT TO CHARACTER SET utf8mb4 COLLATE utf8mb4_uca1400_ai_ci;
ALTER TABLE configuracoes CONVERT TO CHARACTER SET utf8mb4 COLLATE utf8mb4_uca1400_ai_ci;
ALTER TABLE cad_consideracoes CONVERT TO CHARACTER SET utf8mb4 COLLATE utf8mb4_uca1400_ai_ci;
ALTER TABLE cad_contas CONVERT TO CHARACTER SET utf8mb4 COLLATE utf8mb4_uca1400_ai_ci;
ALTER TABLE cad_emitente CONVERT TO CHARACTER SET utf8mb4 COLLATE utf8mb4_uca1400_ai_ci;
ALTER TABLE cad_fornecedor CONVERT TO CHARACTER SET utf8mb4 COLLATE utf8mb4_uca1400_ai_ci;
ALTER TABLE cad_funcionarios CONVERT TO CHARACTER SET utf8mb4 COLLATE utf8mb4_uca1400_ai_ci;
ALTER TABLE cad_matriz CONVERT TO CHARACTER SET utf8mb4 COLLATE utf8mb4_uca1400_ai_ci;
ALTER TABLE cad_parametros CONVERT TO CHARACTER SET utf8mb4 COLLATE utf8mb4_uca1400_ai_ci;
ALTER TABLE cad_patrimonio CONVERT TO CHARACTER SET utf8mb4 COLLATE utf8mb4_uca1400_ai_ci;
ALTER TABLE cad_usuario CONVERT TO CHARACTER SET utf8mb4 COLLATE utf8mb4_uca1400_ai_ci;
ALTER TABLE cad_usuarios_permissoes CONVERT TO CHARACTER SET utf8mb4 COLLATE utf8mb4_uca1400_ai_ci;
ALTER TABLE cad_portaria CONVERT TO CHARACTER SET utf8mb4 COLLATE utf8mb4_uca1400_ai_ci;
ALTER TABLE cad_portaria_param CONVERT TO CHARACTER SET utf8mb4 COLLATE utf8mb4_uca1400_ai_ci;
ALTER TABLE proposta_comercial CONVERT TO CHARACTER SET utf8mb4 COLLATE utf8mb4_uca1400_ai_ci;
ALTER TABLE proposta_ponto_coleta CONVERT TO CHARACTER SET utf8mb4 COLLATE utf8mb4_uca1400_ai_ci;
ALTER TABLE proposta_parametro CONVERT TO CHARACTER SET utf8mb4 COLLATE utf8mb4_uca1400_ai_ci;
ALTER TABLE proposta_consideracao CONVERT TO CHARACTER SET utf8mb4 COLLATE utf8mb4_uca1400_ai_ci;
ALTER TABLE solicitacao_ensaio CONVERT TO CHARACTER SET utf8mb4 COLLATE utf8mb4_uca1400_ai_ci;
ALTER TABLE solicitacao_ponto_coleta CONVERT TO CHARACTER SET utf8mb4 COLLATE utf8mb4_uca1400_ai_ci;
ALTER TABLE solicitacao_parametro CONVERT TO CHARACTER SET utf8mb4 COLLATE utf8mb4_uca1400_ai_ci;
ALTER TABLE solicitacao_analise CONVERT TO CHARACTER SET utf8mb4 COLLATE utf8mb4_uca1400_ai_ci;
ALTER TABLE expedicao_saida CONVERT TO CHARACTER SET utf8mb4 COLLATE utf8mb4_uca1400_ai_ci;
ALTER TABLE expedicao_patrimonio CONVERT TO CHARACTER SET utf8mb4 COLLATE utf8mb4_uca1400_ai_ci;
ALTER TABLE finan_contas_pagar CONVERT TO CHARACTER SET utf8mb4 COLLATE utf8mb4_uca1400_ai_ci;
ALTER TABLE finan_contas_receber CONVERT TO CHARACTER SET utf8mb4 COLLATE utf8mb4_uca1400_ai_ci;
ALTER TABLE finan_faturamento CONVERT TO CHARACTER SET utf8mb4 COLLATE utf8mb4_uca1400_ai_ci;
ALTER TABLE finan_transacoes CONVERT TO CHARACTER SET utf8mb4 COLLATE utf8mb4_uca1400_ai_ci;
ALTER TABLE finan_trans_contas CONVERT TO CHARACTER SET utf8mb4 COLLATE utf8mb4_uca1400_ai_ci;

-- the account search matches the name with letter case significant
ALTER TABLE cad_contas MODIFY NOME_CONTA VARCHAR(100) CHARACTER SET utf8mb4 COLLATE utf8mb4_bin NULL;
-- the considerations search matches the internal code with letter case significant
ALTER TABLE cad_consideracoes MODIFY COD_INTERNO VARCHAR(30) CHARACTER SET utf8mb4 COLLATE utf8mb4_bin NULL;
-- the request search matches the number with letter case significant
ALTER TABLE solicitacao_ensaio MODIFY NUMERO_SOLICIT VARCHAR(30) CHARACTER SET utf8mb4 COLLATE utf8mb4_bin NULL;
-- a login name is compared byte for byte (only its letter case is ignored)
ALTER TABLE cad_usuario MODIFY USUARIO VARCHAR(60) CHARACTER SET utf8mb4 COLLATE utf8mb4_bin NULL;
-- a password hash
ALTER TABLE cad_usuario MODIFY SENHA VARCHAR(255) CHARACTER SET utf8mb4 COLLATE utf8mb4_bin NULL;
-- component names
ALTER TABLE cad_usuarios_permissoes MODIFY ACESSO VARCHAR(100) CHARACTER SET utf8mb4 COLLATE utf8mb4_bin NULL;
-- identifier codes
ALTER TABLE proposta_ponto_coleta MODIFY COD_IDENTIFICADOR VARCHAR(6) CHARACTER SET utf8mb4 COLLATE utf8mb4_bin NULL;
-- identifier codes
ALTER TABLE proposta_parametro MODIFY COD_IDENTIFICADOR VARCHAR(6) CHARACTER SET utf8mb4 COLLATE utf8mb4_bin NULL;
-- identifier codes
ALTER TABLE solicitacao_ponto_coleta MODIFY COD_IDENTIFICADOR VARCHAR(6) CHARACTER SET utf8mb4 COLLATE utf8mb4_bin NULL;
-- identifier codes
ALTER TABLE solicitacao_parametro MODIFY COD_IDENTIFICADOR VARCHAR(6) CHARACTER SET utf8mb4 COLLATE utf8mb4_bin NULL;
