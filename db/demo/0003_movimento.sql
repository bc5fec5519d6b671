-- Proposals with points, parameters and considerations; requests made from them; a payable.
-- Identifier codes are six characters from 0-9 and A-Z, shared by a point and its parameters.

INSERT INTO proposta_comercial SET N_PROPOSTA = 'PC-2024/001', DATA = CURRENT_DATE - INTERVAL 3 DAY, COD_CLIENTE = @cli_serra,
  DIST_LABORATORIO = '98 km', MOTIVO_SOLICITA = 'Monitoramento trimestral da condicionante de licença de operação',
  QTD_PONTO = '2', OBS = 'Coleta com acompanhamento do técnico do cliente.', VLOR_PROPOSTA = 1840.00, ID_USUARIO = @admin;
SET @prop1 = LAST_INSERT_ID();
INSERT INTO proposta_ponto_coleta SET COD_PROPOSTA_COMERCIAL = @prop1, LOCAL_COLETA = 'Córrego do Tripuí - montante',
  COD_MATRIZ = @m_superficial, COD_PORTARIA = @port_357, COD_IDENTIFICADOR = 'A7K2Q9', ADD_PARAMETRO = 'S',
  ID_FRASCO = 'F-01', VLR_UNITARIO = 920.00, VLR_TOTAL = 920.00, ID_USUARIO = @admin;
SET @pp1 = LAST_INSERT_ID();
INSERT INTO proposta_parametro (COD_PROPOSTA_PONTO_COLETA, COD_PROPOSTA_COMERCIAL, COD_PARAMETRO, COD_IDENTIFICADOR, ID_USUARIO)
  SELECT @pp1, @prop1, COD_PARAM, 'A7K2Q9', @admin FROM cad_portaria_param WHERE COD_PORTARIA = @port_357 ORDER BY CODIGO;
INSERT INTO proposta_ponto_coleta SET COD_PROPOSTA_COMERCIAL = @prop1, LOCAL_COLETA = 'Córrego do Tripuí - jusante',
  COD_MATRIZ = @m_superficial, COD_PORTARIA = @port_357, COD_IDENTIFICADOR = 'B3M8R1', ADD_PARAMETRO = 'S',
  ID_FRASCO = 'F-02', VLR_UNITARIO = 920.00, VLR_TOTAL = 920.00, ID_USUARIO = @admin;
SET @pp2 = LAST_INSERT_ID();
INSERT INTO proposta_parametro (COD_PROPOSTA_PONTO_COLETA, COD_PROPOSTA_COMERCIAL, COD_PARAMETRO, COD_IDENTIFICADOR, ID_USUARIO)
  SELECT @pp2, @prop1, COD_PARAM, 'B3M8R1', @admin FROM cad_portaria_param WHERE COD_PORTARIA = @port_357 ORDER BY CODIGO;
INSERT INTO proposta_consideracao (COD_PROPOSTA, COD_CONSIDERACAO, CONSIDERACAO, ID_USUARIO)
  SELECT @prop1, COD_INTERNO, CONSIDERACAO, @admin FROM cad_consideracoes WHERE COD_INTERNO IN ('C01', 'C02') ORDER BY CODIGO;

INSERT INTO proposta_comercial SET N_PROPOSTA = 'PC-2024/002', DATA = CURRENT_DATE - INTERVAL 1 DAY, COD_CLIENTE = @cli_boavista,
  DIST_LABORATORIO = '270 km', MOTIVO_SOLICITA = 'Controle do efluente tratado da ETE industrial',
  QTD_PONTO = '1', VLOR_PROPOSTA = 1150.00, ID_USUARIO = @admin;
SET @prop2 = LAST_INSERT_ID();
INSERT INTO proposta_ponto_coleta SET COD_PROPOSTA_COMERCIAL = @prop2, LOCAL_COLETA = 'Saída da ETE',
  COD_MATRIZ = @m_efluente, COD_PORTARIA = @port_430, COD_IDENTIFICADOR = 'C5T4W6', ADD_PARAMETRO = 'N',
  ID_FRASCO = 'E-01', VLR_UNITARIO = 1150.00, VLR_TOTAL = 1150.00, ID_USUARIO = @admin;
INSERT INTO proposta_consideracao (COD_PROPOSTA, COD_CONSIDERACAO, CONSIDERACAO, ID_USUARIO)
  SELECT @prop2, COD_INTERNO, CONSIDERACAO, @admin FROM cad_consideracoes WHERE COD_INTERNO = 'C03';

-- A request imported from the first proposal, and one still waiting for its import.
INSERT INTO solicitacao_ensaio SET NUMERO_SOLICIT = 'SE-2024/001', DATA = CURRENT_DATE, SOLICIT_CLIENTE = @cli_serra,
  ID_ENGENHEIRO = @eng_patricia, COD_PROPOSTA_COMERCIAL = @prop1, PROP_COMERCIAL = 'PC-2024/001', COPIARPROPOSTA = 1,
  PROPOSTA = 'S', USO_PREVISTO = 'Atendimento a condicionante ambiental', EXIGENCIA = 'Resolução CONAMA 357/2005',
  DIST_APRO_LAB = '98 km', AMOSTRAGEM = 'Realizada pelo laboratório', QTD_AMOSTRA = '2', PRAZO_COLETA = '5 dias úteis',
  REALIZA_ENSAIOS = 'Laboratório próprio', FORMA_ENTREGA_REL = 'E-mail (PDF assinado)', FORMA_AUT_CLIENTE = 'Aceite da proposta por e-mail',
  RESULTADO_AVALIACAO = 'Solicitação aprovada', AGENDAMENTO = 'A combinar com o cliente', RESPONSAVEL_ATENDIMENTO = 'Ana Paula Ribeiro',
  VALOR_TOTAL = 1840.00, COD_FORMA_PAGAMENTO = @fp_boleto, FORMA_PAGAMENTO = 'Boleto Bancário', ID_USUARIO = @admin;
SET @sol1 = LAST_INSERT_ID();
INSERT INTO solicitacao_ponto_coleta (COD_SOLICITACAO_ENSAIO, LOCAL_COLETA, COD_MATRIZ, COD_PORTARIA, COD_IDENTIFICADOR,
    ADD_PARAMETRO, ID_FRASCO, ID_AMOSTRA, VALOR_AMOSTRA, COORD_LONG, COORD_LAT, ID_USUARIO)
  VALUES (@sol1, 'Córrego do Tripuí - montante', @m_superficial, @port_357, 'D9F1H3', 'S', 'F-01', 'AM-0001', 920.00, '-43.5089', '-20.3856', @admin);
SET @sp1 = LAST_INSERT_ID();
INSERT INTO solicitacao_parametro (COD_SOLICITACAO_PONTO_COLETA, COD_SOLICITACAO_ENSAIO, COD_PARAMETRO, COD_IDENTIFICADOR, ID_USUARIO)
  SELECT @sp1, @sol1, COD_PARAMETRO, 'D9F1H3', @admin FROM proposta_parametro WHERE COD_PROPOSTA_PONTO_COLETA = @pp1 ORDER BY CODIGO;
INSERT INTO solicitacao_ponto_coleta (COD_SOLICITACAO_ENSAIO, LOCAL_COLETA, COD_MATRIZ, COD_PORTARIA, COD_IDENTIFICADOR,
    ADD_PARAMETRO, ID_FRASCO, ID_AMOSTRA, VALOR_AMOSTRA, COORD_LONG, COORD_LAT, ID_USUARIO)
  VALUES (@sol1, 'Córrego do Tripuí - jusante', @m_superficial, @port_357, 'E2G6J8', 'S', 'F-02', 'AM-0002', 920.00, '-43.5012', '-20.3901', @admin);
SET @sp2 = LAST_INSERT_ID();
INSERT INTO solicitacao_parametro (COD_SOLICITACAO_PONTO_COLETA, COD_SOLICITACAO_ENSAIO, COD_PARAMETRO, COD_IDENTIFICADOR, ID_USUARIO)
  SELECT @sp2, @sol1, COD_PARAMETRO, 'E2G6J8', @admin FROM proposta_parametro WHERE COD_PROPOSTA_PONTO_COLETA = @pp2 ORDER BY CODIGO;
INSERT INTO solicitacao_analise (COD_SOLICITACAO, COD_ANALISE, ANALISE_CRITICA, ID_USUARIO)
  SELECT @sol1, COD_INTERNO, ANALISE_CRITICA, @admin FROM cad_analise ORDER BY CODIGO;

INSERT INTO solicitacao_ensaio SET NUMERO_SOLICIT = 'SE-2024/002', DATA = CURRENT_DATE, SOLICIT_CLIENTE = @cli_boavista,
  ID_ENGENHEIRO = @eng_carlos, COD_PROPOSTA_COMERCIAL = @prop2, PROP_COMERCIAL = 'PC-2024/002', COPIARPROPOSTA = 1,
  PROPOSTA = 'N', QTD_AMOSTRA = '1', PRAZO_COLETA = '10 dias úteis', VALOR_TOTAL = 1150.00,
  COD_FORMA_PAGAMENTO = @fp_pix, FORMA_PAGAMENTO = 'PIX', ID_USUARIO = @admin;

-- A payable in three instalments on the 30/60/90 term.
INSERT INTO finan_contas_pagar (DATA_LANCAMENTO, DATA_VENCIMENTO, TIPO_DESPESA, DESCRICAO, NOTA_FISCAL, FORNECEDOR,
    FORMA_PAGAMENTO, CONDICAO_PAGAMENTO, VALOR, QTDPARCELAS, JUROSMULTA, VALORTOTAL, ID_USUARIO, OBSERVACAO)
  VALUES
  (CURRENT_DATE, CURRENT_DATE + INTERVAL 1 MONTH, 'Parcelamento', 'Reagentes para metais (ICP-OES)', 'NF 45871', @for_quimica,
   @fp_boleto, @cp_306090, 1200.00, '1/3', 0, 1200.00, @admin, 'Pedido 2024-118'),
  (CURRENT_DATE, CURRENT_DATE + INTERVAL 2 MONTH, 'Parcelamento', 'Reagentes para metais (ICP-OES)', 'NF 45871', @for_quimica,
   @fp_boleto, @cp_306090, 1200.00, '2/3', 0, 1200.00, @admin, 'Pedido 2024-118'),
  (CURRENT_DATE, CURRENT_DATE + INTERVAL 3 MONTH, 'Parcelamento', 'Reagentes para metais (ICP-OES)', 'NF 45871', @for_quimica,
   @fp_boleto, @cp_306090, 1200.00, '3/3', 0, 1200.00, @admin, 'Pedido 2024-118');

-- Marks the demo data as loaded (checked before loading again).
INSERT INTO demo_marker (NOME) VALUES ('demo');
