-- Demo registries of an environmental analysis laboratory. Keys are taken from each insert
-- (LAST_INSERT_ID) so the data loads into a database that already has rows.

INSERT INTO cad_emitente SET RAZAO_SOCIAL = 'Laboratório Ambiental Vale Verde Ltda', NOME_FANTASIA = 'Vale Verde Análises Ambientais',
  CNPJ = '37.162.548/0001-48', I_E = '123.456.789.110', I_E_M = '45.678-9', EMIAL = 'contato@valeverde-lab.com.br',
  TELEFONE = '(31) 3333-4455', CELULAR = '(31) 99876-5432', CEP = '30140-071', ENDERECO = 'Avenida Afonso Pena',
  NUMERO = '1500', COMPLEMENTO = 'Sala 1203', BAIRRO = 'Funcionários', CIDADE = 'Belo Horizonte', UF = 'MG';

UPDATE configuracoes SET EMPRESA = 'Vale Verde Análises Ambientais', PROPOSTA_CIDADE = 'Belo Horizonte',
  PROPOSTA_EMAIL = 'comercial@valeverde-lab.com.br', PROPOSTA_TELEFONE = '(31) 3333-4455',
  SOLICITACAO_DECLARACAO = 'Declaro que as informações acima foram conferidas e autorizo a execução dos ensaios.',
  FO_005_REV = 'FO-005 Rev. 03', FO_047 = 'Proposta válida por 30 dias a contar da data de emissão.',
  FO_047_ASSINATURTA = 'Departamento Comercial', FO_047_VALOR_PONTO = 'Valor por ponto de coleta',
  FO_047_VALOR_TOTAL = 'Valor total da proposta', FO_047_VALOR_UNITARIO = 'Valor unitário',
  FO_049_REV = 'FO-049 Rev. 05', FO_049_A_REV = 'FO-049A Rev. 02',
  FO_049_DECLARACAO_REV = 'Os resultados referem-se somente às amostras ensaiadas.',
  FO_049_INCERTEZA_REV = 'A incerteza expandida está disponível mediante solicitação.',
  FO_102A_REV = 'FO-102A Rev. 01', FO_102B_REV = 'FO-102B Rev. 01', FO_102C_REV = 'FO-102C Rev. 01',
  FO_102D_REV = 'FO-102D Rev. 01', DATA_ALTERACAO = NOW(), ID_USUARIO = 1
WHERE CODIGO = 1;

-- Banks and accounts with opening balances.
INSERT INTO cad_bancos SET codCOMPE = '001', banco = 'Banco do Brasil S.A.', ID_USUARIO = 1;
SET @banco_bb = LAST_INSERT_ID();
INSERT INTO cad_bancos SET codCOMPE = '104', banco = 'Caixa Econômica Federal', ID_USUARIO = 1;
SET @banco_cef = LAST_INSERT_ID();
INSERT INTO cad_bancos SET codCOMPE = '237', banco = 'Banco Bradesco S.A.', ID_USUARIO = 1;
INSERT INTO cad_bancos SET codCOMPE = '341', banco = 'Itaú Unibanco S.A.', ID_USUARIO = 1;
SET @banco_itau = LAST_INSERT_ID();
INSERT INTO cad_bancos SET codCOMPE = '756', banco = 'Banco Cooperativo Sicoob S.A.', ID_USUARIO = 1;

INSERT INTO cad_contas SET NOME_CONTA = 'Banco do Brasil - Movimento', TIPO_CONTA = 'CORRENTE', BANCO = @banco_bb,
  AGENCIA = '1234-5', CONTA_BANCARIA = 'True', NUMERO_CONTA = '98765', LIMITE = 5000.00,
  SALDO_INICIAL = 25000.00, SALDO_ATUAL = 25000.00, STATUS = 1, ID_USUARIO = 1;
SET @conta_bb = LAST_INSERT_ID();
INSERT INTO cad_contas SET NOME_CONTA = 'Itaú - Cobrança', TIPO_CONTA = 'COBRANÇA', BANCO = @banco_itau,
  AGENCIA = '0457', CONTA_BANCARIA = 'True', NUMERO_CONTA = '11223', LIMITE = 0,
  SALDO_INICIAL = 12500.50, SALDO_ATUAL = 12500.50, STATUS = 1, ID_USUARIO = 1;
INSERT INTO cad_contas SET NOME_CONTA = 'Caixa Interno', TIPO_CONTA = 'CAIXA', BANCO = NULL, CONTA_BANCARIA = 'False', LIMITE = 0,
  SALDO_INICIAL = 800.00, SALDO_ATUAL = 800.00, STATUS = 1, ID_USUARIO = 1;
INSERT INTO cad_contas SET NOME_CONTA = 'Caixa Econômica - Poupança', TIPO_CONTA = 'POUPANÇA', BANCO = @banco_cef,
  AGENCIA = '0088', CONTA_BANCARIA = 'True', NUMERO_CONTA = '12345', LIMITE = 0,
  SALDO_INICIAL = 3000.00, SALDO_ATUAL = 3000.00, STATUS = 0, ID_USUARIO = 1;

-- Payment forms and terms.
INSERT INTO cad_forma_pagamento SET FORMA_PAGAMENTO = 'Boleto Bancário', STATUS = 1, ID_USUARIO = 1;
SET @fp_boleto = LAST_INSERT_ID();
INSERT INTO cad_forma_pagamento SET FORMA_PAGAMENTO = 'PIX', STATUS = 1, ID_USUARIO = 1;
SET @fp_pix = LAST_INSERT_ID();
INSERT INTO cad_forma_pagamento SET FORMA_PAGAMENTO = 'Transferência Bancária', STATUS = 1, ID_USUARIO = 1;
INSERT INTO cad_forma_pagamento SET FORMA_PAGAMENTO = 'Dinheiro', STATUS = 1, ID_USUARIO = 1;
SET @fp_dinheiro = LAST_INSERT_ID();
INSERT INTO cad_forma_pagamento SET FORMA_PAGAMENTO = 'Cheque', STATUS = 0, ID_USUARIO = 1;

INSERT INTO cad_condicao_pagamento SET CONDICAO_PAGAMENTO = 'À vista', FORMA_PAGAMENTO = @fp_pix, MAX_PARCELA = 1,
  PERIODICIDADE = 'Mensal', STATUS = 1, ID_USUARIO = 1;
SET @cp_vista = LAST_INSERT_ID();
INSERT INTO cad_condicao_pagamento SET CONDICAO_PAGAMENTO = '30 dias', FORMA_PAGAMENTO = @fp_boleto, MAX_PARCELA = 1,
  PERIODICIDADE = 'Mensal', STATUS = 1, ID_USUARIO = 1;
SET @cp_30 = LAST_INSERT_ID();
INSERT INTO cad_condicao_pagamento SET CONDICAO_PAGAMENTO = '30/60 dias', FORMA_PAGAMENTO = @fp_boleto, MAX_PARCELA = 2,
  PERIODICIDADE = 'Mensal', STATUS = 1, ID_USUARIO = 1;
INSERT INTO cad_condicao_pagamento SET CONDICAO_PAGAMENTO = '30/60/90 dias', FORMA_PAGAMENTO = @fp_boleto, MAX_PARCELA = 3,
  PERIODICIDADE = 'Mensal', STATUS = 1, ID_USUARIO = 1;
SET @cp_306090 = LAST_INSERT_ID();

-- Matrices.
INSERT INTO cad_matriz SET DESCRICAO = 'Água Superficial', ID_USUARIO = 1;
SET @m_superficial = LAST_INSERT_ID();
INSERT INTO cad_matriz SET DESCRICAO = 'Água Subterrânea', ID_USUARIO = 1;
SET @m_subterranea = LAST_INSERT_ID();
INSERT INTO cad_matriz SET DESCRICAO = 'Efluente', ID_USUARIO = 1;
SET @m_efluente = LAST_INSERT_ID();
INSERT INTO cad_matriz SET DESCRICAO = 'Solo', ID_USUARIO = 1;
INSERT INTO cad_matriz SET DESCRICAO = 'Água para Consumo Humano', ID_USUARIO = 1;
INSERT INTO cad_matriz SET DESCRICAO = 'Sedimento', ID_USUARIO = 1;

-- Parameters with methods and units.
INSERT INTO cad_parametros SET COD_INTERNO = 'P001', PARAMETRO = 'pH', METODOLOGIA = 'SMWW 4500-H+ B', UNIDADE = '-', CUSTO = 18.00, ID_USUARIO = 1;
SET @p_ph = LAST_INSERT_ID();
INSERT INTO cad_parametros SET COD_INTERNO = 'P002', PARAMETRO = 'DBO (5 dias, 20 °C)', METODOLOGIA = 'SMWW 5210 B', UNIDADE = 'mg/L O2', CUSTO = 65.00, ID_USUARIO = 1;
SET @p_dbo = LAST_INSERT_ID();
INSERT INTO cad_parametros SET COD_INTERNO = 'P003', PARAMETRO = 'DQO', METODOLOGIA = 'SMWW 5220 D', UNIDADE = 'mg/L O2', CUSTO = 55.00, ID_USUARIO = 1;
SET @p_dqo = LAST_INSERT_ID();
INSERT INTO cad_parametros SET COD_INTERNO = 'P004', PARAMETRO = 'Oxigênio Dissolvido (OD)', METODOLOGIA = 'SMWW 4500-O G', UNIDADE = 'mg/L O2', CUSTO = 22.00, ID_USUARIO = 1;
SET @p_od = LAST_INSERT_ID();
INSERT INTO cad_parametros SET COD_INTERNO = 'P005', PARAMETRO = 'Turbidez', METODOLOGIA = 'SMWW 2130 B', UNIDADE = 'NTU', CUSTO = 15.00, ID_USUARIO = 1;
SET @p_turbidez = LAST_INSERT_ID();
INSERT INTO cad_parametros SET COD_INTERNO = 'P006', PARAMETRO = 'Coliformes Termotolerantes', METODOLOGIA = 'SMWW 9223 B', UNIDADE = 'NMP/100 mL', CUSTO = 48.00, ID_USUARIO = 1;
SET @p_colif = LAST_INSERT_ID();
INSERT INTO cad_parametros SET COD_INTERNO = 'P007', PARAMETRO = 'Sólidos Totais Dissolvidos', METODOLOGIA = 'SMWW 2540 C', UNIDADE = 'mg/L', CUSTO = 28.00, ID_USUARIO = 1;
SET @p_std = LAST_INSERT_ID();
INSERT INTO cad_parametros SET COD_INTERNO = 'P008', PARAMETRO = 'Chumbo Total', METODOLOGIA = 'SMWW 3120 B (ICP-OES)', UNIDADE = 'mg/L Pb', CUSTO = 42.00, ID_USUARIO = 1;
SET @p_pb = LAST_INSERT_ID();
INSERT INTO cad_parametros SET COD_INTERNO = 'P009', PARAMETRO = 'Ferro Dissolvido', METODOLOGIA = 'SMWW 3120 B (ICP-OES)', UNIDADE = 'mg/L Fe', CUSTO = 38.00, ID_USUARIO = 1;
SET @p_fe = LAST_INSERT_ID();
INSERT INTO cad_parametros SET COD_INTERNO = 'P010', PARAMETRO = 'Manganês Total', METODOLOGIA = 'SMWW 3120 B (ICP-OES)', UNIDADE = 'mg/L Mn', CUSTO = 38.00, ID_USUARIO = 1;
SET @p_mn = LAST_INSERT_ID();
INSERT INTO cad_parametros SET COD_INTERNO = 'P011', PARAMETRO = 'Óleos e Graxas', METODOLOGIA = 'SMWW 5520 B', UNIDADE = 'mg/L', CUSTO = 70.00, ID_USUARIO = 1;
SET @p_og = LAST_INSERT_ID();
INSERT INTO cad_parametros SET COD_INTERNO = 'P012', PARAMETRO = 'Fósforo Total', METODOLOGIA = 'SMWW 4500-P E', UNIDADE = 'mg/L P', CUSTO = 35.00, ID_USUARIO = 1;
SET @p_fosforo = LAST_INSERT_ID();

-- Two regulations with their parameter lists (names and units copied, as the screens do).
INSERT INTO cad_portaria SET DESCRICAO = 'Resolução CONAMA nº 357/2005 - Águas Doces Classe 2', DATA_CADASTRO = CURRENT_DATE, ID_USUARIO = 1;
SET @port_357 = LAST_INSERT_ID();
INSERT INTO cad_portaria_param (COD_PORTARIA, COD_PARAM, PARAMETRO, UNIDADE, ID_USUARIO)
  SELECT @port_357, CODIGO, PARAMETRO, UNIDADE, 1 FROM cad_parametros
  WHERE CODIGO IN (@p_ph, @p_dbo, @p_od, @p_turbidez, @p_colif, @p_std, @p_pb, @p_fe, @p_fosforo) ORDER BY CODIGO;
INSERT INTO cad_portaria SET DESCRICAO = 'Resolução CONAMA nº 430/2011 - Lançamento de Efluentes', DATA_CADASTRO = CURRENT_DATE, ID_USUARIO = 1;
SET @port_430 = LAST_INSERT_ID();
INSERT INTO cad_portaria_param (COD_PORTARIA, COD_PARAM, PARAMETRO, UNIDADE, ID_USUARIO)
  SELECT @port_430, CODIGO, PARAMETRO, UNIDADE, 1 FROM cad_parametros
  WHERE CODIGO IN (@p_ph, @p_dbo, @p_dqo, @p_og, @p_pb, @p_mn) ORDER BY CODIGO;

-- Critical analyses and considerations.
INSERT INTO cad_analise SET COD_INTERNO = 'AC01', ANALISE_CRITICA = 'Prazo de coleta compatível com a disponibilidade da equipe de campo.', ID_USUARIO = 1;
INSERT INTO cad_analise SET COD_INTERNO = 'AC02', ANALISE_CRITICA = 'Métodos solicitados fazem parte do escopo acreditado do laboratório.', ID_USUARIO = 1;
INSERT INTO cad_analise SET COD_INTERNO = 'AC03', ANALISE_CRITICA = 'Frascos e preservantes disponíveis em estoque para a quantidade de amostras.', ID_USUARIO = 1;
INSERT INTO cad_consideracoes SET COD_INTERNO = 'C01', CONSIDERACAO = 'Os frascos de coleta serão fornecidos pelo laboratório, com os preservantes adequados.', ID_USUARIO = 1;
INSERT INTO cad_consideracoes SET COD_INTERNO = 'C02', CONSIDERACAO = 'O prazo para emissão dos relatórios de ensaio é de 15 dias úteis após o recebimento das amostras.', ID_USUARIO = 1;
INSERT INTO cad_consideracoes SET COD_INTERNO = 'C03', CONSIDERACAO = 'Deslocamento da equipe de coleta incluso no valor da proposta.', ID_USUARIO = 1;

-- Clients, engineers and their links.
INSERT INTO cad_clientes SET COD_INTERNO = 'CLI001', PESSOA = 'JURÍDICA', RAZAO_SOCIAL = 'Mineração Serra Azul S.A.',
  NOME_FANTASIA = 'Serra Azul Mineração', NOME_DO_CLIENTE = 'Mineração Serra Azul', CNPJ = '45.123.987/0001-70',
  INSCRICAO_ESTADUAL = '062.345.678.0012', CONTATO = 'Fernanda Albuquerque', EMAIL = 'meioambiente@serraazul.com.br',
  TELEFONE = '(31) 3555-1200', CELULAR = '(31) 98888-1200', CEP = '35400-000', ENDERECO = 'Rodovia MG-356',
  NUMERO = 'km 12', BAIRRO = 'Zona Rural', CIDADE = 'Ouro Preto', UF = 'MG', ID_USUARIO = 1;
SET @cli_serra = LAST_INSERT_ID();
INSERT INTO cad_clientes SET COD_INTERNO = 'CLI002', PESSOA = 'JURÍDICA', RAZAO_SOCIAL = 'Laticínios Boa Vista Ltda',
  NOME_FANTASIA = 'Boa Vista Laticínios', NOME_DO_CLIENTE = 'Laticínios Boa Vista', CNPJ = '28.374.651/0001-60',
  INSCRICAO_ESTADUAL = '367.112.233.0045', CONTATO = 'Ricardo Menezes', EMAIL = 'qualidade@boavista.ind.br',
  TELEFONE = '(32) 3221-7788', CEP = '36010-000', ENDERECO = 'Rua Halfeld', NUMERO = '820',
  BAIRRO = 'Centro', CIDADE = 'Juiz de Fora', UF = 'MG', ID_USUARIO = 1;
SET @cli_boavista = LAST_INSERT_ID();
INSERT INTO cad_clientes SET COD_INTERNO = 'CLI003', PESSOA = 'JURÍDICA', RAZAO_SOCIAL = 'Prefeitura Municipal de Sabará',
  NOME_FANTASIA = 'SAAE Sabará', NOME_DO_CLIENTE = 'Serviço de Água de Sabará', CNPJ = '60.491.827/0001-77',
  CONTATO = 'Juliana Costa', EMAIL = 'saae@sabara.mg.gov.br', TELEFONE = '(31) 3672-7600', CEP = '34505-000',
  ENDERECO = 'Rua Dom Pedro II', NUMERO = '200', BAIRRO = 'Centro', CIDADE = 'Sabará', UF = 'MG', ID_USUARIO = 1;
SET @cli_sabara = LAST_INSERT_ID();
INSERT INTO cad_clientes SET COD_INTERNO = 'CLI004', PESSOA = 'FÍSICA', RAZAO_SOCIAL = 'José Antônio Pereira',
  NOME_DO_CLIENTE = 'José Antônio Pereira', CPF = '529.982.247-25', CONTATO = 'José Antônio',
  TELEFONE = '(31) 99123-4567', CEP = '33400-000', ENDERECO = 'Sítio Recanto das Águas', BAIRRO = 'Zona Rural',
  CIDADE = 'Lagoa Santa', UF = 'MG', ID_USUARIO = 1;

INSERT INTO cad_engenheiro SET NOME = 'Eng. Marcos Vinícius Rocha', EMAIL = 'marcos.rocha@consultambiental.com.br', TELEFONE = '(31) 98765-1111', OBS = 'CREA-MG 123456/D', ID_USUARIO = 1;
SET @eng_marcos = LAST_INSERT_ID();
INSERT INTO cad_engenheiro SET NOME = 'Eng.ª Patrícia Lemos', EMAIL = 'patricia.lemos@serraazul.com.br', TELEFONE = '(31) 98765-2222', OBS = 'CREA-MG 234567/D', ID_USUARIO = 1;
SET @eng_patricia = LAST_INSERT_ID();
INSERT INTO cad_engenheiro SET NOME = 'Eng. Carlos Henrique Duarte', EMAIL = 'carlos.duarte@boavista.ind.br', TELEFONE = '(32) 98765-3333', ID_USUARIO = 1;
SET @eng_carlos = LAST_INSERT_ID();

INSERT INTO cad_clientes_engenheiro SET ID_CLIENTE = @cli_serra, ID_ENGENHEIRO = @eng_patricia, NOME_ENGENHEIRO = 'Eng.ª Patrícia Lemos', ID_USUARIO = 1;
INSERT INTO cad_clientes_engenheiro SET ID_CLIENTE = @cli_serra, ID_ENGENHEIRO = @eng_marcos, NOME_ENGENHEIRO = 'Eng. Marcos Vinícius Rocha', ID_USUARIO = 1;
INSERT INTO cad_clientes_engenheiro SET ID_CLIENTE = @cli_boavista, ID_ENGENHEIRO = @eng_carlos, NOME_ENGENHEIRO = 'Eng. Carlos Henrique Duarte', ID_USUARIO = 1;
INSERT INTO cad_clientes_engenheiro SET ID_CLIENTE = @cli_sabara, ID_ENGENHEIRO = @eng_marcos, NOME_ENGENHEIRO = 'Eng. Marcos Vinícius Rocha', ID_USUARIO = 1;

-- Suppliers.
INSERT INTO cad_fornecedor SET COD_INTERNO = 'FOR001', FORNECEDOR = 'Química Analítica', RAZAO_SOCIAL = 'Química Analítica Reagentes Ltda',
  NOME_FANTASIA = 'QA Reagentes', CNPJ = '73.918.264/0001-00', EMAIL = 'vendas@qareagentes.com.br', TELEFONE = '(11) 4002-8922',
  CEP = '01310-100', ENDERECO = 'Avenida Paulista', NUMERO = '1000', BAIRRO = 'Bela Vista', CIDADE = 'São Paulo', UF = 'SP', STATUS = 1, ID_USUARIO = 1;
SET @for_quimica = LAST_INSERT_ID();
INSERT INTO cad_fornecedor SET COD_INTERNO = 'FOR002', FORNECEDOR = 'Vidraria Minas', RAZAO_SOCIAL = 'Vidraria e Equipamentos Minas Ltda',
  NOME_FANTASIA = 'Vidraria Minas', CNPJ = '91.827.364/0001-03', EMAIL = 'comercial@vidrariaminas.com.br', TELEFONE = '(31) 3201-5566',
  CEP = '30110-000', ENDERECO = 'Rua da Bahia', NUMERO = '455', BAIRRO = 'Centro', CIDADE = 'Belo Horizonte', UF = 'MG', STATUS = 1, ID_USUARIO = 1;
SET @for_vidraria = LAST_INSERT_ID();
INSERT INTO cad_fornecedor SET COD_INTERNO = 'FOR003', FORNECEDOR = 'Calibra Metrologia', RAZAO_SOCIAL = 'Calibra Serviços de Metrologia Ltda',
  NOME_FANTASIA = 'Calibra', CNPJ = '55.667.788/0001-86', EMAIL = 'atendimento@calibra.com.br', TELEFONE = '(31) 3456-7890',
  CEP = '32010-000', ENDERECO = 'Avenida João César de Oliveira', NUMERO = '3200', BAIRRO = 'Eldorado', CIDADE = 'Contagem', UF = 'MG', STATUS = 1, ID_USUARIO = 1;

-- Employees and patrimony.
INSERT INTO cad_funcionarios SET NOME = 'Ana Paula Ribeiro', TELEFONE = '(31) 3333-4456', CELULAR = '(31) 99111-2233', CEP = '30130-000',
  ENDERECO = 'Rua Espírito Santo', NUMERO = '120', BAIRRO = 'Centro', CIDADE = 'Belo Horizonte', STATUS = 1, DATA_CADASTRO = NOW(), ID_USUARIO = 1;
SET @func_ana = LAST_INSERT_ID();
INSERT INTO cad_funcionarios SET NOME = 'Bruno Henrique Santos', CELULAR = '(31) 99222-3344', CEP = '31270-000',
  ENDERECO = 'Avenida Antônio Carlos', NUMERO = '6627', BAIRRO = 'Pampulha', CIDADE = 'Belo Horizonte', STATUS = 1, DATA_CADASTRO = NOW(), ID_USUARIO = 1;
SET @func_bruno = LAST_INSERT_ID();
INSERT INTO cad_funcionarios SET NOME = 'Camila Souza Martins', CELULAR = '(31) 99333-4455', CIDADE = 'Contagem', STATUS = 1, DATA_CADASTRO = NOW(), ID_USUARIO = 1;
INSERT INTO cad_funcionarios SET NOME = 'Diego Fernandes', CELULAR = '(31) 99444-5566', CIDADE = 'Betim', STATUS = 0, DATA_CADASTRO = NOW(), ID_USUARIO = 1;

INSERT INTO cad_patrimonio SET COD_INTERNO = 'PAT001', OBJETO = 'Sonda Multiparâmetro', SERIE = 'YSI-19A100234', MODELO = 'YSI ProDSS',
  CATEGORIA = 'Equipamento de Campo', CONSERVACAO = 'Bom', DEPARTAMENTO = 'Coleta', RESPONSAVEL = @func_bruno,
  DATA_COMPRA = '2021-03-15', NFE_COMPRA = '000123456', CUSTO_ULTIMA_COMPRA = 38500.00, CUSTO_ATUAL = 30000.00, STATUS = 1, EMUSO = 0, DATA_CADASTRO = NOW(), ID_USUARIO = 1;
INSERT INTO cad_patrimonio SET COD_INTERNO = 'PAT002', OBJETO = 'Caixa Térmica 48 L', SERIE = 'CT-48-0007', MODELO = 'Coleman 48 QT',
  CATEGORIA = 'Acondicionamento', CONSERVACAO = 'Bom', DEPARTAMENTO = 'Coleta', RESPONSAVEL = @func_bruno,
  DATA_COMPRA = '2022-07-01', NFE_COMPRA = '000045678', CUSTO_ULTIMA_COMPRA = 620.00, CUSTO_ATUAL = 500.00, STATUS = 1, EMUSO = 0, DATA_CADASTRO = NOW(), ID_USUARIO = 1;
INSERT INTO cad_patrimonio SET COD_INTERNO = 'PAT003', OBJETO = 'Amostrador de Van Dorn', SERIE = 'VD-2L-0315', MODELO = 'Van Dorn 2 L',
  CATEGORIA = 'Equipamento de Campo', CONSERVACAO = 'Regular', DEPARTAMENTO = 'Coleta', RESPONSAVEL = @func_ana,
  DATA_COMPRA = '2019-11-20', NFE_COMPRA = '000009876', CUSTO_ULTIMA_COMPRA = 2300.00, CUSTO_ATUAL = 1500.00, STATUS = 1, EMUSO = 0, DATA_CADASTRO = NOW(), ID_USUARIO = 1;
INSERT INTO cad_patrimonio SET COD_INTERNO = 'PAT004', OBJETO = 'GPS de Navegação', SERIE = 'GAR-64S-5521', MODELO = 'Garmin GPSMAP 64s',
  CATEGORIA = 'Equipamento de Campo', CONSERVACAO = 'Ótimo', DEPARTAMENTO = 'Coleta', RESPONSAVEL = @func_ana,
  DATA_COMPRA = '2023-02-10', NFE_COMPRA = '000112233', CUSTO_ULTIMA_COMPRA = 2900.00, CUSTO_ATUAL = 2700.00, STATUS = 1, EMUSO = 0, DATA_CADASTRO = NOW(), ID_USUARIO = 1;
