/*
 * Helpers shared by the finance screens. Valores and Aplicar work as a pair: the screen reads its
 * current row into a name-to-value map, and a background task writes that map into a row of its
 * own entity, while Executar runs such a task on the runner and blocks until it ends.
 */
#include "views/financeiro/TViewFinanceiroComum.h"

#include "core/THDMessageDlg.h"
#include "data/DataSet.h"
#include "data/Field.h"
#include "views/template/TTemplatePaginas.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>

#include <atomic>
#include <memory>

namespace tervalis::views::financeiro {

QString Moeda(core::Money aValor)
{
    return aValor.toCurrencyString();
}

QDate PrimeiroDiaDoMes()
{
    const QDate hoje = QDate::currentDate();
    return QDate(hoje.year(), hoje.month(), 1);
}

QDate UltimoDiaDoMes()
{
    const QDate hoje = QDate::currentDate();
    // daysInMonth gives the last day, so for a month of 30 days the result is day 30.
    return QDate(hoje.year(), hoje.month(), hoje.daysInMonth());
}

bool Executar(const controllers::iControllerThreadPtr& aRunner, const QString& aRotulo,
              std::function<void()> aTrabalho)
{
    // The flag is shared with the lambda handed to the runner and turns true only when the work
    // returns; if the work throws, the flag stays false and the result is false even when the
    // runner reports no error.
    auto feito = std::make_shared<std::atomic_bool>(false);
    aRunner->Mesage(aRotulo)->Thread([trabalho = std::move(aTrabalho), feito] {
        trabalho();
        *feito = true;
    });
    aRunner->WaitFor();
    return *feito && !aRunner->GetErroThread();
}

QVariantMap Valores(data::DataSet* aDs)
{
    QVariantMap valores;
    for (int i = 0; i < aDs->FieldCount(); ++i)
        valores.insert(aDs->Fields(i)->FieldName(), aDs->Fields(i)->Value());
    return valores;
}

void Aplicar(data::DataSet* aDs, const QVariantMap& aValores)
{
    for (auto it = aValores.cbegin(); it != aValores.cend(); ++it) {
        data::Field* f = aDs->FindField(it.key());
        // Fields that aDs lacks or that are read-only are skipped without notice, and the key is
        // matched case-insensitively, so "codigo" is skipped as well.
        if (!f || f->ReadOnly() || it.key().compare(u"CODIGO", Qt::CaseInsensitive) == 0)
            continue;
        f->Value(it.value());
    }
}

void FiltrarPaginas(TTemplatePaginas& aPaginas, const controllers::TFiltroTela& aFiltro)
{
    // Signals of the four controls are blocked so that filling them starts no search; an empty or
    // unknown status and invalid dates leave those controls as they were, while the search text is
    // always overwritten, even with an empty one.
    const QSignalBlocker b1(aPaginas.cbFiltro), b2(aPaginas.DataInicial), b3(aPaginas.DataFinal),
        b4(aPaginas.edtPesquisa);
    if (!aFiltro.Situacao.isEmpty())
        if (const int i = aPaginas.cbFiltro->findText(aFiltro.Situacao); i >= 0)
            aPaginas.cbFiltro->setCurrentIndex(i);
    if (aFiltro.DataInicial.isValid())
        aPaginas.DataInicial->setDate(aFiltro.DataInicial);
    if (aFiltro.DataFinal.isValid())
        aPaginas.DataFinal->setDate(aFiltro.DataFinal);
    aPaginas.edtPesquisa->setText(aFiltro.Pesquisa);
}

void MensagemSucesso(const QString& aPergunta, const QString& aTexto)
{
    core::THDMessageDlg::New()
        ->MsgTitle(QStringLiteral("Sistema"))
        ->MsgQuestion(aPergunta)
        ->MsgBody(aTexto)
        ->MsgIcon(core::TMsgIcon::Like)
        ->MsgType(core::TMsgType::OK)
        ->DisplayMessage();
}

} // namespace tervalis::views::financeiro
