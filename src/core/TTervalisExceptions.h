#pragma once

#include "core/iHDMessageDlg.h"

#include <QApplication>
#include <QStringList>

#include <exception>
#include <functional>

namespace tervalis::core {

// What the log records of an escaped exception.
struct TExceptionParts
{
    QString Message;
    QString ClassName;
    QString UnitName;
};

// The global handler of every exception that escapes an event handler: shows the message part in
// the dialog, then appends a record to the log.
class TTervalisExceptions final
{
public:
    static inline const QString kTitle = QStringLiteral("Tervalis - Erros internos do sistema");
    static inline const QString kQuestion =
        QStringLiteral("Para ver o erro completo acesse o arquivo de log.");
    static inline const QString kLabelWindowsUser = QStringLiteral("Usuário do Windows.......: ");
    static inline const QString kLabelSystemUser = QStringLiteral("Usuário do Sistema.......: ");
    static inline const QString kLabelClass = QStringLiteral("Classe Exceção...........: ");
    static inline const QString kLabelForm = QStringLiteral("Formulário...............: ");
    static inline const QString kLabelFormTitle = QStringLiteral("Titulo do Formulário.....: ");
    static inline const QString kLabelUnit = QStringLiteral("Unit.....................: ");
    static inline const QString kLabelMessage = QStringLiteral("Mensagem.................: ");
    static inline const QString kLabelError = QStringLiteral("Erro.....................: ");
    static inline const QString kThreadErrorLine = QStringLiteral("............ERRO DE THREAD............");
    // A user's mistake or a refused rule (EAvisoTervalis): a plain warning, no log path, no record.
    static inline const QString kTituloAviso = QStringLiteral("Tervalis");
    static inline const QString kQuestaoAviso = QStringLiteral("Verifique e tente novamente.");

    // kQuestion followed, on its own line, by the log file's path, so the user knows where to look.
    static QString QuestionWithLog();

    // The process's handler, made on first use.
    static TTervalisExceptions& Instance();

    // Message, class and unit of an exception (only the message for one that is not ours).
    static TExceptionParts PartsOf(const std::exception& E);
    // The six labelled lines that follow the time stamp.
    static QStringList RecordLines(const TExceptionParts& aParts, const QString& aWindowsUser,
                                   const QString& aFormName, const QString& aFormTitle);
    // The text a user reads of an exception.
    static QString MessageOf(const std::exception& E);
    // The Windows user, or empty when the system cannot tell: reporting must not fail.
    static QString WindowsUserOrEmpty();

    // Reports E: a cancel (also a wrapped one) says nothing, a warning (EAvisoTervalis) is shown as
    // one, anything else is an internal error with its dialog and log record.
    void Exceptions(QObject* aSender, const std::exception& E);
    // The plain warning of a user's mistake or a refused rule.
    static void Aviso(const QString& aMensagem);
    void Exceptions(QObject* aSender, const QString& aMessage);
    // Inside a catch block: reports the exception in flight; quiet aborts are swallowed.
    void HandleCurrentException(QObject* aSender);
    // Runs aProc as an event handler would run: whatever escapes it is reported here.
    static void Guard(QObject* aSender, const std::function<void()>& aProc);

private:
    TTervalisExceptions();
    void report(QObject* aSender, const TExceptionParts& aParts);
    iHDMessageDlgPtr FHDMessage;
};

// The application object; every exception that escapes an event handler reaches the global handler.
class TTervalisApplication final : public QApplication
{
    Q_OBJECT
public:
    TTervalisApplication(int& argc, char** argv);
    bool notify(QObject* aReceiver, QEvent* aEvent) override;
};

} // namespace tervalis::core
