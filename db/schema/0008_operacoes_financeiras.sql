-- Money movements carry the id of the operation that made them (a settlement, a transfer, a bill),
-- chosen by the client before its first attempt. When the answer to a COMMIT is lost and the
-- client runs the operation again, it finds its own id stored and does not move the money twice.
-- The settled instalment, the transfer and the bill hold the id once (unique); each movement row
-- names the operation it belongs to.

ALTER TABLE finan_transacoes ADD COLUMN IF NOT EXISTS ID_OPERACAO CHAR(36) NULL,
  ADD KEY IF NOT EXISTS ix_trans_operacao (ID_OPERACAO);
ALTER TABLE finan_trans_contas ADD COLUMN IF NOT EXISTS ID_OPERACAO CHAR(36) NULL,
  ADD UNIQUE KEY IF NOT EXISTS ux_trans_contas_operacao (ID_OPERACAO);
ALTER TABLE finan_contas_pagar ADD COLUMN IF NOT EXISTS ID_OPERACAO CHAR(36) NULL,
  ADD UNIQUE KEY IF NOT EXISTS ux_contas_pagar_operacao (ID_OPERACAO);
ALTER TABLE finan_contas_receber ADD COLUMN IF NOT EXISTS ID_OPERACAO CHAR(36) NULL,
  ADD UNIQUE KEY IF NOT EXISTS ux_contas_receber_operacao (ID_OPERACAO);
ALTER TABLE finan_faturamento ADD COLUMN IF NOT EXISTS ID_OPERACAO CHAR(36) NULL,
  ADD UNIQUE KEY IF NOT EXISTS ux_faturamento_operacao (ID_OPERACAO);
