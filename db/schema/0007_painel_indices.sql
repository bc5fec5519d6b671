-- What the start tab's dashboard reads. Each figure is one aggregate over one small range of an
-- index, never a pass over a big table:
-- * receivables by status and due day, and paid receivables by payment day, are kept summed per
--   day in two tables that triggers keep in step with finan_contas_receber (a million instalments
--   become a few thousand rows); the migration fills them from the rows already there;
-- * the other figures read covering indexes of their own tables (status or date first, then the
--   amount they sum).
-- Safe to run again: the sums are rebuilt from the instalments.

CREATE TABLE IF NOT EXISTS painel_receber_vencimento (
  SITUACAO VARCHAR(1) NOT NULL,
  DATA_VENCIMENTO DATE NOT NULL, -- 1000-01-01 stands for an instalment without a due date
  QTD INT NOT NULL DEFAULT 0,
  VALOR DECIMAL(18,4) NOT NULL DEFAULT 0,
  PRIMARY KEY (SITUACAO, DATA_VENCIMENTO)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_bin;

-- Only instalments paid ("P") with a payment date.
CREATE TABLE IF NOT EXISTS painel_receber_pagamento (
  DATA_PAGAMENTO DATE NOT NULL PRIMARY KEY,
  QTD INT NOT NULL DEFAULT 0,
  VALORTOTAL DECIMAL(18,4) NOT NULL DEFAULT 0
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_bin;

DELETE FROM painel_receber_vencimento;
INSERT INTO painel_receber_vencimento (SITUACAO, DATA_VENCIMENTO, QTD, VALOR)
SELECT s, v, COUNT(*), COALESCE(SUM(VALOR), 0) FROM (
  SELECT COALESCE(SITUACAO, '') COLLATE utf8mb4_bin s,
         IF(DATA_VENCIMENTO IS NULL OR YEAR(DATA_VENCIMENTO) = 0, DATE '1000-01-01', DATA_VENCIMENTO) v, VALOR
  FROM finan_contas_receber) r
GROUP BY s, v;

DELETE FROM painel_receber_pagamento;
INSERT INTO painel_receber_pagamento (DATA_PAGAMENTO, QTD, VALORTOTAL)
SELECT DATA_PAGAMENTO, COUNT(*), COALESCE(SUM(VALORTOTAL), 0) FROM finan_contas_receber
WHERE SITUACAO = 'P' AND DATA_PAGAMENTO IS NOT NULL AND YEAR(DATA_PAGAMENTO) > 0
GROUP BY DATA_PAGAMENTO;

DELIMITER //

CREATE OR REPLACE TRIGGER trg_finan_contas_receber_painel_ai AFTER INSERT ON finan_contas_receber FOR EACH ROW
BEGIN
  INSERT INTO painel_receber_vencimento (SITUACAO, DATA_VENCIMENTO, QTD, VALOR)
  VALUES (COALESCE(NEW.SITUACAO, ''),
          IF(NEW.DATA_VENCIMENTO IS NULL OR YEAR(NEW.DATA_VENCIMENTO) = 0, DATE '1000-01-01', NEW.DATA_VENCIMENTO),
          1, COALESCE(NEW.VALOR, 0))
  ON DUPLICATE KEY UPDATE QTD = QTD + 1, VALOR = VALOR + COALESCE(NEW.VALOR, 0);
  IF NEW.SITUACAO = 'P' AND NEW.DATA_PAGAMENTO IS NOT NULL AND YEAR(NEW.DATA_PAGAMENTO) > 0 THEN
    INSERT INTO painel_receber_pagamento (DATA_PAGAMENTO, QTD, VALORTOTAL)
    VALUES (NEW.DATA_PAGAMENTO, 1, COALESCE(NEW.VALORTOTAL, 0))
    ON DUPLICATE KEY UPDATE QTD = QTD + 1, VALORTOTAL = VALORTOTAL + COALESCE(NEW.VALORTOTAL, 0);
  END IF;
END//

CREATE OR REPLACE TRIGGER trg_finan_contas_receber_painel_ad AFTER DELETE ON finan_contas_receber FOR EACH ROW
BEGIN
  INSERT INTO painel_receber_vencimento (SITUACAO, DATA_VENCIMENTO, QTD, VALOR)
  VALUES (COALESCE(OLD.SITUACAO, ''),
          IF(OLD.DATA_VENCIMENTO IS NULL OR YEAR(OLD.DATA_VENCIMENTO) = 0, DATE '1000-01-01', OLD.DATA_VENCIMENTO),
          -1, -COALESCE(OLD.VALOR, 0))
  ON DUPLICATE KEY UPDATE QTD = QTD - 1, VALOR = VALOR - COALESCE(OLD.VALOR, 0);
  IF OLD.SITUACAO = 'P' AND OLD.DATA_PAGAMENTO IS NOT NULL AND YEAR(OLD.DATA_PAGAMENTO) > 0 THEN
    INSERT INTO painel_receber_pagamento (DATA_PAGAMENTO, QTD, VALORTOTAL)
    VALUES (OLD.DATA_PAGAMENTO, -1, -COALESCE(OLD.VALORTOTAL, 0))
    ON DUPLICATE KEY UPDATE QTD = QTD - 1, VALORTOTAL = VALORTOTAL - COALESCE(OLD.VALORTOTAL, 0);
  END IF;
END//

CREATE OR REPLACE TRIGGER trg_finan_contas_receber_painel_au AFTER UPDATE ON finan_contas_receber FOR EACH ROW
BEGIN
  -- Edits of other columns (description, notes, stamps) leave the sums alone.
  IF NOT (OLD.SITUACAO <=> NEW.SITUACAO AND OLD.DATA_VENCIMENTO <=> NEW.DATA_VENCIMENTO
          AND OLD.VALOR <=> NEW.VALOR AND OLD.DATA_PAGAMENTO <=> NEW.DATA_PAGAMENTO
          AND OLD.VALORTOTAL <=> NEW.VALORTOTAL) THEN
  INSERT INTO painel_receber_vencimento (SITUACAO, DATA_VENCIMENTO, QTD, VALOR)
  VALUES (COALESCE(OLD.SITUACAO, ''),
          IF(OLD.DATA_VENCIMENTO IS NULL OR YEAR(OLD.DATA_VENCIMENTO) = 0, DATE '1000-01-01', OLD.DATA_VENCIMENTO),
          -1, -COALESCE(OLD.VALOR, 0))
  ON DUPLICATE KEY UPDATE QTD = QTD - 1, VALOR = VALOR - COALESCE(OLD.VALOR, 0);
  IF OLD.SITUACAO = 'P' AND OLD.DATA_PAGAMENTO IS NOT NULL AND YEAR(OLD.DATA_PAGAMENTO) > 0 THEN
    INSERT INTO painel_receber_pagamento (DATA_PAGAMENTO, QTD, VALORTOTAL)
    VALUES (OLD.DATA_PAGAMENTO, -1, -COALESCE(OLD.VALORTOTAL, 0))
    ON DUPLICATE KEY UPDATE QTD = QTD - 1, VALORTOTAL = VALORTOTAL - COALESCE(OLD.VALORTOTAL, 0);
  END IF;
  INSERT INTO painel_receber_vencimento (SITUACAO, DATA_VENCIMENTO, QTD, VALOR)
  VALUES (COALESCE(NEW.SITUACAO, ''),
          IF(NEW.DATA_VENCIMENTO IS NULL OR YEAR(NEW.DATA_VENCIMENTO) = 0, DATE '1000-01-01', NEW.DATA_VENCIMENTO),
          1, COALESCE(NEW.VALOR, 0))
  ON DUPLICATE KEY UPDATE QTD = QTD + 1, VALOR = VALOR + COALESCE(NEW.VALOR, 0);
  IF NEW.SITUACAO = 'P' AND NEW.DATA_PAGAMENTO IS NOT NULL AND YEAR(NEW.DATA_PAGAMENTO) > 0 THEN
    INSERT INTO painel_receber_pagamento (DATA_PAGAMENTO, QTD, VALORTOTAL)
    VALUES (NEW.DATA_PAGAMENTO, 1, COALESCE(NEW.VALORTOTAL, 0))
    ON DUPLICATE KEY UPDATE QTD = QTD + 1, VALORTOTAL = VALORTOTAL + COALESCE(NEW.VALORTOTAL, 0);
  END IF;
  END IF;
END//

DELIMITER ;

-- Payables open by due date (what falls due in the next days).
CREATE INDEX IF NOT EXISTS ix_cp_situacao_vencimento
  ON finan_contas_pagar (SITUACAO, DATA_VENCIMENTO, VALOR);
-- Bills by date (billing per month).
CREATE INDEX IF NOT EXISTS ix_fat_data_valor ON finan_faturamento (DATA, VALOR);
-- Proposals by date (proposals of the month).
CREATE INDEX IF NOT EXISTS ix_proposta_data_valor ON proposta_comercial (DATA, VLOR_PROPOSTA);
-- Open requests and the flags that tell what they wait for.
CREATE INDEX IF NOT EXISTS ix_solicitacao_andamento
  ON solicitacao_ensaio (STATUS, PROPOSTA, EM_COLETA, COLETOU, FINANCEIRO);
-- Open expeditions, oldest first.
CREATE INDEX IF NOT EXISTS ix_expedicao_status_saida ON expedicao_saida (STATUS, DATASAIDA);
-- Active accounts by name.
CREATE INDEX IF NOT EXISTS ix_contas_status_nome ON cad_contas (STATUS, NOME_CONTA);
