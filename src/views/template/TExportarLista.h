#pragma once

#include "controllers/iControllerThread.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

class QWidget;

namespace tervalis::data {
class DataSet;
}

namespace tervalis::views {

class TFormCadastro;

// A column of an exported list: a field of the dataset and the caption the list gives it.
struct TColunaExportar
{
    QString Campo;
    QString Titulo;
};

// The columns a list shows: every field its lines name, in the order they appear, captioned by
// the text before the field in its line ("Saldo atual: {SALDO_ATUAL}" gives "Saldo atual"), else
// by the field's label on the record page, else by the field's display label.
QList<TColunaExportar> ColunasDaLista(const QStringList& aLinhas, const TFormCadastro* aFormulario,
                                      const data::DataSet* aDataSet);

// The name proposed for the export of a screen on a day: "<caption> - dd-mm-yyyy.csv".
QString NomeExportacao(const QString& aTitulo, const QDate& aDia);

// The save dialog (starting in Documents); returns the chosen path, empty when cancelled.
// Replaceable so that tests answer it.
using TEscolherArquivo = std::function<QString(QWidget* aPai, const QString& aProposta)>;
TEscolherArquivo& EscolherArquivoCsv();

// "Exportar" of a list: asks for the file, then writes every row of the dataset (the whole
// result of the current search, not only the rows drawn) with aColunas as CSV in the background,
// with a progress window; says so when done. A failure reaches the user through aRunner.
void ExportarLista(QWidget* aPai, const QString& aTitulo, const data::DataSet* aDataSet,
                   const QList<TColunaExportar>& aColunas, const controllers::iControllerThreadPtr& aRunner);

} // namespace tervalis::views
