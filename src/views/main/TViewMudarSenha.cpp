/*
 * Shows a modal password-change dialog for the logged-in user. The user id is read from the
 * session store before the dialog is built. The Salvar handler checks that the two new entries
 * match, calls the login model, and reports each outcome through one OK-message helper. Only a
 * change the model accepts closes the dialog as accepted.
 */
#include "views/main/TViewMudarSenha.h"

#include "core/ExceptionTervalis.h"
#include "core/THDMessageDlg.h"
#include "core/TSessionStore.h"
#include "model/access/TModelLogin.h"

#include <QDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace tervalis::views {

namespace {

const QString kTitulo = QStringLiteral("Mudar senha");

// Every message of this screen goes through here, with one OK button, the screen's title and an
// empty question line.
void avisar(const QString& aTexto, core::TMsgIcon aIcone)
{
    core::THDMessageDlg::New()
        ->MsgTitle(kTitulo)
        ->MsgQuestion(QString())
        ->MsgBody(aTexto)
        ->MsgIcon(aIcone)
        ->MsgType(core::TMsgType::OK)
        ->DisplayMessage();
}

// Each field masks what is typed and gets the object name it is given.
QLineEdit* senha(const char* aNome, QWidget* aPai)
{
    auto* e = new QLineEdit(aPai);
    e->setObjectName(QString::fromLatin1(aNome));
    e->setEchoMode(QLineEdit::Password);
    e->setMinimumWidth(260);
    return e;
}

} // namespace

bool MudarSenha(QWidget* aParent)
{
    bool ok = false;
    // A missing session entry becomes an empty string and toInt fails on it, as on any non-numeric
    // value. In either case ok is false and no dialog opens.
    const int usuario =
        core::TSessionStore::Instance()
            .TryGetItem(core::TSessionStore::kInstanceLogin, core::TSessionStore::kKeyUserNameID)
            .value_or(QString())
            .toInt(&ok);
    if (!ok) {
        avisar(QStringLiteral("Nenhum usuário conectado."), core::TMsgIcon::Error);
        return false;
    }

    // On the stack: exec blocks until the dialog closes, so the locals captured by reference in
    // the Salvar lambda are alive whenever it runs.
    QDialog dialogo(aParent);
    dialogo.setObjectName(QStringLiteral("TViewMudarSenha"));
    dialogo.setWindowTitle(kTitulo);
    auto* atual = senha("edtSenhaAtual", &dialogo);
    auto* nova = senha("edtNovaSenha", &dialogo);
    auto* confirmacao = senha("edtConfirmaSenha", &dialogo);
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Senha atual"), atual);
    form->addRow(QStringLiteral("Nova senha"), nova);
    form->addRow(QStringLiteral("Repita a nova senha"), confirmacao);
    auto* salvar = new QPushButton(QStringLiteral("Salvar"), &dialogo);
    salvar->setObjectName(QStringLiteral("btnSalvarSenha"));
    salvar->setDefault(true);
    auto* cancelar = new QPushButton(QStringLiteral("Cancelar"), &dialogo);
    cancelar->setObjectName(QStringLiteral("btnCancelarSenha"));
    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(cancelar);
    botoes->addWidget(salvar);
    auto* coluna = new QVBoxLayout(&dialogo);
    coluna->addLayout(form);
    coluna->addLayout(botoes);

    QObject::connect(cancelar, &QPushButton::clicked, &dialogo, &QDialog::reject);
    QObject::connect(salvar, &QPushButton::clicked, &dialogo, [&] {
        // A mismatch returns before the model is called, leaving the dialog open with its fields
        // as typed.
        if (nova->text() != confirmacao->text()) {
            avisar(QStringLiteral("A confirmação não confere com a nova senha."), core::TMsgIcon::Attention);
            return;
        }
        // Any std::exception from the model is shown with its what() text read as UTF-8, and the
        // dialog stays open.
        try {
            model::TModelLogin::MudarSenha(usuario, atual->text(), nova->text());
        } catch (const std::exception& e) {
            avisar(QString::fromUtf8(e.what()), core::TMsgIcon::Error);
            return;
        }
        avisar(QStringLiteral("Senha alterada com sucesso!"), core::TMsgIcon::Like);
        // Only reached after success, so exec returns Accepted and the function returns true.
        dialogo.accept();
    });
    return dialogo.exec() == QDialog::Accepted;
}

} // namespace tervalis::views
