-- Indexes of the start tab's dashboard. Each aggregate reads one range of one index that holds
-- every column it needs (status first, then the date it ranges over, then the amount), so the
-- figures cost the rows that count, never a pass over the whole table.

-- Receivables open and overdue by due date (totals and ageing bands).
CREATE INDEX IF NOT EXISTS ix_cr_situacao_vencimento
  ON finan_contas_receber (SITUACAO, DATA_VENCIMENTO, VALOR);
-- Receivables paid by payment date (money received per month).
CREATE INDEX IF NOT EXISTS ix_cr_situacao_pagamento
  ON finan_contas_receber (SITUACAO, DATA_PAGAMENTO, VALORTOTAL);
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
