-- Rows the system expects on every database, and the defaults the server keeps even when an
-- insert sends NULL explicitly (a dataset's cached insert may send every column).

INSERT INTO verify (LastUpdateFinanCPVencimento, LastUpdateFinanCRVencimento)
SELECT DATE '2000-01-01', DATE '2000-01-01' FROM DUAL
WHERE NOT EXISTS (SELECT 1 FROM verify);

INSERT INTO configuracoes (CODIGO)
SELECT 1 FROM DUAL
WHERE NOT EXISTS (SELECT 1 FROM configuracoes WHERE CODIGO = 1);

-- Left by the demo data when it has been loaded.
CREATE TABLE IF NOT EXISTS demo_marker (
  NOME VARCHAR(60) NOT NULL PRIMARY KEY,
  CARREGADO_EM DATETIME NOT NULL DEFAULT CURRENT_TIMESTAMP
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_bin;

-- A request copy sends closing dates as empty text when the source has none; the server
-- stores that as a zero date, which is turned back into NULL here.
CREATE OR REPLACE TRIGGER trg_solicitacao_ensaio_bi BEFORE INSERT ON solicitacao_ensaio FOR EACH ROW
SET NEW.DATA = IF(NEW.DATA IS NULL OR YEAR(NEW.DATA) = 0, CURRENT_DATE, NEW.DATA),
    NEW.STATUS = COALESCE(NULLIF(NEW.STATUS, ''), 'A'),
    NEW.PROPOSTA = COALESCE(NULLIF(NEW.PROPOSTA, ''), 'N'),
    NEW.FINANCEIRO = COALESCE(NULLIF(NEW.FINANCEIRO, ''), 'NÃO'),
    NEW.COPIARPROPOSTA = COALESCE(NEW.COPIARPROPOSTA, 0),
    NEW.EM_COLETA = COALESCE(NEW.EM_COLETA, 0),
    NEW.COLETOU = COALESCE(NEW.COLETOU, 0),
    NEW.DATA_FECHAMENTO = IF(YEAR(NEW.DATA_FECHAMENTO) = 0, NULL, NEW.DATA_FECHAMENTO),
    NEW.DATA_REABERTURA = IF(YEAR(NEW.DATA_REABERTURA) = 0, NULL, NEW.DATA_REABERTURA);

CREATE OR REPLACE TRIGGER trg_proposta_comercial_bi BEFORE INSERT ON proposta_comercial FOR EACH ROW
SET NEW.DATA = IF(NEW.DATA IS NULL OR YEAR(NEW.DATA) = 0, CURRENT_DATE, NEW.DATA);

CREATE OR REPLACE TRIGGER trg_proposta_ponto_coleta_bi BEFORE INSERT ON proposta_ponto_coleta FOR EACH ROW
SET NEW.ADD_PARAMETRO = COALESCE(NULLIF(NEW.ADD_PARAMETRO, ''), 'N');

CREATE OR REPLACE TRIGGER trg_solicitacao_ponto_coleta_bi BEFORE INSERT ON solicitacao_ponto_coleta FOR EACH ROW
SET NEW.ADD_PARAMETRO = COALESCE(NULLIF(NEW.ADD_PARAMETRO, ''), 'N');

CREATE OR REPLACE TRIGGER trg_cad_patrimonio_bi BEFORE INSERT ON cad_patrimonio FOR EACH ROW
SET NEW.EMUSO = COALESCE(NEW.EMUSO, 0);

CREATE OR REPLACE TRIGGER trg_finan_contas_pagar_bi BEFORE INSERT ON finan_contas_pagar FOR EACH ROW
SET NEW.SITUACAO = COALESCE(NULLIF(NEW.SITUACAO, ''), 'A');

CREATE OR REPLACE TRIGGER trg_finan_contas_receber_bi BEFORE INSERT ON finan_contas_receber FOR EACH ROW
SET NEW.SITUACAO = COALESCE(NULLIF(NEW.SITUACAO, ''), 'A');

CREATE OR REPLACE TRIGGER trg_finan_transacoes_bi BEFORE INSERT ON finan_transacoes FOR EACH ROW
SET NEW.REALIZADA_EM = COALESCE(NEW.REALIZADA_EM, NOW());

CREATE OR REPLACE TRIGGER trg_expedicao_patrimonio_bi BEFORE INSERT ON expedicao_patrimonio FOR EACH ROW
SET NEW.VOLTOU = COALESCE(NEW.VOLTOU, 0);
