# Every SQL statement the client sends to the database, one per line, exactly as the client
# writes it. "\r" and "\t" stand for a carriage return and a tab and are turned into those
# characters before the statement is prepared; ":Name" placeholders become "?".
# Lines starting with "#" and empty lines are ignored.

select * from CAD_ANALISE where \rUPPER(ANALISE_CRITICA) like UPPER(:ANALISE) or\rCOD_INTERNO LIKE :COD_INTERNO \rorder by codigo
select * from CAD_ANALISE order by codigo
SELECT * FROM cad_bancos cb \rWHERE cb.codCOMPE = :COMPE OR \rupper(cb.banco) LIKE UPPER(:Consulta) \rORDER BY cb.banco
SELECT * FROM cad_bancos cb ORDER BY cb.banco
select * from CAD_CLIENTES where \rUPPER(NOME_FANTASIA) like UPPER(:CONSULTA) or \rUPPER(RAZAO_SOCIAL) like UPPER(:CONSULTA) or \rCNPJ LIKE :CONSULTA or \rCOD_INTERNO LIKE :CONSULTA \rorder by codigo limit 50
select * from CAD_CLIENTES order by codigo
select * from cad_clientes_engenheiro where UPPER(NOME_ENGENHEIRO) like UPPER(:CONSULTA) and ID_CLIENTE = :IDCliente order by codigo
select * from cad_clientes_engenheiro order by codigo
select cp.*, \rfp.forma_pagamento desc_Pagamento \rfrom CAD_CONDICAO_PAGAMENTO cp \rleft join cad_forma_pagamento fp on fp.codigo = cp.forma_pagamento \rwhere UPPER(cp.CONDICAO_PAGAMENTO) like UPPER(:CONSULTA) AND cp.STATUS = :Status \rorder by codigo
select * from CAD_CONDICAO_PAGAMENTO order by codigo
select * from configuracoes where \rcodigo = :codigo order by codigo
select * from configuracoes order by codigo
select * \rfrom CAD_CONSIDERACOES cd \rwhere UPPER(cd.consideracao) like upper(:Consideracao) or \rcd.cod_interno like :COD_INTERNO\rorder by codigo
select * from CAD_CONSIDERACOES order by codigo
SELECT cc.*, cb.banco nomeBanco \rfrom cad_contas cc \rLEFT JOIN cad_bancos cb ON cb.codigo = cc.BANCO \rwhere UPPER(cc.NOME_CONTA) like UPPER(:CONSULTA) AND cc.STATUS = :STATUS \rorder by cc.codigo
select * from CAD_CONTAS order by codigo
select * from cad_emitente where \rUPPER(NOME_FANTASIA) like UPPER(:FANTASIA) or \rUPPER(RAZAO_SOCIAL) like UPPER(:RAZAO) or \rCNPJ LIKE :CNPJ \rorder by codigo
select * from cad_emitente order by codigo
select * from cad_engenheiro where UPPER(NOME) like UPPER(:CONSULTA) order by codigo
select * from cad_engenheiro order by codigo
SELECT cf.* \rFROM CAD_FORNECEDOR cf WHERE \rUPPER(cf.NOME_FANTASIA) like UPPER(:CONSULTA) and cf.STATUS = :STATUS OR \rUPPER(cf.RAZAO_SOCIAL) like UPPER(:CONSULTA) and cf.STATUS = :STATUS OR \rUPPER(cf.CNPJ) like UPPER(:CONSULTA) and cf.STATUS = :STATUS \rORDER BY cf.NOME_FANTASIA
select * from CAD_FORNECEDOR order by codigo
select * from CAD_FORMA_PAGAMENTO where \rUPPER(FORMA_PAGAMENTO) like UPPER(:CONSULTA) AND STATUS = :Status \rorder by codigo
select * from CAD_FORMA_PAGAMENTO order by codigo
select * from Cad_funcionarios \rwhere UPPER(NOME) LIKE UPPER(:NOME) and STATUS = :STATUS \rorder by codigo
select * from Cad_funcionarios order by codigo
select * from cad_matriz cm where UPPER(cm.descricao) like upper(:Descricao) order by codigo
select * from cad_matriz  order by codigo
select \rp.* \rfrom Cad_parametros p \rwhere upper(p.parametro) like upper(:PARAMETRO) or \rupper(p.metodologia) like upper(:METODOLOGIA) \rorder by p.parametro
select * from Cad_parametros  order by codigo
select \rp.*, \rf.nome NOME_RESPONSAVEL \rfrom cad_patrimonio p \rleft join cad_funcionarios f on f.codigo = p.responsavel where \rUPPER(p.objeto) LIKE UPPER(:Consulta) and p.status = :STATUS or \rUPPER(p.serie) LIKE UPPER(:Consulta) and p.status = :STATUS \rorder by p.codigo
select * from cad_patrimonio order by codigo
DELETE FROM cad_clientes_engenheiro WHERE ID_CLIENTE = :CODIGO
select * from cad_clientes_engenheiro where ID_CLIENTE = :Codigo
INSERT INTO cad_clientes_engenheiro SET ID_CLIENTE      = :ID_CLIENTE,ID_ENGENHEIRO   = :ID_ENGENHEIRO,NOME_ENGENHEIRO = :NOME_ENGENHEIRO, ID_USUARIO \t\t = :ID_USUARIO
select * from cad_clientes where Codigo = :Codigo
INSERT INTO cad_clientes SET COD_INTERNO         = :COD_INTERNO,NOME_DO_CLIENTE     = :NOME_DO_CLIENTE,NOME_FANTASIA       = :NOME_FANTASIA,RAZAO_SOCIAL \t\t   = :RAZAO_SOCIAL,CNPJ \t\t\t\t\t     = :CNPJ,INSCRICAO_ESTADUAL  = :INSCRICAO_ESTADUAL,INSCRICAO_MUNICIPAL = :INSCRICAO_MUNICIPAL,CPF                 = :CPF,PESSOA              = :PESSOA,ENDERECO            = :ENDERECO,NUMERO              = :NUMERO,COMPLEMENTO         = :COMPLEMENTO,BAIRRO              = :BAIRRO,CEP                 = :CEP,CIDADE              = :CIDADE,UF                  = :UF,TELEFONE            = :TELEFONE,CELULAR             = :CELULAR,FAX                 = :FAX,EMAIL               = :EMAIL,CONTATO             = :CONTATO,ID_USUARIO          = :ID_USUARIO
select max(codigo) as max from cad_clientes
select * from cad_usuario where Upper(USUARIO) = Upper(:USUARIO) AND SENHA = :SENHA
select * from cad_usuario where Upper(USUARIO) = Upper(:USUARIO) and STATUS = 1 order by CODIGO
select SENHA from cad_usuario where CODIGO = :CODIGO and STATUS = 1
update cad_usuario set SENHA = :SENHA where CODIGO = :CODIGO and SENHA = :ANTIGA
select u.* \rfrom cad_usuario u \rwhere upper(u.usuario) like upper(:Consulta) AND u.STATUS = :Status or \rupper(u.nome_completo) like upper(:Consulta) AND u.STATUS = :Status \rorder by codigo
select u.* from cad_usuario u order by codigo
delete from CAD_USUARIOS_PERMISSOES where ID_USUARIO = :USUARIO
select * from CAD_USUARIOS_PERMISSOES where ID_USUARIO = :USUARIO order by codigo
INSERT INTO cad_usuarios_permissoes SET ID_USUARIO = :ID_USUARIO, ACESSO     = :ACESSO
select \rP.CODIGO, \rP.N_PROPOSTA, \rP.DATA, \rP.COD_CLIENTE, \rC.Razao_Social, \rC.CNPJ, \rC.COD_INTERNO, \rP.DIST_LABORATORIO, \rP.MOTIVO_SOLICITA, \rP.QTD_PONTO, \rP.OBS, \rP.ID_USUARIO, \rP.DATA_ALTERACAO, \rP.VLOR_PROPOSTA \rfrom proposta_comercial p \rjoin cad_clientes C on C.Codigo = P.Cod_Cliente where \rUPPER(C.Razao_Social) like UPPER(:Consulta) and p.DATA between :DataInicial AND :Datafinal or \rC.CNPJ like :Consulta and p.DATA between :DataInicial AND :Datafinal or \rN_PROPOSTA like :Consulta and p.DATA between :DataInicial AND :Datafinal \rorder by Data, N_Proposta
select * from proposta_comercial order by codigo
select \rpc.*, \rcm.descricao Matriz, \rpo.descricao Portaria, \rcase \rwhen PC.add_parametro = 'S' then 1 \rwhen PC.add_parametro = 'N' then 2 \rEND ICONE \rfrom proposta_ponto_coleta pc \rjoin cad_matriz cm on cm.codigo = pc.cod_matriz \rjoin cad_portaria po on po.codigo = pc.cod_portaria \rWHERE pc.COD_PROPOSTA_COMERCIAL = :codigo \rorder by pc.codigo
select * from proposta_ponto_coleta order by codigo
select P.*, \rR.PARAMETRO, \rR.METODOLOGIA, \rR.CUSTO \rfrom proposta_parametro P \rleft join cad_parametros R ON R.CODIGO = P.COD_PARAMETRO \rWHERE UPPER(PARAMETRO) LIKE UPPER(:CONSULTA) and \rP.COD_PROPOSTA_PONTO_COLETA = :CODIGO \rorder by P.COD_PROPOSTA_PONTO_COLETA, R.PARAMETRO
select * from proposta_parametro order by codigo
select \rpc.* \rfrom proposta_consideracao pc \rWHERE pc.cod_proposta = :codigo \rORDER BY pc.COD_CONSIDERACAO
select * from proposta_consideracao order by codigo
delete from PROPOSTA_CONSIDERACAO where COD_PROPOSTA = :CODIGO
delete from PROPOSTA_PARAMETRO where COD_PROPOSTA_COMERCIAL = :CODIGO
delete from PROPOSTA_PONTO_COLETA where COD_PROPOSTA_COMERCIAL = :CODIGO
update proposta_ponto_coleta set add_parametro  = :AddParametro,DATA_ALTERACAO = :DataAlteracao where codigo   = :codigo
update proposta_comercial set dist_laboratorio = :Value,DATA_ALTERACAO   = :DataAlteracao where codigo     = :codigo
select * from proposta_comercial pc where pc.codigo = :Codigo
INSERT INTO proposta_comercial SET N_PROPOSTA       = :NProposta,COD_CLIENTE      = :IdCliente,DIST_LABORATORIO = :Distancia,MOTIVO_SOLICITA  = :Motivo,QTD_PONTO        = :QtdPonto,OBS              = :Obs,\rVLOR_PROPOSTA    = :Valor,ID_USUARIO       = :IdUsuario
select max(codigo) as max from proposta_comercial
select * from proposta_consideracao where Cod_Proposta = :Codigo
INSERT INTO proposta_consideracao SET COD_PROPOSTA     = :IdProposta,COD_CONSIDERACAO = :IdConsideracao,CONSIDERACAO     = :Consideracao,ID_USUARIO       = :IdUsuario
select * from proposta_ponto_coleta ppc where ppc.cod_proposta_comercial = :Codigo
INSERT INTO proposta_ponto_coleta SET COD_PROPOSTA_COMERCIAL = :IdProposta,LOCAL_COLETA           = :LocalColeta,COD_MATRIZ             = :IdMatriz,COD_PORTARIA           = :IdPortaria,COD_IDENTIFICADOR      = :CodIdentificador,ADD_PARAMETRO          = :AddParametro,ID_FRASCO              = :IdFrasco,VLR_UNITARIO           = :Unitario,VLR_TOTAL              = :Total,ID_USUARIO             = :IdUsuario
select max(codigo) as max from proposta_ponto_coleta
select * from proposta_parametro pp where pp.COD_PROPOSTA_PONTO_COLETA = :Codigo
INSERT INTO proposta_parametro SET COD_PROPOSTA_PONTO_COLETA = :IdPontoColeta,COD_PARAMETRO             = :IdParametro,COD_PROPOSTA_COMERCIAL    = :IdProposta,COD_IDENTIFICADOR         = :CodIdentificador,ID_USUARIO                = :IdUsuario
select * from cad_portaria_param pp where pp.cod_portaria = :Codigo
select ADD_PARAMETRO from proposta_ponto_coleta where CODIGO = :Codigo for update
INSERT INTO proposta_parametro SET COD_PROPOSTA_PONTO_COLETA = :IdPontoColeta,COD_PROPOSTA_COMERCIAL    = :IdProposta,COD_PARAMETRO             = :IdParametro,COD_IDENTIFICADOR         = :CodIdentificador,ID_USUARIO                = :IdUsuario
select P.*, \rC.Razao_Social, \rC.CNPJ, \rC.ENDERECO, \rC.NUMERO, \rC.CIDADE, \rC.UF, \rC.COD_INTERNO, \rC.BAIRRO, \rC.CONTATO, \rC.TELEFONE, \rC.CEP, \rC.COMPLEMENTO, \rC.CELULAR, \rC.EMAIL, \rCE.NOME NOME_ENGENHEIRO \rfrom solicitacao_ensaio p \rleft join cad_clientes as C on C.Codigo = P.SOLICIT_CLIENTE \rleft join cad_engenheiro as CE on CE.Codigo = P.ID_ENGENHEIRO \rwhere Razao_Social like :Consulta and Data between :DataInicial AND :DataFinal or \rCNPJ like :Consulta and Data between :DataInicial AND :DataFinal or \rNUMERO_SOLICIT like :Consulta and Data between :DataInicial AND :DataFinal \rorder by NUMERO_SOLICIT desc, Data
select * from solicitacao_ensaio order by codigo
select \rsp.*, \rm.descricao DESC_MATRIZ, \rpo.descricao DESC_PORTARIA, \rcase \rwhen sp.add_parametro = 'S' then 1 \rwhen sp.add_parametro = 'N' then 2 \rEND ICONE \rfrom solicitacao_ponto_coleta sp \rleft join cad_matriz m on m.codigo = sp.cod_matriz \rleft join cad_portaria po on po.codigo = sp.cod_portaria \rWHERE sp.COD_SOLICITACAO_ENSAIO = :Codigo \rorder by local_coleta
select * from solicitacao_ponto_coleta order by codigo
SELECT *, p.PARAMETRO, p.METODOLOGIA, p.UNIDADE \rFROM solicitacao_parametro sp \rLEFT JOIN cad_parametros p ON p.CODIGO = sp.COD_PARAMETRO \rWHERE sp.cod_solicitacao_ponto_coleta = :codigo order by sp.cod_solicitacao_ponto_coleta
select \rsa.* \rfrom solicitacao_analise sa \rWHERE sa.COD_SOLICITACAO = :CODIGO \rorder by sa.Cod_Solicitacao
select * from solicitacao_analise order by codigo
SELECT * FROM proposta_ponto_coleta ppc WHERE ppc.COD_PROPOSTA_COMERCIAL = :Codigo
INSERT INTO solicitacao_ponto_coleta SET COD_SOLICITACAO_ENSAIO = :IdSolicitacao,LOCAL_COLETA           = :LocalColeta, COD_MATRIZ             = :IdMatriz, COD_PORTARIA           = :IdPortaria, COD_IDENTIFICADOR      = :CodIdentificador, ADD_PARAMETRO          = :AddParametro, ID_FRASCO              = :IDFrasco, VALOR_AMOSTRA          = :ValorAmostra, ID_USUARIO             = :IdUsuario
select max(codigo) as max from solicitacao_ponto_coleta
SELECT * FROM proposta_parametro pp WHERE pp.COD_PROPOSTA_PONTO_COLETA = :Codigo
INSERT INTO solicitacao_parametro SET COD_SOLICITACAO_PONTO_COLETA = :IdPontoColeta,COD_SOLICITACAO_ENSAIO    = :IdProposta,COD_PARAMETRO             = :IdParametro,COD_IDENTIFICADOR         = :CodIdentificador,ID_USUARIO                = :IdUsuario
update solicitacao_ensaio pc set pc.PROPOSTA           = :Proposta,pc.DATA_ALTERACAO     = :DataAlteracao where pc.codigo       = :codigo
select * from solicitacao_ensaio se where se.codigo = :Codigo
select max(codigo) as max from SOLICITACAO_ENSAIO
INSERT INTO solicitacao_ensaio SET  \rID_ENGENHEIRO            = :ENGENHEIRO, \rSOLICIT_CLIENTE          = :Cliente, \rNUMERO_SOLICIT           = :NuSolicitacao, \rCOD_PROPOSTA_COMERCIAL   = :IdProposta, \rPROP_COMERCIAL           = :PropComercial, \rCOPIARPROPOSTA           = :CopiarProposta, \rPROPOSTA                 = :Proposta, \rUSO_PREVISTO             = :UsoPrevisto, \rEXIGENCIA                = :Exigencia, \rDIST_APRO_LAB            = :Distancia, \rAMOSTRAGEM               = :Amostragem, \rQTD_AMOSTRA              = :QtdAmostra, \rPRAZO_COLETA             = :PrazoColeta, \rREALIZA_ENSAIOS          = :Ensaios, \rFORMA_ENTREGA_REL        = :EntregaRel, \rFORMA_AUT_CLIENTE        = :AutCliente, \rRESULTADO_AVALIACAO      = :Resultado, \rAGENDAMENTO              = :Agendamento, \rRESPONSAVEL_ATENDIMENTO  = :Responsavel, \rVALOR_TOTAL              = :ValorTotal, \rCOD_FORMA_PAGAMENTO      = :IdFormaPaga, \rFORMA_PAGAMENTO          = :FomaPagamento, \rOBS                      = :Obs, \rADD_PONTO_COLETA         = :AddPontoColeta, \rADD_PARAMETROS           = :AddParametros, \rSTATUS                   = :Status, \rFINANCEIRO               = :Financeiro, \rDATA_FECHAMENTO          = :DtFechamento, \rDATA_REABERTURA          = :DtReabertura, \rUSUARIO_FECHAMENTO       = :UsuFechamento, \rUSUARIO_REABERTURA       = :UsuReabertura, \rEM_COLETA                = :EmColeta, \rCOLETOU                  = :Coletou,ID_USUARIO               = :IdUsuario
select * from solicitacao_analise sa where sa.cod_solicitacao = :Codigo
INSERT INTO solicitacao_analise SET COD_SOLICITACAO = :IdSolicitacao, COD_ANALISE     = :CodAnalise, ANALISE_CRITICA = :AnaliseCritica,ID_USUARIO      = :IdUsuario
select * from solicitacao_ponto_coleta spc where spc.cod_solicitacao_ensaio = :Codigo
INSERT INTO solicitacao_ponto_coleta SET COD_SOLICITACAO_ENSAIO = :IdSolicitacao,LOCAL_COLETA           = :LocalColeta,COD_MATRIZ             = :IdMatriz,COD_PORTARIA           = :IdPortaria,COD_IDENTIFICADOR      = :CodIdentificador,ADD_PARAMETRO          = :AddParametro,ID_FRASCO              = :IDFrasco,ID_AMOSTRA             = :IdAmostra,VALOR_AMOSTRA          = :ValorAmostra,COORD_LONG             = :Longitude,COORD_LAT              = :Latitude,ID_USUARIO             = :IdUsuario
select * from solicitacao_parametro sp where sp.COD_SOLICITACAO_PONTO_COLETA = :Codigo
INSERT INTO solicitacao_parametro SET COD_SOLICITACAO_PONTO_COLETA = :IdPonto, COD_SOLICITACAO_ENSAIO       = :IdSolicitacao, COD_PARAMETRO                = :IdParametro, COD_IDENTIFICADOR            = :CodIdentificador,ID_USUARIO                   = :IdUsuario
INSERT INTO solicitacao_parametro SET COD_SOLICITACAO_PONTO_COLETA = :IdPontoColeta, COD_SOLICITACAO_ENSAIO       = :IdSolicitacao, COD_PARAMETRO                = :IdParametro, COD_IDENTIFICADOR            = :CodIdentificador,ID_USUARIO                   = :IdUsuario
update solicitacao_ensaio pc set pc.EM_COLETA      = :EmColeta,pc.DATA_ALTERACAO = :DataAlteracao where pc.codigo   = :Codigo
update solicitacao_ponto_coleta pc set pc.add_parametro  = :AddParametro where pc.codigo   = :Codigo
update solicitacao_ensaio pc set pc.FINANCEIRO     = :Financeiro,pc.DATA_ALTERACAO = :DataAlteracao where pc.codigo   = :Codigo
DELETE FROM solicitacao_analise where COD_SOLICITACAO = :CODIGO
DELETE FROM solicitacao_parametro where COD_SOLICITACAO_PONTO_COLETA = :CODIGO
DELETE FROM solicitacao_parametro where COD_SOLICITACAO_ENSAIO = :CODIGO
DELETE FROM solicitacao_ponto_coleta where COD_SOLICITACAO_ENSAIO = :CODIGO
SELECT \r p.* \rFROM Cad_PORTARIA p \rWHERE upper(p.DESCRICAO) LIKE UPPER(:DESCRICAO) order by p.DESCRICAO
select * from Cad_PORTARIA order by DESCRICAO 
SELECT * \rFROM Cad_PORTARIA_PARAM P where\rP.cod_portaria = :Codigo AND UPPER(P.PARAMETRO) LIKE UPPER(:Consulta) \rORDER BY P.parametro
select * from Cad_PORTARIA_PARAM order by parametro
DELETE FROM Cad_PORTARIA_PARAM WHERE COD_PORTARIA = :CODIGO
select \res.*, \rf.nome NOME_FUNCIONARIO, \rcc.RAZAO_SOCIAL \rfrom EXPEDICAO_SAIDA es \rLEFT join cad_funcionarios f on f.codigo = es.funcionario \rLEFT JOIN CAD_CLIENTES cc ON cc.CODIGO = es.COD_CLIENTE WHERE \rupper(es.numero_solicitacao) like upper(:Consulta) and es.status = :status OR \rupper(f.NOME) like upper(:Consulta) and es.status = :status OR \rupper(cc.RAZAO_SOCIAL) like upper(:Consulta) and es.status = :status \rORDER BY es.DATASAIDA
select * from EXPEDICAO_SAIDA order by codigo
select \rep.*, \rp.objeto, \rp.serie, \rp.Categoria, \rp.COD_INTERNO, \res.datasaida, \rf.nome NOME_FUNCIONARIO, \rse.numero_solicit NUMERO_SOLICITACAO\rfrom expedicao_patrimonio ep \rleft join cad_patrimonio p on p.codigo = ep.patrimonio \rleft join expedicao_saida es on es.codigo = ep.expedicao_saida \rleft join cad_funcionarios f on f.codigo = es.funcionario \rleft join solicitacao_ensaio se on se.codigo = es.cod_solicitacao where \rep.EXPEDICAO_SAIDA = :Consulta and p.SERIE like :Serie \rorder by ep.codigo
select * from expedicao_patrimonio order by codigo
select \rse.codigo, \rse.data, \rse.solicit_cliente, \rse.numero_solicit, \rc.Razao_Social, \rse.qtd_amostra, \rse.prazo_coleta \rfrom solicitacao_ensaio se \rjoin cad_clientes c on c.codigo = se.solicit_cliente where\rse.CODIGO = :Consulta 
UPDATE cad_patrimonio SET EMUSO          = :EmUso,DATA_ALTERACAO = :DataAlteracao WHERE CODIGO   = :Codigo
update expedicao_saida pc set \rpc.STATUS          = :Status,pc.DATAHORARETORNO = :DtRetorno,pc.USUARIO_RETORNO = :UsuRetorno,pc.DATA_ALTERACAO  = :DataAlteracao where pc.codigo    = :Codigo
SELECT * FROM EXPEDICAO_PATRIMONIO ep WHERE ep.EXPEDICAO_SAIDA = :CODIGO
DELETE FROM EXPEDICAO_SAIDA WHERE CODIGO = :CODIGO
select * from FINAN_CONTAS_PAGAR order by codigo
select * from FINAN_CONTAS_RECEBER order by codigo
select F.* from finan_faturamento as F order by F.codigo
select ft.* from finan_transacoes ft
select tc.* from finan_trans_contas tc
select R.*, \rC.Razao_Social, \rC.CNPJ, \rcp.condicao_pagamento desc_Condicao_Pagamento, \rfp.forma_pagamento desc_Forma_Pagamento, \rcase \rwhen R.SITUACAO = 'P' then 2 \rwhen R.SITUACAO = 'V' then 3 else 1 \rEND ICONE, \rcase \rwhen R.SITUACAO = 'A' THEN 'ABERTO' \rwhen R.SITUACAO = 'V' THEN 'VENCIDO' \rwhen R.SITUACAO = 'P' THEN 'PAGO' \rEND DESC_SITUACAO \rfrom FINAN_CONTAS_PAGAR R \rleft join cad_fornecedor C on C.Codigo = R.fornecedor \rleft join cad_condicao_pagamento cp on cp.codigo = R.condicao_pagamento \rleft join cad_forma_pagamento fp on fp.codigo = r.forma_pagamento where \rUPPER(Razao_Social) like UPPER(:CONSULTA) and DATA_VENCIMENTO between :DataInicial AND :DataFinal and UPPER(SITUACAO) like UPPER(:SITUACAO) or \rCNPJ like :CONSULTA and DATA_VENCIMENTO between :DataInicial AND :DataFinal and UPPER(SITUACAO) like UPPER(:SITUACAO) \rorder by R.DATA_VENCIMENTO, R.codigo
select R.*, \rC.Razao_Social, \rC.CNPJ, \rse.NUMERO_SOLICIT, \rcp.condicao_pagamento desc_Condicao_Pagamento, \rfp.forma_pagamento desc_Forma_Pagamento, \rcase \rwhen R.SITUACAO = 'P' then 2 \rwhen R.SITUACAO = 'V' then 3 else 1 \rEND ICONE, \rcase \rwhen R.SITUACAO = 'A' THEN 'ABERTO' \rwhen R.SITUACAO = 'V' THEN 'VENCIDO' \rwhen R.SITUACAO = 'P' THEN 'PAGO' \rEND DESC_SITUACAO \rfrom FINAN_CONTAS_RECEBER R \rLEFT JOIN solicitacao_ensaio se ON se.CODIGO = r.SOLICITACAO\rleft join cad_clientes C on C.Codigo = R.CLIENTE \rleft join cad_condicao_pagamento cp on cp.codigo = R.condicao_pagamento \rleft join cad_forma_pagamento fp on fp.codigo = r.forma_pagamento where \rUPPER(Razao_Social) like UPPER(:CONSULTA) and DATA_VENCIMENTO between :DataInicial AND :DataFinal and UPPER(SITUACAO) like UPPER(:SITUACAO) or \rCNPJ like :CONSULTA and DATA_VENCIMENTO between :DataInicial AND :DataFinal and UPPER(SITUACAO) like UPPER(:SITUACAO) \rorder by R.DATA_VENCIMENTO, R.codigo
select R.*, \rC.Razao_Social, \rcc.NOME_CONTA, \rC.CNPJ, \rcp.condicao_pagamento desc_Condicao_Pagamento, \rfp.forma_pagamento desc_Forma_Pagamento, \rcase \rwhen R.SITUACAO = 'A' THEN 'ABERTO' \rwhen R.SITUACAO = 'V' THEN 'VENCIDO' \rwhen R.SITUACAO = 'P' THEN 'PAGO' \rEND DESC_SITUACAO \rfrom FINAN_CONTAS_PAGAR R \rLEFT JOIN cad_contas cc ON cc.CODIGO = r.ID_CONTA \rleft join cad_fornecedor C on C.Codigo = R.fornecedor \rleft join cad_condicao_pagamento cp on cp.codigo = R.condicao_pagamento \rleft join cad_forma_pagamento fp on fp.codigo = r.forma_pagamento where \rR.CODIGO = :CODIGO 
select R.*, \rC.Razao_Social, \rC.CNPJ, \rse.NUMERO_SOLICIT, \rcc.NOME_CONTA, \rcp.condicao_pagamento desc_Condicao_Pagamento, \rfp.forma_pagamento desc_Forma_Pagamento \rfrom FINAN_CONTAS_RECEBER R \rLEFT JOIN cad_contas cc ON cc.CODIGO = R.ID_CONTA\rLEFT JOIN solicitacao_ensaio se ON se.CODIGO = R.SOLICITACAO\rleft join cad_clientes C on C.Codigo = R.CLIENTE \rleft join cad_condicao_pagamento cp on cp.codigo = R.condicao_pagamento \rleft join cad_forma_pagamento fp on fp.codigo = R.forma_pagamento \rwhere R.codigo = :Codigo 
select F.*, \rfp.forma_pagamento desc_Pagamento, \rcp.condicao_pagamento desc_Condicao, \rC.Razao_Social, \rC.CNPJ \rfrom finan_faturamento as F \rleft join cad_clientes as C on C.Codigo = F.COD_CLIENTE \rleft join cad_forma_pagamento fp on fp.codigo = f.forma_pagamento \rleft join cad_condicao_pagamento cp on cp.codigo = f.condicao_pagamento \rwhere Razao_Social like :Consulta and Data between :DataInicial AND :DataFinal or \rCNPJ like :Consulta and Data between :DataInicial AND :DataFinal \rorder by data, codigo
SELECT \rse.CODIGO, \rcc.RAZAO_SOCIAL, \rcc.CNPJ, \rse.NUMERO_SOLICIT, \rse.QTD_AMOSTRA, \rse.VALOR_TOTAL, \rse.FORMA_PAGAMENTO, \rse.FINANCEIRO, \rse.DATA, \rse.SOLICIT_CLIENTE \rFROM SOLICITACAO_ENSAIO se \rLEFT JOIN CAD_CLIENTES cc ON se.SOLICIT_CLIENTE = cc.CODIGO \rWHERE upper(cc.RAZAO_SOCIAL) LIKE upper(:consulta) and se.DATA BETWEEN :DataInicial AND :DataFinal and se.FINANCEIRO = 'NÃO' OR \rcc.CNPJ LIKE :consulta and se.DATA BETWEEN :DataInicial AND :DataFinal and se.FINANCEIRO = 'NÃO' OR \rupper(se.NUMERO_SOLICIT) LIKE upper(:consulta) and se.DATA BETWEEN :DataInicial AND :DataFinal and se.FINANCEIRO = 'NÃO' \rORDER BY se.DATA, se.NUMERO_SOLICIT
select S.CODIGO, S.COD_SOLICITACAO_ENSAIO, \rS.ID_AMOSTRA, \rS.VALOR_AMOSTRA, \rS.LOCAL_COLETA \rfrom solicitacao_ponto_coleta as S \rwhere COD_SOLICITACAO_ENSAIO = :ID_SOLICITACAO \rorder by local_coleta
select \rft.*, \rcc.nome_do_cliente cliente, \rcf.fornecedor, \rc.nome_conta, \rc.saldo_atual, \rcase\rwhen ft.tipo = 'C' THEN 'CRÉDITO' \rwhen ft.tipo = 'D' THEN 'DÉBITO' \rEND DESC_TIPO, \rcase \rwhen ft.tipo = 'C' then 1 \rwhen ft.tipo = 'D' then 2 \rend ICONE \rfrom finan_transacoes ft \rleft join cad_clientes cc on cc.codigo = ft.id_cliente \rleft join cad_fornecedor cf on cf.codigo = ft.id_fornecedor \rleft join cad_contas c on c.codigo = ft.id_conta \rwhere ft.realizada_em between :DataInicial AND :Datafinal and ft.ID_CONTA = :idConta \rorder by ft.realizada_em
SELECT \rtc.*, \rcc.NOME_CONTA CONTASAI, \rc.NOME_CONTA CONTAENTRA \rFROM finan_trans_contas tc \rLEFT JOIN cad_contas cc ON cc.CODIGO = tc.ID_CONTA_SAI \rLEFT JOIN cad_contas c ON c.CODIGO = tc.ID_CONTA_ENTRA \rWHERE tc.DATA_TRANS BETWEEN :DataInicial AND :DataFinal \rORDER BY tc.CODIGO
select * from cad_condicao_pagamento cp where cp.codigo = :Codigo
INSERT INTO finan_contas_pagar SET DATA_LANCAMENTO    = :DataLancamento,DATA_VENCIMENTO    = :DataVencimento,TIPO_DESPESA       = :TipoDespesa,DESCRICAO          = :Descricao,NOTA_FISCAL        = :NFe,FORNECEDOR         = :Fornecedor,FORMA_PAGAMENTO    = :IdFormaPag,CONDICAO_PAGAMENTO = :IdCondicaoPag,VALOR              = :Valor,QTDPARCELAS        = :QtdParcelas,JUROSMULTA         = :JurosMulta,\rVALORTOTAL         = :ValorTotal,\rID_USUARIO\t \t\t\t  = :IdUsuario,\rOBSERVACAO         = :Observacao
INSERT INTO finan_contas_receber SET DATA_LANCAMENTO\t  = :DtLancamento,DATA_VENCIMENTO\t  = :DtVencimento,CLIENTE\t \t\t\t    = :IdCliente,DESCRICAO\t \t\t    = :Descricao,NUMERO_NFSE\t \t\t  = :NuNFSE,SOLICITACAO\t \t\t  = :IdSolicitacao,FORMA_PAGAMENTO\t  = :IdFormaPagamento,CONDICAO_PAGAMENTO = :IdCondicaoPag,VALOR \t \t\t\t      = :ValorPar,QTDPARCELAS\t \t\t  = :QtdParcelas,JUROSMULTA\t \t\t    = :JurosMulta,VALORTOTAL\t \t\t    = :ValorTotal,SITUACAO\t \t\t\t    = :Situacao,ID_USUARIO\t \t\t\t  = :IdUsuario,OBSERVACAO\t\t\t    = :Obs
select cc.saldo_atual from cad_contas cc where cc.codigo = :CODIGO
update CAD_CONTAS c set c.saldo_atual = :valor,c.DATA_ALTERACAO = :DataAlteracao where c.codigo = :CODIGO and c.status = :Status
select cc.saldo_atual from cad_contas cc where cc.codigo = :CODIGO and cc.status = :Status
INSERT INTO finan_transacoes SET ID_CLIENTE      = :IdCliente,ID_FORNECEDOR   = :IdFornecedor,TIPO            = :Tipo,DESCRICAO       = :Descricao,ID_CONTA        = :IdConta,ID_USUARIO      = :IdUsuario,SALDO_ANTERIOR  = :ValorAnterior,VALOR_TRANSACAO = :ValorTransacao,SALDO_ATUAL     = :SaldoAtual
select * from Verify
UPDATE Verify v set v.LastUpdateFinanCPVencimento = :LastUpdate
SELECT cr.* FROM FINAN_CONTAS_PAGAR cr WHERE cr.DATA_VENCIMENTO BETWEEN :DataInicial AND :DataFinal AND cr.SITUACAO = :SITUACAO
UPDATE finan_contas_pagar cr SET cr.SITUACAO \t     = :Situacao,cr.DATA_ALTERACAO = :DataAlteracao WHERE cr.CODIGO   = :Codigo
select * from cad_analise order by codigo
select * from cad_Bancos order by codigo
select * from cad_condicao_pagamento order by codigo
select * from configuracoes
select * from cad_consideracoes order by codigo
select c.*, case when upper(trim(c.CONTA_BANCARIA)) in ('1', 'S', 'SIM', 'T', 'TRUE', 'Y') then 'Sim' else 'Não' end as CONTA_BANCARIA_TEXTO from cad_contas c order by c.codigo
select * from cad_forma_pagamento order by codigo
select * from cad_fornecedor order by codigo
select * from cad_funcionarios order by nome
select * from cad_matriz order by codigo
select * from cad_parametros order by codigo
select * from cad_clientes where codigo = :Codigo order by codigo
SELECT cce.*, ce.TELEFONE from cad_clientes_engenheiro cce LEFT JOIN cad_engenheiro ce ON ce.CODIGO = cce.ID_ENGENHEIRO where cce.ID_CLIENTE = :Codigo
select * from cad_portaria where codigo = :Codigo order by codigo
SELECT ep.*, cp.OBJETO FROM expedicao_patrimonio ep LEFT JOIN cad_patrimonio cp ON cp.CODIGO = ep.PATRIMONIO WHERE ep.EXPEDICAO_SAIDA = :Codigo order by ep.Codigo
select * from cad_portaria_param where cod_portaria = :Codigo order by codigo
select * from cad_portaria_param order by codigo
SELECT es.*, cf.NOME NOME_FUNCIONARIO, cc.RAZAO_SOCIAL, cc.CNPJ, cc.ENDERECO, cc.NUMERO, cc.COMPLEMENTO, cc.BAIRRO, cc.CEP, cc.CIDADE, cc.UF, cc.TELEFONE, cc.CELULAR, se.NUMERO_SOLICIT FROM expedicao_saida es LEFT JOIN cad_funcionarios cf on cf.CODIGO = es.FUNCIONARIO LEFT JOIN cad_clientes cc ON cc.CODIGO = es.COD_CLIENTE LEFT JOIN solicitacao_ensaio se ON se.CODIGO = es.COD_SOLICITACAO WHERE es.CODIGO = :Codigo order by es.codigo
SELECT cp.*, cf.RAZAO_SOCIAL FROM finan_contas_pagar cp LEFT JOIN cad_fornecedor cf ON cf.CODIGO = cp.FORNECEDOR WHERE UPPER(cp.SITUACAO) like UPPER(:SITUACAO) and cp.DATA_VENCIMENTO BETWEEN :DataInicial AND :DataFinal order by cp.Data_Vencimento
SELECT cp.*, cf.RAZAO_SOCIAL FROM finan_contas_pagar cp LEFT JOIN cad_fornecedor cf ON cf.CODIGO = cp.FORNECEDOR order by cp.Data_Vencimento
SELECT cr.*, cc.RAZAO_SOCIAL FROM finan_contas_receber cr LEFT JOIN cad_clientes cc ON cc.CODIGO = cr.CLIENTE WHERE UPPER(cr.SITUACAO) like UPPER(:SITUACAO) and cr.DATA_VENCIMENTO BETWEEN :DataInicial AND :DataFinal order by cr.Data_Vencimento
SELECT cr.*, cc.RAZAO_SOCIAL FROM finan_contas_receber cr LEFT JOIN cad_clientes cc ON cc.CODIGO = cr.CLIENTE order by cr.Data_Vencimento
SELECT cc.RAZAO_SOCIAL Nome_Cliente, cf.RAZAO_SOCIAL Nome_Fornecedor, ft.REALIZADA_EM, ft.DESCRICAO, ft.TIPO, c.NOME_CONTA, ft.SALDO_ANTERIOR, ft.VALOR_TRANSACAO, ft.SALDO_ATUAL FROM finan_transacoes ft LEFT JOIN cad_clientes cc ON cc.CODIGO = ft.ID_CLIENTE LEFT JOIN cad_fornecedor cf ON cf.CODIGO = ft.ID_FORNECEDOR LEFT JOIN cad_contas c ON c.CODIGO = ft.ID_CONTA WHERE ft.Id_Conta = :IdConta and ft.REALIZADA_EM BETWEEN :DataInicial AND :DataFinal ORDER BY ft.CODIGO
SELECT tc.DATA_TRANS, tc.DESCRICAO, tc.VALOR_TRANS, cc.NOME_CONTA Conta_Sai, c.NOME_CONTA Conta_Entra FROM finan_trans_contas tc LEFT JOIN cad_contas cc ON cc.CODIGO = tc.ID_CONTA_SAI LEFT JOIN cad_contas c ON c.CODIGO = tc.ID_CONTA_ENTRA WHERE tc.DATA_TRANS BETWEEN :DataInicial AND :DataFinal ORDER BY tc.DATA_TRANS
SELECT p.*, c.CONTATO, c.Razao_Social, c.Nome_Do_Cliente,c.CNPJ, c.CPF, c.ENDERECO, c.NUMERO, c.CIDADE, c.UF, c.BAIRRO, c.CEP, c.COMPLEMENTO, c.CELULAR, c.EMAIL, c.COD_INTERNO, c.TELEFONE FROM proposta_comercial p LEFT JOIN cad_clientes c on c.Codigo = p.Cod_Cliente WHERE p.Codigo = :Codigo order by p.Codigo
SELECT P.* from proposta_consideracao P where P.cod_proposta = :Codigo order by P.Codigo
SELECT P.* from proposta_consideracao P order by P.Codigo
SELECT P.*, M.Parametro, M.Metodologia, M.Unidade, M.Custo, C.Local_Coleta, C.ID_frasco, C.VLR_Unitario, C.VLR_Total, C.LOCAL_COLETA PONTO, N.Descricao as MATRIZ from proposta_parametro P LEFT JOIN cad_parametros M on P.Cod_Parametro = M.Codigo LEFT JOIN proposta_ponto_coleta C on C.Codigo = P.COD_PROPOSTA_PONTO_COLETA LEFT JOIN cad_matriz N on N.Codigo = C.COD_MATRIZ where P.COD_PROPOSTA_COMERCIAL = :Codigo order by P.COD_PROPOSTA_PONTO_COLETA, PARAMETRO
select pc.*, cm.descricao MATRIZ, po.descricao PORTARIA from proposta_ponto_coleta pc left JOIN cad_matriz cm on cm.codigo = pc.cod_matriz left JOIN cad_portaria po on po.codigo = pc.cod_portaria where pc.cod_proposta_comercial = :Codigo order by pc.local_coleta
select se.Data, se.numero_solicit, se.prop_comercial, se.uso_previsto, se.exigencia, se.dist_apro_lab, se.amostragem, se.qtd_amostra, se.prazo_coleta, se.obs, se.realiza_ensaios, se.forma_entrega_rel, se.forma_aut_cliente, se.resultado_avaliacao, se.responsavel_atendimento, se.agendamento, se.valor_total, cc.contato, cc.cod_interno, cc.nome_do_cliente, cc.razao_social, cc.cnpj, cc.cpf, cc.endereco, cc.numero, cc.complemento, cc.bairro, cc.cep, cc.cidade, cc.uf, cc.telefone, cc.celular, cc.email from solicitacao_ensaio se left join cad_clientes cc on cc.codigo = se.solicit_cliente where se.codigo = :Codigo order by se.codigo
select S.* from solicitacao_analise S where S.COD_SOLICITACAO = :Codigo ORDER BY S.CODIGO
select S.* from solicitacao_analise S ORDER BY S.CODIGO
select s.COD_SOLICITACAO_ENSAIO, s.COD_SOLICITACAO_PONTO_COLETA, m.PARAMETRO, m.METODOLOGIA, m.UNIDADE, m.CUSTO, c.LOCAL_COLETA, c.ID_FRASCO, p.DESCRICAO as portaria, n.DESCRICAO as matriz from solicitacao_parametro s left join cad_parametros m on s.cod_parametro = m.codigo left join solicitacao_ponto_coleta c on c.codigo = s.cod_solicitacao_ponto_coleta left join cad_matriz n on n.CODIGO = c.COD_MATRIZ left join cad_portaria p on p.CODIGO = c.COD_PORTARIA where s.COD_SOLICITACAO_ENSAIO = :Codigo order by c.ID_FRASCO, c.LOCAL_COLETA, m.PARAMETRO
select S.Codigo, S.LOCAL_COLETA, s.VALOR_AMOSTRA, S.ID_FRASCO, s.COORD_LONG, s.COORD_LAT, N.DESCRICAO as MATRIZ, M.DESCRICAO as PORTARIA from solicitacao_ponto_coleta S left join cad_matriz N on N.Codigo = S.COD_MATRIZ left join cad_portaria M on M.Codigo = S.COD_PORTARIA where S.COD_SOLICITACAO_ENSAIO = :Codigo order by s.id_frasco, s.local_coleta

# Statements the client builds from a description rather than a fixed text: the receivables twin
# of the overdue check, the regulation copy, and one query per search of the search dialog.
UPDATE Verify v set v.LastUpdateFinanCRVencimento = :LastUpdate
SELECT cr.* FROM FINAN_CONTAS_RECEBER cr WHERE cr.DATA_VENCIMENTO BETWEEN :DataInicial AND :DataFinal AND cr.SITUACAO = :SITUACAO
UPDATE finan_contas_receber cr SET cr.SITUACAO = :Situacao,cr.DATA_ALTERACAO = :DataAlteracao WHERE cr.CODIGO = :Codigo
UPDATE finan_contas_pagar SET SITUACAO = :Situacao, DATA_PAGAMENTO = :DataPagamento, ID_CONTA = :IdConta, JUROSMULTA = :JurosMulta, VALORTOTAL = :ValorTotal, DATA_ALTERACAO = :DataAlteracao WHERE CODIGO = :Codigo
INSERT INTO finan_trans_contas SET ID_CONTA_SAI = :ContaSai, ID_CONTA_ENTRA = :ContaEntra, DATA_TRANS = :DataTrans, DESCRICAO = :Descricao, VALOR_TRANS = :Valor, ID_USUARIO = :IdUsuario
INSERT INTO finan_faturamento SET DATA = :Data, VENCIMENTO_BOLETO = :Vencimento, COD_CLIENTE = :Cliente, COD_SOLICITACAO = :Solicitacao, VALOR = :Valor, NUMERO_NFSE = :NFSe, AMOSTRAS = :Amostras, OBS = :Obs, FORMA_PAGAMENTO = :Forma, CONDICAO_PAGAMENTO = :Condicao, ID_USUARIO = :IdUsuario
INSERT INTO cad_portaria SET DESCRICAO = :Descricao, DATA_CADASTRO = :DataCadastro, ID_USUARIO = :IdUsuario
select max(codigo) as max from cad_portaria
select * from cad_portaria_param where cod_portaria = :Portaria order by codigo
INSERT INTO Cad_PORTARIA_PARAM SET COD_PORTARIA = :IdPortaria, COD_PARAM = :IdParam, PARAMETRO = :Parametro, ID_USUARIO = :IdUsuario, UNIDADE = :Unidade
INSERT INTO expedicao_saida SET COD_SOLICITACAO = :Solicitacao, NUMERO_SOLICITACAO = :Numero, COD_CLIENTE = :Cliente, FUNCIONARIO = :Funcionario, DATACADASTRO = :Cadastro, DATASAIDA = :Saida, STATUS = :Status, USUARIO = :Usuario, OBS = :Obs
INSERT INTO expedicao_patrimonio SET EXPEDICAO_SAIDA = :Expedicao, PATRIMONIO = :Patrimonio, DATACADASTRO = :Cadastro, DATA_SAIDA = :Saida, USUARIO_SAIDA = :Usuario, VOLTOU = :Voltou, USUARIO_ENTRADA = :Entrada, DATA_ENTRADA = :DataEntrada
INSERT INTO cad_usuario SET USUARIO = :Usuario, SENHA = :Senha, NOME_COMPLETO = :Nome, FUNCAO = :Funcao, FUNCIONARIO = :Funcionario, STATUS = :Status, DATA_ALTERACAO = :DataAlteracao, ID_USUARIO = :IdUsuario
INSERT INTO cad_patrimonio SET COD_INTERNO = :Cod, OBJETO = :Objeto, SERIE = :Serie, MODELO = :Modelo, CATEGORIA = :Categoria, CONSERVACAO = :Conservacao, DEPARTAMENTO = :Departamento, RESPONSAVEL = :Responsavel, DATA_COMPRA = :DataCompra, NFE_COMPRA = :NFe, CUSTO_ULTIMA_COMPRA = :Custo, CUSTO_ATUAL = :CustoAtual, STATUS = :Status, EMUSO = :EmUso, DATA_CADASTRO = :DataCadastro, ID_USUARIO = :IdUsuario
INSERT INTO cad_funcionarios SET NOME = :Nome, TELEFONE = :Telefone, CELULAR = :Celular, CEP = :Cep, ENDERECO = :Endereco, NUMERO = :Numero, COMPLEMENTO = :Complemento, BAIRRO = :Bairro, CIDADE = :Cidade, STATUS = :Status, DATA_CADASTRO = :DataCadastro, ID_USUARIO = :IdUsuario
UPDATE configuracoes SET EMPRESA = :Empresa, PROPOSTA_CIDADE = :Cidade, PROPOSTA_EMAIL = :Email, PROPOSTA_TELEFONE = :Telefone, SOLICITACAO_DECLARACAO = :Declaracao, FO_005_REV = :A, FO_047 = :B, FO_047_ASSINATURTA = :C, FO_047_VALOR_PONTO = :D, FO_047_VALOR_TOTAL = :E, FO_047_VALOR_UNITARIO = :F, FO_049_REV = :G, FO_049_A_REV = :H, FO_049_DECLARACAO_REV = :I, FO_049_INCERTEZA_REV = :J, FO_102A_REV = :K, FO_102B_REV = :L, FO_102C_REV = :M, FO_102D_REV = :N WHERE CODIGO = 1
UPDATE cad_emitente SET RAZAO_SOCIAL = :Razao, NOME_FANTASIA = :Fantasia, CNPJ = :Cnpj, I_E = :IE, I_E_M = :IEM, EMIAL = :Email, TELEFONE = :Telefone, CELULAR = :Celular, CEP = :Cep, ENDERECO = :Endereco, NUMERO = :Numero, COMPLEMENTO = :Complemento, BAIRRO = :Bairro, CIDADE = :Cidade, UF = :UF WHERE CODIGO = :Codigo
UPDATE cad_contas SET NOME_CONTA = :Nome, TIPO_CONTA = :Tipo, BANCO = :Banco, AGENCIA = :Agencia, CONTA_BANCARIA = :Conta, NUMERO_CONTA = :Numero, LIMITE = :Limite, SALDO_INICIAL = :Inicial, SALDO_ATUAL = :Atual, STATUS = :Status WHERE CODIGO = :Codigo
select CODIGO, COD_INTERNO NOME, ANALISE_CRITICA DESCRICAO from CAD_ANALISE where upper(ANALISE_CRITICA) like upper(:Consulta) order by COD_INTERNO
select codigo CODIGO, banco NOME from cad_bancos where codCOMPE = :COMPE or upper(banco) like upper(:Consulta) order by banco
select CODIGO, RAZAO_SOCIAL NOME, NOME_FANTASIA DESCRICAO, CNPJ Campo1, CONTATO Campo2 from CAD_CLIENTES where upper(RAZAO_SOCIAL) like upper(:Consulta) or upper(CNPJ) like upper(:Consulta) order by RAZAO_SOCIAL limit 50
select ID_ENGENHEIRO CODIGO, NOME_ENGENHEIRO NOME from cad_clientes_engenheiro where upper(NOME_ENGENHEIRO) like upper(:Consulta) and ID_CLIENTE = :Codigo order by CODIGO
select cp.codigo CODIGO, cp.condicao_pagamento NOME, cp.forma_pagamento Id, cp.MAX_PARCELA Campo2, fp.forma_pagamento DESCRICAO from cad_condicao_pagamento cp left join cad_forma_pagamento fp on fp.codigo = cp.forma_pagamento where upper(cp.condicao_pagamento) like upper(:Consulta) and cp.STATUS = :STATUS order by cp.codigo
select CODIGO, COD_INTERNO NOME, CONSIDERACAO DESCRICAO from CAD_CONSIDERACOES where upper(CONSIDERACAO) like upper(:Consulta) or COD_INTERNO like :consulta order by COD_INTERNO
select CODIGO, NOME_CONTA NOME, TIPO_CONTA DESCRICAO, SALDO_ATUAL Campo1 from cad_contas where NOME_CONTA like :Consulta and STATUS = :Status
select CODIGO, NOME, TELEFONE DESCRICAO from cad_engenheiro where upper(NOME) like upper(:Consulta) order by CODIGO
select codigo CODIGO, forma_pagamento NOME from cad_forma_pagamento where upper(forma_pagamento) like upper(:Consulta) and STATUS = :STATUS order by codigo
select CODIGO, RAZAO_SOCIAL NOME, CNPJ DESCRICAO, nome_fantasia Campo1 from CAD_FORNECEDOR where (upper(RAZAO_SOCIAL) like upper(:Consulta) and status = :STATUS) or (upper(CNPJ) like upper(:Consulta) and status = :STATUS) order by RAZAO_SOCIAL
select CODIGO, NOME from Cad_FUNCIONARIOS where upper(NOME) like upper(:Consulta) and STATUS = :STATUS order by codigo
select CODIGO, Razao_Social NOME, CNPJ DESCRICAO, Contato descricao2 from CAD_CLIENTES where upper(Razao_Social) like upper(:Consulta) or upper(CNPJ) like upper(:Consulta) or upper(Contato) like upper(:Consulta) order by CODIGO
select CODIGO, descricao NOME from CAD_MATRIZ where upper(descricao) like upper(:Consulta) order by CODIGO limit 50
select CODIGO, PARAMETRO NOME, UNIDADE DESCRICAO from cad_PARAMETROS where upper(PARAMETRO) like upper(:Consulta) order by PARAMETRO
select CODIGO, SERIE, OBJETO NOME, CATEGORIA DESCRICAO, COD_INTERNO Campo1 from CAD_PATRIMONIO where upper(SERIE) like upper(:Consulta) and EMUSO = :STATUS or upper(OBJETO) like upper(:Consulta) and EMUSO = :STATUS or upper(COD_INTERNO) like upper(:Consulta) and EMUSO = :STATUS order by OBJETO limit 50
select CODIGO, DESCRICAO NOME from CAD_PORTARIA where upper(DESCRICAO) like upper(:consulta) order by DESCRICAO limit 50
select p.CODIGO, p.N_PROPOSTA NOME, c.CODIGO Id, p.DIST_LABORATORIO Campo1, p.QTD_PONTO Campo2, c.COD_INTERNO Campo3, c.RAZAO_SOCIAL DESCRICAO from PROPOSTA_COMERCIAL p left join CAD_CLIENTES c on c.CODIGO = p.COD_CLIENTE where upper(p.N_PROPOSTA) like upper(:consulta) or upper(c.RAZAO_SOCIAL) like upper(:Consulta) order by p.CODIGO desc
select s.CODIGO, c.RAZAO_SOCIAL NOME, c.COD_INTERNO Campo3, s.NUMERO_SOLICIT DESCRICAO from SOLICITACAO_ENSAIO s left join CAD_CLIENTES c on c.CODIGO = s.SOLICIT_CLIENTE where upper(c.RAZAO_SOCIAL) like upper(:Consulta) and s.STATUS = 'A' and em_coleta = 'False' or NUMERO_SOLICIT like :Consulta and s.STATUS = 'A' and em_coleta = 'False' order by NUMERO_SOLICIT limit 50
select 1 from proposta_comercial where COD_CLIENTE = :Codigo limit 1
select 1 from solicitacao_ensaio where SOLICIT_CLIENTE = :Codigo limit 1
select 1 from finan_faturamento where COD_CLIENTE = :Codigo limit 1
select 1 from finan_contas_receber where CLIENTE = :Codigo limit 1
select 1 from finan_transacoes where ID_CLIENTE = :Codigo limit 1
select 1 from finan_contas_pagar where FORNECEDOR = :Codigo limit 1
select 1 from finan_transacoes where ID_FORNECEDOR = :Codigo limit 1
select 1 from finan_transacoes where ID_CONTA = :Codigo limit 1
select 1 from proposta_ponto_coleta where COD_PORTARIA = :Codigo limit 1
select 1 from solicitacao_ponto_coleta where COD_PORTARIA = :Codigo limit 1
