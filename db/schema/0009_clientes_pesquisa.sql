-- The search dialog's client search matches a part of the name or of the CNPJ anywhere in the
-- text and lists the first 50 by name. No index can seek such a match, so every client is looked
-- at; with this index holding every column the dialog reads, that walk reads only the index in
-- name order and stops at the fiftieth hit, instead of fetching each client's row on the way
-- (about 200,000 page reads at 100,000 clients).
-- It starts with the name, so it also serves everything the name-only index served.
CREATE INDEX IF NOT EXISTS ix_clientes_pesquisa ON cad_clientes (RAZAO_SOCIAL, CNPJ, NOME_FANTASIA, CONTATO);
DROP INDEX IF EXISTS ix_clientes_razao ON cad_clientes;
