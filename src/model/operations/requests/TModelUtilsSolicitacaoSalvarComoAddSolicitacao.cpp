/*
 * Builds the new request row from the source row. CriarSolicitacao reads the source row by its
 * code through FQueryPesquisa. It binds every column named in kColunas straight from that row,
 * adds the six values it sets itself, and runs kSQLInsert on the query supplied through
 * QueryGravacao. It returns the generated key, which SalvarComo passes to the analysis and point
 * copiers, or 0 when the source code finds nothing.
 */
#include "model/operations/requests/TModelUtilsSolicitacaoSalvarComoAddSolicitacao.h"

#include "data/DataSet.h"
#include "model/entities/TModelEntidade.h"

namespace tervalis::model {

using Self = TModelUtilsSolicitacaoSalvarComoAddSolicitacao;

// Every ":Name" placeholder must be bound before execution, 34 in all. Twenty-eight are bound from
// kColunas. NuSolicitacao, CopiarProposta, EmColeta, Coletou, Financeiro and IdUsuario are bound
// by hand in CriarSolicitacao.
const QString Self::kSQLInsert = QStringLiteral(
    "INSERT INTO solicitacao_ensaio SET  \rID_ENGENHEIRO            = :ENGENHEIRO, \rSOLICIT_CLIENTE         "
    " = "
    ":Cliente, \rNUMERO_SOLICIT           = :NuSolicitacao, \rCOD_PROPOSTA_COMERCIAL   = :IdProposta, "
    "\rPROP_COMERCIAL           = :PropComercial, \rCOPIARPROPOSTA           = :CopiarProposta, \rPROPOSTA  "
    "               = :Proposta, \rUSO_PREVISTO             = :UsoPrevisto, \rEXIGENCIA                = "
    ":Exigencia, \rDIST_APRO_LAB            = :Distancia, \rAMOSTRAGEM               = :Amostragem, "
    "\rQTD_AMOSTRA              = :QtdAmostra, \rPRAZO_COLETA             = :PrazoColeta, \rREALIZA_ENSAIOS  "
    "        = :Ensaios, \rFORMA_ENTREGA_REL        = :EntregaRel, \rFORMA_AUT_CLIENTE        = :AutCliente, "
    "\rRESULTADO_AVALIACAO      = :Resultado, \rAGENDAMENTO              = :Agendamento, "
    "\rRESPONSAVEL_ATENDIMENTO  = :Responsavel, \rVALOR_TOTAL              = :ValorTotal, "
    "\rCOD_FORMA_PAGAMENTO      = :IdFormaPaga, \rFORMA_PAGAMENTO          = :FomaPagamento, \rOBS          "
    "            = :Obs, \rADD_PONTO_COLETA         = :AddPontoColeta, \rADD_PARAMETROS           = "
    ":AddParametros, \rSTATUS                   = :Status, \rFINANCEIRO               = :Financeiro, "
    "\rDATA_FECHAMENTO          = :DtFechamento, \rDATA_REABERTURA          = :DtReabertura, "
    "\rUSUARIO_FECHAMENTO       = :UsuFechamento, \rUSUARIO_REABERTURA       = :UsuReabertura, \rEM_COLETA "
    "               = :EmColeta, \rCOLETOU                  = :Coletou,ID_USUARIO               = "
    ":IdUsuario");

// These values are copied unchanged from the source. The first element must match a placeholder of
// kSQLInsert and the second a column returned by kSQLPesquisa. Copying one more column means
// adding its pair here and its placeholder to kSQLInsert.
const QList<std::pair<QString, QString>> Self::kColunas = {
    {QStringLiteral("ENGENHEIRO"), QStringLiteral("ID_ENGENHEIRO")},
    {QStringLiteral("Cliente"), QStringLiteral("SOLICIT_CLIENTE")},
    {QStringLiteral("IdProposta"), QStringLiteral("COD_PROPOSTA_COMERCIAL")},
    {QStringLiteral("PropComercial"), QStringLiteral("PROP_COMERCIAL")},
    {QStringLiteral("Proposta"), QStringLiteral("PROPOSTA")},
    {QStringLiteral("UsoPrevisto"), QStringLiteral("USO_PREVISTO")},
    {QStringLiteral("Exigencia"), QStringLiteral("EXIGENCIA")},
    {QStringLiteral("Distancia"), QStringLiteral("DIST_APRO_LAB")},
    {QStringLiteral("Amostragem"), QStringLiteral("AMOSTRAGEM")},
    {QStringLiteral("QtdAmostra"), QStringLiteral("QTD_AMOSTRA")},
    {QStringLiteral("PrazoColeta"), QStringLiteral("PRAZO_COLETA")},
    {QStringLiteral("Ensaios"), QStringLiteral("REALIZA_ENSAIOS")},
    {QStringLiteral("EntregaRel"), QStringLiteral("FORMA_ENTREGA_REL")},
    {QStringLiteral("AutCliente"), QStringLiteral("FORMA_AUT_CLIENTE")},
    {QStringLiteral("Resultado"), QStringLiteral("RESULTADO_AVALIACAO")},
    {QStringLiteral("Agendamento"), QStringLiteral("AGENDAMENTO")},
    {QStringLiteral("Responsavel"), QStringLiteral("RESPONSAVEL_ATENDIMENTO")},
    {QStringLiteral("ValorTotal"), QStringLiteral("VALOR_TOTAL")},
    {QStringLiteral("IdFormaPaga"), QStringLiteral("COD_FORMA_PAGAMENTO")},
    {QStringLiteral("FomaPagamento"), QStringLiteral("FORMA_PAGAMENTO")},
    {QStringLiteral("Obs"), QStringLiteral("OBS")},
    {QStringLiteral("AddPontoColeta"), QStringLiteral("ADD_PONTO_COLETA")},
    {QStringLiteral("AddParametros"), QStringLiteral("ADD_PARAMETROS")},
    {QStringLiteral("Status"), QStringLiteral("STATUS")},
    {QStringLiteral("DtFechamento"), QStringLiteral("DATA_FECHAMENTO")},
    {QStringLiteral("DtReabertura"), QStringLiteral("DATA_REABERTURA")},
    {QStringLiteral("UsuFechamento"), QStringLiteral("USUARIO_FECHAMENTO")},
    {QStringLiteral("UsuReabertura"), QStringLiteral("USUARIO_REABERTURA")},
};

iModelUtilsSolicitacaoSalvarComoAddSolicitacao::Ptr Self::New()
{
    return Ptr(new Self());
}

iModelUtilsSolicitacaoSalvarComoAddSolicitacao::Ptr Self::IDSolicitacaoPesquisa(int AValue)
{
    FIDSolicitacaoPesquisa = AValue;
    return shared_from_this();
}

iModelUtilsSolicitacaoSalvarComoAddSolicitacao::Ptr Self::Progress(iProgresso::Ptr AValue)
{
    FProgress = std::move(AValue);
    return shared_from_this();
}

iModelUtilsSolicitacaoSalvarComoAddSolicitacao::Ptr Self::NewNumeroSolicitacao(const QString& AValue)
{
    FNumero = AValue;
    return shared_from_this();
}

iModelUtilsSolicitacaoSalvarComoAddSolicitacao::Ptr
Self::QueryGravacao(config::iModelConnectionQuery::Ptr AQuery)
{
    // The writer query comes from the caller. FQueryPesquisa is not replaced here.
    FQuery.Externa(std::move(AQuery));
    return shared_from_this();
}

int Self::CriarSolicitacao()
{
    // Passo returns what its lambda returns, here the dataset holding the source row, and
    // kErroPesquisa is handed along for this step.
    data::DataSet* origem = solicitacao::Passo(kErroPesquisa, kClassName, kUnitName, [&] {
        FQueryPesquisa->Params(QStringLiteral("Codigo"), QString::number(FIDSolicitacaoPesquisa))
            ->OpenSQL(kSQLPesquisa);
        return FQueryPesquisa->DataSet();
    });
    // An unknown source code inserts nothing, and the 0 tells SalvarComo to skip analyses and
    // points.
    if (origem->IsEmpty())
        return 0;
    return solicitacao::Passo(kErroInsert, kClassName, kUnitName, [&] {
        // Only the first matching row is copied.
        origem->First();
        // For example, the pair {"Cliente", "SOLICIT_CLIENTE"} binds :Cliente to the source row's
        // SOLICIT_CLIENTE value.
        for (const auto& [param, coluna] : kColunas)
            FQuery->Params(param, origem->FieldByName(coluna)->Value());
        // These three flag columns go through solicitacao::Booleano instead of being bound as raw
        // values like the kColunas columns.
        const auto booleano = [&](const char* ANome) {
            return solicitacao::Booleano(origem->FieldByName(QString::fromLatin1(ANome)));
        };
        // NuSolicitacao takes the caller's new number instead of the source's NUMERO_SOLICIT.
        // IdUsuario takes the session user instead of the source's ID_USUARIO.
        FQuery->Params(QStringLiteral("NuSolicitacao"), FNumero)
            ->Params(QStringLiteral("CopiarProposta"), booleano("COPIARPROPOSTA"))
            ->Params(QStringLiteral("EmColeta"), booleano("EM_COLETA"))
            ->Params(QStringLiteral("Coletou"), booleano("COLETOU"))
            // Receivables belong to the source request; the copy has none yet.
            ->Params(QStringLiteral("Financeiro"), QStringLiteral("NÃO"))
            ->Params(QStringLiteral("IdUsuario"), QString::number(TModelEntidade::IdUsuarioSessao()))
            ->ExecuteSQL(kSQLInsert);
        // The key this insert generated, narrowed to int, becomes the new request's id.
        return static_cast<int>(FQuery->LastInsertId());
    });
}

} // namespace tervalis::model
