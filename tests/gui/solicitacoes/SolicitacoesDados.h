/*
 * Inserts one set of test rows through ExecutarSql and keeps each returned key, as a string, in a
 * TDados; Solicitacao then adds request rows on top of that set. Semear writes rows after the rows
 * they point to: client and engineer before their link, matrix and regulation before the proposal
 * points, parameters before the regulation and point parameter links. Solicitacao reads the client
 * and payment form keys, so it needs a TDados returned by Semear. Each call to either function
 * inserts new rows with new keys.
 */
#pragma once

// The rows the request and expedition screens are shown with: a client with an engineer, a payment
// form, two proposals with points and parameters, a regulation with two parameters, an employee and
// three free patrimony pieces. Names end in " SX" so they never meet the demo rows.
#include "fixtures/LeituraSql.h"

#include <QString>

namespace tervalis::testing::solicitacoes {

// Keys of the seeded rows, as ExecutarSql returned them; callers call toInt on a key when they
// bind it as a parameter.
struct TDados
{
    QString Cliente, Engenheiro, Forma, PropostaA, PropostaB, Portaria, Matriz, Funcionario;
    // Keys of the three cad_patrimonio rows, in insertion order, so Pecas[0] is the piece with
    // serial "SX-1".
    QStringList Pecas; // codes; their serials are "SX-1", "SX-2", "SX-3"
};

// Every call inserts a full new set: the names are fixed literals, so a second call writes rows
// with the same names under new keys.
inline TDados Semear()
{
    TDados d;
    // Converts the UTF-8 literals, which hold accented names, and returns what ExecutarSql
    // returns; that value is stored as the key of the row just inserted.
    const auto e = [](const char* ASql, const data::ParamList& AParams = {}) {
        return ExecutarSql(QString::fromUtf8(ASql), AParams);
    };
    d.Cliente = e("insert into cad_clientes set RAZAO_SOCIAL = 'Águas do Vale SX', CNPJ = '11222333000181', "
                  "CONTATO = 'Rita', COD_INTERNO = 'C-SX'");
    d.Engenheiro = e("insert into cad_engenheiro set NOME = 'Paulo Engenheiro SX'");
    e("insert into cad_clientes_engenheiro set ID_CLIENTE = :C, ID_ENGENHEIRO = :E, NOME_ENGENHEIRO = "
      "'Paulo Engenheiro SX'",
      {{QStringLiteral("C"), d.Cliente.toInt()}, {QStringLiteral("E"), d.Engenheiro.toInt()}});
    d.Forma = e("insert into cad_forma_pagamento set FORMA_PAGAMENTO = 'Boleto SX', STATUS = 1");
    d.Matriz = e("insert into cad_matriz set DESCRICAO = 'Água superficial SX'");
    d.Portaria = e("insert into cad_portaria set DESCRICAO = 'CONAMA SX'");
    QStringList parametros;
    for (const char* p : {"pH SX", "Turbidez SX", "Cor SX"})
        parametros << ExecutarSql(
            QStringLiteral("insert into cad_parametros set PARAMETRO = :P, UNIDADE = 'u'"),
            {{QStringLiteral("P"), QString::fromUtf8(p)}});
    // Only parameters[0] and parameters[1] are linked to the regulation, so "Cor SX" is in
    // cad_parametros but is not one of the regulation's parameters.
    for (int i = 0; i < 2; ++i)
        e("insert into cad_portaria_param set COD_PORTARIA = :G, COD_PARAM = :X",
          {{QStringLiteral("G"), d.Portaria.toInt()}, {QStringLiteral("X"), parametros[i].toInt()}});
    // Inserts a proposal for the seeded client and returns its key. Each APontos entry becomes one
    // collection point tied to the seeded matrix and regulation, and each point gets two
    // proposta_parametro rows, one for each of the first two parameters.
    const auto proposta = [&](const char* ANumero, const QStringList& APontos) {
        const QString p = ExecutarSql(
            QStringLiteral("insert into proposta_comercial set N_PROPOSTA = :N, COD_CLIENTE = :C, "
                           "DIST_LABORATORIO = '12 km', QTD_PONTO = '2'"),
            {{QStringLiteral("N"), QString::fromUtf8(ANumero)}, {QStringLiteral("C"), d.Cliente.toInt()}});
        for (const QString& local : APontos) {
            const QString ponto = ExecutarSql(
                QStringLiteral(
                    "insert into proposta_ponto_coleta set COD_PROPOSTA_COMERCIAL = :P, LOCAL_COLETA = :L, "
                    "COD_MATRIZ = :M, COD_PORTARIA = :G, ADD_PARAMETRO = 'S', ID_FRASCO = 'F1', VLR_TOTAL = "
                    "150"),
                {{QStringLiteral("P"), p.toInt()},
                 {QStringLiteral("L"), local},
                 {QStringLiteral("M"), d.Matriz.toInt()},
                 {QStringLiteral("G"), d.Portaria.toInt()}});
            // Two parameters per point, so the number of parameter rows is twice the number of
            // points in APontos.
            for (int i = 0; i < 2; ++i)
                ExecutarSql(
                    QStringLiteral("insert into proposta_parametro set COD_PROPOSTA_PONTO_COLETA = :P, "
                                   "COD_PARAMETRO = :X"),
                    {{QStringLiteral("P"), ponto.toInt()}, {QStringLiteral("X"), parametros[i].toInt()}});
        }
        return p;
    };
    // PropostaA has 2 points and 2 × 2 = 4 point parameters; PropostaB has 1 point and 2. The
    // import tests compare against these counts.
    d.PropostaA = proposta("PA-SX", {QStringLiteral("Poço A SX"), QStringLiteral("Rio A SX")});
    d.PropostaB = proposta("PB-SX", {QStringLiteral("Lago B SX")});
    d.Funcionario = e("insert into cad_funcionarios set NOME = 'Marcos Coletor SX', STATUS = 1");
    // For i = 1 this writes object "Caixa térmica SX 1", serial "SX-1" and internal code "PT-1".
    // STATUS 1 with EMUSO 0 leaves each piece free to be put on an expedition.
    for (int i = 1; i <= 3; ++i)
        d.Pecas << ExecutarSql(
            QStringLiteral("insert into cad_patrimonio set OBJETO = :O, SERIE = :S, CATEGORIA = "
                           "'Coleta', COD_INTERNO = :I, STATUS = 1, EMUSO = 0"),
            {{QStringLiteral("O"), QStringLiteral("Caixa térmica SX %1").arg(i)},
             {QStringLiteral("S"), QStringLiteral("SX-%1").arg(i)},
             {QStringLiteral("I"), QStringLiteral("PT-%1").arg(i)}});
    return d;
}

// A saved request of the client, listed today.
// A request; AExtra adds "column = value" assignments whose values are given in AParams (N, C and F
// are taken).
inline QString Solicitacao(const TDados& D, const QString& ANumero, const QString& AExtra = QString(),
                           data::ParamList AParams = {})
{
    // N, C and F go after the caller's own parameters. AExtra is added straight onto the end of
    // the set list, so it has to start with a comma; every non-empty AExtra passed in these tests
    // does.
    AParams.append({{QStringLiteral("N"), ANumero},
                    {QStringLiteral("C"), D.Cliente.toInt()},
                    {QStringLiteral("F"), D.Forma.toInt()}});
    // Returns the new request's key. Each request has status 'A', the server's current date and
    // two samples, and is tied to the seeded payment form.
    return ExecutarSql(
        QStringLiteral("insert into solicitacao_ensaio set NUMERO_SOLICIT = :N, SOLICIT_CLIENTE = :C, "
                       "DATA = CURRENT_DATE, STATUS = 'A', QTD_AMOSTRA = '2', COD_FORMA_PAGAMENTO = :F, "
                       "FORMA_PAGAMENTO = 'Boleto SX'") +
            AExtra,
        AParams);
}

} // namespace tervalis::testing::solicitacoes
