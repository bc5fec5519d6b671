#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace tervalis::testing {

// Reads back CSV as spreadsheet programs do: ";" between fields, fields in double quotes may hold
// ";", line breaks and doubled quotes. Returns the records (a quoted line break stays inside).
inline QList<QStringList> LerCsv(const QString& aTexto)
{
    QList<QStringList> registros;
    QStringList campos;
    QString campo;
    bool aspas = false;
    bool algo = false;
    for (qsizetype i = 0; i < aTexto.size(); ++i) {
        const QChar c = aTexto.at(i);
        if (aspas) {
            if (c == u'"') {
                if (i + 1 < aTexto.size() && aTexto.at(i + 1) == u'"') {
                    campo += u'"';
                    ++i;
                } else {
                    aspas = false;
                }
            } else {
                campo += c;
            }
            continue;
        }
        if (c == u'"') {
            aspas = true;
            algo = true;
        } else if (c == u';') {
            campos << campo;
            campo.clear();
            algo = true;
        } else if (c == u'\r' || c == u'\n') {
            if (c == u'\r' && i + 1 < aTexto.size() && aTexto.at(i + 1) == u'\n')
                ++i;
            campos << campo;
            registros << campos;
            campos.clear();
            campo.clear();
            algo = false;
        } else {
            campo += c;
            algo = true;
        }
    }
    if (algo || !campo.isEmpty() || !campos.isEmpty()) {
        campos << campo;
        registros << campos;
    }
    return registros;
}

} // namespace tervalis::testing
