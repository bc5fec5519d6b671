-- A settlement records interest and discount apart: DESCONTO holds what was taken off, so
-- JUROSMULTA is never negative and VALORTOTAL is what was paid or received. Settlements written
-- before, which typed a discount as a negative interest, move it to DESCONTO (the total stays).
ALTER TABLE finan_contas_pagar ADD COLUMN IF NOT EXISTS DESCONTO DECIMAL(18,4) NULL DEFAULT 0 AFTER JUROSMULTA;
ALTER TABLE finan_contas_receber ADD COLUMN IF NOT EXISTS DESCONTO DECIMAL(18,4) NULL DEFAULT 0 AFTER JUROSMULTA;
UPDATE finan_contas_pagar SET DESCONTO = -JUROSMULTA, JUROSMULTA = 0 WHERE JUROSMULTA < 0;
UPDATE finan_contas_receber SET DESCONTO = -JUROSMULTA, JUROSMULTA = 0 WHERE JUROSMULTA < 0;

DELIMITER //
-- A proposal number and a parameter's internal code name one row each. Where the data already
-- holds repeats, nothing is deleted and no key is added: the migration lists them in
-- schema_avisos (and the pooler's log) so someone can renumber them; the screens refuse new ones
-- either way.
BEGIN NOT ATOMIC
  DECLARE vRepetidos INT DEFAULT 0;
  SELECT COUNT(*) INTO vRepetidos FROM (
    SELECT N_PROPOSTA FROM proposta_comercial
    WHERE N_PROPOSTA IS NOT NULL GROUP BY N_PROPOSTA HAVING COUNT(*) > 1) r;
  IF vRepetidos > 0 THEN
    INSERT INTO schema_avisos (VERSAO, TEXTO)
    SELECT 10, CONCAT('chave uq_proposta_numero não criada: o número de proposta ', N_PROPOSTA,
                      ' está em ', COUNT(*), ' propostas (códigos ', GROUP_CONCAT(CODIGO ORDER BY CODIGO),
                      '); nada foi apagado')
    FROM proposta_comercial WHERE N_PROPOSTA IS NOT NULL
    GROUP BY N_PROPOSTA HAVING COUNT(*) > 1;
  ELSEIF NOT EXISTS (SELECT 1 FROM information_schema.STATISTICS WHERE TABLE_SCHEMA = DATABASE()
                     AND TABLE_NAME = 'proposta_comercial' AND INDEX_NAME = 'uq_proposta_numero') THEN
    ALTER TABLE proposta_comercial ADD UNIQUE KEY uq_proposta_numero (N_PROPOSTA);
  END IF;

  SET vRepetidos = 0;
  SELECT COUNT(*) INTO vRepetidos FROM (
    SELECT COD_INTERNO FROM cad_parametros
    WHERE COD_INTERNO IS NOT NULL GROUP BY COD_INTERNO HAVING COUNT(*) > 1) r;
  IF vRepetidos > 0 THEN
    INSERT INTO schema_avisos (VERSAO, TEXTO)
    SELECT 10, CONCAT('chave uq_parametro_codigo não criada: o código ', COD_INTERNO, ' está em ',
                      COUNT(*), ' parâmetros (códigos ', GROUP_CONCAT(CODIGO ORDER BY CODIGO),
                      '); nada foi apagado')
    FROM cad_parametros WHERE COD_INTERNO IS NOT NULL
    GROUP BY COD_INTERNO HAVING COUNT(*) > 1;
  ELSEIF NOT EXISTS (SELECT 1 FROM information_schema.STATISTICS WHERE TABLE_SCHEMA = DATABASE()
                     AND TABLE_NAME = 'cad_parametros' AND INDEX_NAME = 'uq_parametro_codigo') THEN
    ALTER TABLE cad_parametros ADD UNIQUE KEY uq_parametro_codigo (COD_INTERNO);
  END IF;
END //
DELIMITER ;

DELIMITER //
-- A client without a company name (a person) is listed and searched by the client's name: the
-- search's covering index holds that column too, so the search still reads only the index.
BEGIN NOT ATOMIC
  IF NOT EXISTS (SELECT 1 FROM information_schema.STATISTICS WHERE TABLE_SCHEMA = DATABASE()
                 AND TABLE_NAME = 'cad_clientes' AND INDEX_NAME = 'ix_clientes_pesquisa'
                 AND COLUMN_NAME = 'NOME_DO_CLIENTE') THEN
    DROP INDEX IF EXISTS ix_clientes_pesquisa ON cad_clientes;
    CREATE INDEX ix_clientes_pesquisa ON cad_clientes (RAZAO_SOCIAL, CNPJ, NOME_FANTASIA, CONTATO, NOME_DO_CLIENTE);
  END IF;
END //
DELIMITER ;
