/*
 * Checks that a TController creates its model, utilities and thread once and returns that same
 * object on every call. It also checks that two controllers share none of these, and that the
 * global utilities report the same login name as the system's id command.
 */
#include "controllers/TController.h"
#include "controllers/TTervalisUtilsGlobal.h"

#include <QProcess>
#include <QTest>

using namespace tervalis::controllers;

class TestController : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void membersMadeOnce();
    void controllersDoNotShare();
    void userName();
};

void TestController::membersMadeOnce()
{
    // Each getter is called twice and the pointers are compared, so a getter that builds a new
    // object per call fails here.
    const auto c = TController::New();
    QCOMPARE(c->Model(), c->Model());
    QCOMPARE(c->Utils(), c->Utils());
    QCOMPARE(c->Thread(), c->Thread());
    const auto u = c->Utils();
    QCOMPARE(u->ValidCPF(), u->ValidCPF());
    QCOMPARE(u->ValidCNPJ(), u->ValidCNPJ());
    QCOMPARE(u->ValidCaracterEspecial(), u->ValidCaracterEspecial());
    QCOMPARE(u->ValidFields(), u->ValidFields());
    QCOMPARE(u->HDmessageDlg(), u->HDmessageDlg());
}

void TestController::controllersDoNotShare()
{
    const auto a = TController::New();
    const auto b = TController::New();
    QVERIFY(a->Model() != b->Model());
    QVERIFY(a->Utils() != b->Utils());
    // The nested validator is compared too, so controllers must not share it through their
    // utilities.
    QVERIFY(a->Utils()->ValidFields() != b->Utils()->ValidFields());
    QVERIFY(a->Thread() != b->Thread());
}

void TestController::userName()
{
    QProcess id;
    id.start(QStringLiteral("id"), {QStringLiteral("-un")});
    // The five-second bound makes a missing or stuck id command fail the test instead of hanging
    // it.
    QVERIFY(id.waitForFinished(5000));
    const QString expected = QString::fromLocal8Bit(id.readAllStandardOutput()).trimmed();
    // Without this check, an empty command output could match an empty user name and pass for
    // nothing.
    QVERIFY(!expected.isEmpty());
    QCOMPARE(TTervalisUtilsGlobal::New()->ObterNomeUsuario(), expected);
}

QTEST_MAIN(TestController)
#include "tst_controllers_controller.moc"
