/*
 * Turns a list's layout lines into export columns and writes the rows of a dataset to a CSV file
 * the user chooses. ColunasDaLista pulls field names out of the lines and picks a caption for
 * each. ExportarLista asks for a path through the replaceable EscolherArquivoCsv and copies every
 * row of those columns on the calling thread. It then hands the copy to the runner's worker, which
 * writes the file through TExportarCsv and posts progress back to a modal progress dialog. The
 * finishing callback deletes the dialog and reports the row count when the runner has no error and
 * the write returned true.
 */
#include "views/template/TExportarLista.h"

#include "core/ExceptionTervalis.h"
#include "core/TExportarCsv.h"
#include "core/THDMessageDlg.h"
#include "data/DataSet.h"
#include "data/Field.h"
#include "views/template/TFormCadastro.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QPointer>
#include <QProgressDialog>
#include <QRegularExpression>
#include <QStandardPaths>

#include <atomic>
#include <memory>

namespace tervalis::views {

namespace {

// Strips the marks a caption may carry: "&Saldo atual: *" loses the '&', then the loop chops '*',
// trims and chops ':' to leave "Saldo atual". Any mix of trailing '*' and ':' with spaces between
// them goes.
QString rotuloLimpo(QString aTexto)
{
    aTexto.remove(u'&');
    aTexto = aTexto.trimmed();
    while (aTexto.endsWith(u'*') || aTexto.endsWith(u':'))
        aTexto.chop(1), aTexto = aTexto.trimmed();
    return aTexto;
}

// Text with no letter, such as " - " or "/" between two fields, is not taken as a caption.
bool temLetra(const QString& aTexto)
{
    for (const QChar c : aTexto)
        if (c.isLetter())
            return true;
    return false;
}

} // namespace

QList<TColunaExportar> ColunasDaLista(const QStringList& aLinhas, const TFormCadastro* aFormulario,
                                      const data::DataSet* aDataSet)
{
    // Only letters, digits and underscores inside braces form a field name, so "{SALDO ATUAL}" is
    // not matched.
    static const QRegularExpression campo(QStringLiteral("\\{([A-Za-z0-9_]+)\\}"));
    QList<TColunaExportar> colunas;
    QStringList vistos;
    // A name the dataset lacks adds no column. So does a name already taken in any case, which
    // means a field named twice appears once, at its first place.
    const auto adicionar = [&](const QString& aCampo, const QString& aAntes) {
        const data::Field* f = aDataSet ? aDataSet->FindField(aCampo) : nullptr;
        if (!f || vistos.contains(aCampo, Qt::CaseInsensitive))
            return;
        vistos << aCampo;
        QString titulo = temLetra(aAntes) ? rotuloLimpo(aAntes) : QString();
        if (titulo.isEmpty() && aFormulario)
            for (const TCampoCadastro& c : aFormulario->Campos())
                if (c.Campo.compare(aCampo, Qt::CaseInsensitive) == 0 ||
                    c.CampoDescricao.compare(aCampo, Qt::CaseInsensitive) == 0) {
                    titulo = rotuloLimpo(c.Rotulo);
                    break;
                }
        if (titulo.isEmpty())
            titulo = f->DisplayLabel();
        colunas.append({f->FieldName(), titulo});
    };
    // A line without braces is taken whole as a bare field name, with no caption text in front of
    // it.
    for (const QString& linha : aLinhas) {
        if (!linha.contains(u'{')) {
            adicionar(linha, {});
            continue;
        }
        // desde marks the end of the previous match. In "Código: {COD} Nome: {NOME}" the caption
        // text for NOME is " Nome: ", cleaned to "Nome", rather than everything from the line's
        // start.
        qsizetype desde = 0;
        for (auto it = campo.globalMatch(linha); it.hasNext();) {
            const auto m = it.next();
            adicionar(m.captured(1), linha.mid(desde, m.capturedStart() - desde));
            desde = m.capturedEnd();
        }
    }
    return colunas;
}

QString NomeExportacao(const QString& aTitulo, const QDate& aDia)
{
    QString nome = aTitulo;
    // A caption is not a path: nothing in it may lead the file elsewhere.
    static const QRegularExpression proibidos(QStringLiteral("[/\\\\:*?\"<>|]"));
    nome.replace(proibidos, QStringLiteral("-"));
    return nome.trimmed() + QStringLiteral(" - ") + aDia.toString(QStringLiteral("dd-MM-yyyy")) +
           QStringLiteral(".csv");
}

TEscolherArquivo& EscolherArquivoCsv()
{
    // Built once. Assigning to the returned reference swaps the dialog for every later export in
    // the run; the proposed name is placed in the Documents folder.
    static TEscolherArquivo escolher = [](QWidget* aPai, const QString& aProposta) {
        const QString pasta = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
        return QFileDialog::getSaveFileName(aPai, QStringLiteral("Exportar"), QDir(pasta).filePath(aProposta),
                                            QStringLiteral("Planilha CSV (*.csv)"));
    };
    return escolher;
}

void ExportarLista(QWidget* aPai, const QString& aTitulo, const data::DataSet* aDataSet,
                   const QList<TColunaExportar>& aColunas, const controllers::iControllerThreadPtr& aRunner)
{
    // With no open dataset or no columns there is nothing to write, so the user is not even asked
    // for a file.
    if (!aDataSet || !aDataSet->Active() || aColunas.isEmpty())
        return;
    QString arquivo = EscolherArquivoCsv()(aPai, NomeExportacao(aTitulo, QDate::currentDate()));
    if (arquivo.isEmpty())
        return;
    // Added only when missing, compared case-insensitively, so "lista.CSV" is kept as it is.
    if (!arquivo.endsWith(QStringLiteral(".csv"), Qt::CaseInsensitive))
        arquivo += QStringLiteral(".csv");

    // The rows as the dataset holds them now, copied on this thread: the worker never reads the
    // screen's dataset, which the user may search again meanwhile.
    QStringList cabecalho;
    QList<int> indices;
    for (const TColunaExportar& c : aColunas) {
        cabecalho << c.Titulo;
        // Each column's field must exist in the dataset, as ColunasDaLista ensures for its own
        // columns. The index is looked up once so the copy loop reads values by position.
        indices << aDataSet->FieldByName(c.Campo)->Index();
    }
    // Shared so the worker's lambda keeps the copied rows alive after this function has returned.
    auto linhas = std::make_shared<QList<QVariantList>>();
    const int total = aDataSet->RecordCount();
    linhas->reserve(total);
    for (int r = 0; r < total; ++r) {
        QVariantList valores;
        valores.reserve(indices.size());
        for (const int i : std::as_const(indices))
            valores << aDataSet->RowValue(r, i);
        linhas->append(std::move(valores));
    }

    // The range is the row count, so each queued setValue(aFeitas) moves the bar to the number of
    // rows written. With auto close and reset off, reaching the end neither hides nor resets it.
    // The dialog ends only when the finishing callback deletes it.
    auto* progresso = new QProgressDialog(QStringLiteral("Exportando a lista…"), QStringLiteral("Cancelar"),
                                          0, total, aPai);
    progresso->setObjectName(QStringLiteral("dlgExportar"));
    progresso->setWindowTitle(QStringLiteral("Exportar"));
    progresso->setWindowModality(Qt::WindowModal);
    // Exports shorter than 400 ms never show the dialog.
    progresso->setMinimumDuration(400);
    progresso->setAutoClose(false);
    progresso->setAutoReset(false);
    // Turns null once the dialog is deleted, so progress updates still queued after that point
    // skip it.
    const QPointer<QProgressDialog> dlg(progresso);
    // Atomic because Cancelar sets it on the GUI thread while the worker reads it in the progress
    // callback.
    auto cancelado = std::make_shared<std::atomic_bool>(false);
    QObject::connect(progresso, &QProgressDialog::canceled, progresso, [cancelado] { *cancelado = true; });
    auto gravou = std::make_shared<bool>(false);

    // A weak reference, so the callback does not keep the runner alive; if the runner is already
    // gone, nothing is reported.
    const std::weak_ptr<controllers::iControllerThread> runner = aRunner;
    aRunner->Mesage(QStringLiteral("Exportar"))
        ->OnFinalyProc([dlg, gravou, runner, arquivo, total] {
            // Gone now, not later: a progress box left for the event loop keeps its timer, which
            // shows it (modal) seconds after the export is over while "Lista exportada" waits.
            delete dlg.data();
            const auto r = runner.lock();
            // No success message after a runner error, which reaches the user through the runner,
            // nor when Gravar returned false.
            if (!r || r->GetErroThread() || !*gravou)
                return;
            core::THDMessageDlg::New()
                ->MsgTitle(QStringLiteral("Exportar"))
                ->MsgQuestion(QStringLiteral("Lista exportada."))
                ->MsgBody(QString::number(total) +
                          (total == 1 ? QStringLiteral(" linha gravada em ")
                                      : QStringLiteral(" linhas gravadas em ")) +
                          QDir::toNativeSeparators(arquivo))
                ->MsgIcon(core::TMsgIcon::Like)
                ->MsgType(core::TMsgType::OK)
                ->DisplayMessage();
        })
        ->Thread([linhas, cabecalho, total, arquivo, dlg, cancelado, gravou] {
            *gravou = core::TExportarCsv::Gravar(
                arquivo, cabecalho, total, [&](int aLinha) { return linhas->at(aLinha); },
                [&](int aFeitas, int) {
                    // The worker never touches the dialog itself: each count is queued to the
                    // application object and applied on its thread.
                    QMetaObject::invokeMethod(
                        QCoreApplication::instance(),
                        [dlg, aFeitas] {
                            if (dlg)
                                dlg->setValue(aFeitas);
                        },
                        Qt::QueuedConnection);
                    // The callback answers false once Cancelar has been pressed, which is what it
                    // hands back to Gravar.
                    return !*cancelado;
                });
        });
}

} // namespace tervalis::views
