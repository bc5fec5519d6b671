-- No orphans: a row that names a client, supplier, account or regulation keeps that row from
-- being deleted (RESTRICT). Codes start at 1, so a reference of 0 has always meant "none": it
-- becomes NULL here and on every later write. A table that already holds references to rows
-- that are gone keeps its rows and gets no key; the migration reports it in schema_avisos (and
-- the pooler's log), so someone can look at those rows before the key is added by hand.

CREATE TABLE IF NOT EXISTS schema_avisos (
  CODIGO INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  VERSAO INT NOT NULL,
  TEXTO VARCHAR(500) NOT NULL,
  CRIADO_EM DATETIME NOT NULL DEFAULT CURRENT_TIMESTAMP
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_bin;

ALTER TABLE finan_transacoes MODIFY ID_CLIENTE INT NULL DEFAULT NULL;
ALTER TABLE finan_transacoes MODIFY ID_FORNECEDOR INT NULL DEFAULT NULL;

CREATE TEMPORARY TABLE tmp_chaves (
  ORDEM INT NOT NULL PRIMARY KEY,
  NOME VARCHAR(64) NOT NULL,
  TABELA VARCHAR(64) NOT NULL,
  COLUNA VARCHAR(64) NOT NULL,
  PAI VARCHAR(64) NOT NULL
);
INSERT INTO tmp_chaves VALUES
  (1, 'fk_proposta_cliente', 'proposta_comercial', 'COD_CLIENTE', 'cad_clientes'),
  (2, 'fk_solicitacao_cliente', 'solicitacao_ensaio', 'SOLICIT_CLIENTE', 'cad_clientes'),
  (3, 'fk_faturamento_cliente', 'finan_faturamento', 'COD_CLIENTE', 'cad_clientes'),
  (4, 'fk_receber_cliente', 'finan_contas_receber', 'CLIENTE', 'cad_clientes'),
  (5, 'fk_transacao_cliente', 'finan_transacoes', 'ID_CLIENTE', 'cad_clientes'),
  (6, 'fk_pagar_fornecedor', 'finan_contas_pagar', 'FORNECEDOR', 'cad_fornecedor'),
  (7, 'fk_transacao_fornecedor', 'finan_transacoes', 'ID_FORNECEDOR', 'cad_fornecedor'),
  (8, 'fk_transacao_conta', 'finan_transacoes', 'ID_CONTA', 'cad_contas'),
  (9, 'fk_proposta_ponto_portaria', 'proposta_ponto_coleta', 'COD_PORTARIA', 'cad_portaria'),
  (10, 'fk_solicitacao_ponto_portaria', 'solicitacao_ponto_coleta', 'COD_PORTARIA', 'cad_portaria');

DELIMITER //
-- The names above are constants of this file, never outside input.
BEGIN NOT ATOMIC
  DECLARE vFim INT DEFAULT 0;
  DECLARE vNome, vTabela, vColuna, vPai VARCHAR(64);
  DECLARE cChaves CURSOR FOR SELECT NOME, TABELA, COLUNA, PAI FROM tmp_chaves ORDER BY ORDEM;
  DECLARE CONTINUE HANDLER FOR NOT FOUND SET vFim = 1;
  OPEN cChaves;
  laco: LOOP
    FETCH cChaves INTO vNome, vTabela, vColuna, vPai;
    IF vFim = 1 THEN
      LEAVE laco;
    END IF;
    SET @sql = CONCAT('UPDATE ', vTabela, ' SET ', vColuna, ' = NULL WHERE ', vColuna, ' = 0');
    PREPARE st FROM @sql;
    EXECUTE st;
    DEALLOCATE PREPARE st;
    SET @sql = CONCAT('SELECT COUNT(*) INTO @orfaos FROM ', vTabela, ' f WHERE f.', vColuna,
                      ' IS NOT NULL AND NOT EXISTS (SELECT 1 FROM ', vPai, ' p WHERE p.CODIGO = f.',
                      vColuna, ')');
    PREPARE st FROM @sql;
    EXECUTE st;
    DEALLOCATE PREPARE st;
    IF @orfaos > 0 THEN
      INSERT INTO schema_avisos (VERSAO, TEXTO)
      VALUES (6, CONCAT('chave ', vNome, ' não criada: ', @orfaos, ' linha(s) de ', vTabela, '.', vColuna,
                        ' apontam para ', vPai, ' inexistente; nada foi apagado'));
    ELSEIF NOT EXISTS (SELECT 1 FROM information_schema.TABLE_CONSTRAINTS
                       WHERE CONSTRAINT_SCHEMA = DATABASE() AND TABLE_NAME = vTabela
                         AND CONSTRAINT_NAME = vNome) THEN
      SET @sql = CONCAT('ALTER TABLE ', vTabela, ' ADD CONSTRAINT ', vNome, ' FOREIGN KEY (', vColuna,
                        ') REFERENCES ', vPai, ' (CODIGO) ON DELETE RESTRICT ON UPDATE RESTRICT');
      PREPARE st FROM @sql;
      EXECUTE st;
      DEALLOCATE PREPARE st;
    END IF;
  END LOOP;
  CLOSE cChaves;
END //
DELIMITER ;

DROP TEMPORARY TABLE tmp_chaves;

-- "None" written as 0 by any writer is stored as NULL, so the keys hold.
CREATE OR REPLACE TRIGGER trg_finan_transacoes_nenhum_bi BEFORE INSERT ON finan_transacoes FOR EACH ROW
SET NEW.ID_CLIENTE = NULLIF(NEW.ID_CLIENTE, 0),
    NEW.ID_FORNECEDOR = NULLIF(NEW.ID_FORNECEDOR, 0),
    NEW.ID_CONTA = NULLIF(NEW.ID_CONTA, 0);
