/*
 * Checks a typed user name and password against cad_usuario and stores passwords as libsodium
 * Argon2id hashes. Logar runs kSelect for the name, collects every matching row, and accepts the
 * first whose stored password verifies. On success it replaces an old scrambled password with a
 * hash and writes the user's code and name into the session store. HashSenha and VerificaSenha
 * serve both Logar and MudarSenha. Each entry point calls ensureSodium before touching libsodium.
 * Usuario and Senha only store values and return the object for chaining, so they must run before
 * Logar.
 */
#include "model/access/TModelLogin.h"

#include "config/TModelConnectionFactory.h"
#include "config/TModelCriptografia.h"
#include "core/ExceptionTervalis.h"
#include "core/TSessionStore.h"
#include "data/DataSet.h"
#include "data/Field.h"

#include <sodium.h>

#include <QByteArray>

namespace tervalis::model {

namespace {

// Verified when no user of the typed name exists, so that a missing user costs what a wrong
// password costs. Its password is random and was thrown away.
constexpr char kDummyHash[] =
    "$argon2id$v=19$m=65536,t=2,p=1$j3jH3GrBhqMFK0OXZa06HA$8Ah7rWYkhRF8rS1zoPK/sM8RWeI/ozeS/DmBaTkgRDc";

void ensureSodium()
{
    // sodium_init runs once and its result is kept, so a failed start throws on this call and on
    // every later one; 0 and 1 both mean ready.
    static const int rc = sodium_init();
    if (rc < 0)
        throw core::ExceptionTervalis(QStringLiteral("Erro ao iniciar a biblioteca de criptografia."),
                                      QString::fromLatin1(TModelLogin::kClassName),
                                      QString::fromLatin1(TModelLogin::kUnitName));
}

bool verifyHash(const QByteArray& AHash, const QByteArray& ASenha)
{
    // Verification reads a NUL-terminated string that must fit in crypto_pwhash_STRBYTES. An empty
    // value, or one of that size or longer, is rejected before libsodium sees it.
    if (AHash.isEmpty() || AHash.size() >= static_cast<qsizetype>(crypto_pwhash_STRBYTES))
        return false;
    return crypto_pwhash_str_verify(AHash.constData(), ASenha.constData(),
                                    static_cast<unsigned long long>(ASenha.size())) == 0;
}

} // namespace

TModelLogin::TModelLogin()
{
    // Bound once per process: loading the file again would drop the logged-in user from memory
    // whenever another login model is made (log-off, update), and saves would stamp the wrong user.
    auto& store = core::TSessionStore::Instance();
    if (store.Path().isEmpty())
        store.LoadDatabase();
}

TModelLogin::~TModelLogin() = default;

IModelLoginPtr TModelLogin::New()
{
    // Must be owned by a shared_ptr because Usuario and Senha return shared_from_this().
    return std::shared_ptr<TModelLogin>(new TModelLogin());
}

bool TModelLogin::IsHash(const QString& AArmazenada)
{
    // A prefix test only: any value starting with "$argon2" goes to hash verification, and
    // everything else is treated as the old scrambled form.
    return AArmazenada.startsWith(QStringLiteral("$argon2"));
}

QString TModelLogin::HashSenha(const QString& ASenha)
{
    ensureSodium();
    const QByteArray senha = ASenha.toUtf8();
    char out[crypto_pwhash_STRBYTES];
    // Produces a self-describing encoded string (algorithm, limits, random salt), so hashing the
    // same password twice gives different strings, and verification needs nothing else.
    if (crypto_pwhash_str_alg(out, senha.constData(), static_cast<unsigned long long>(senha.size()),
                              crypto_pwhash_OPSLIMIT_INTERACTIVE, crypto_pwhash_MEMLIMIT_INTERACTIVE,
                              crypto_pwhash_ALG_ARGON2ID13) != 0)
        throw core::ExceptionTervalis(QStringLiteral("Erro ao gerar o hash da senha: memória insuficiente."),
                                      QString::fromLatin1(kClassName), QString::fromLatin1(kUnitName));
    // The encoded hash is plain ASCII, so the Latin-1 conversion loses nothing.
    return QString::fromLatin1(out);
}

bool TModelLogin::VerificaSenha(const QString& ASenha, const QString& AArmazenada)
{
    ensureSodium();
    if (IsHash(AArmazenada))
        return verifyHash(AArmazenada.toLatin1(), ASenha.toUtf8());
    // The old scrambled form, still accepted so that the login can replace it by a hash.
    if (AArmazenada.isEmpty() || ASenha.isEmpty())
        return false;
    // The typed password is scrambled again and compared with the stored text. The sizes are
    // checked first because sodium_memcmp compares a fixed length in constant time.
    const QByteArray esperado = config::TModelCriptografia::New()->Cryptography(ASenha).toUtf8();
    const QByteArray armazenado = AArmazenada.toUtf8();
    return esperado.size() == armazenado.size() && sodium_memcmp(esperado.constData(), armazenado.constData(),
                                                                 static_cast<size_t>(esperado.size())) == 0;
}

void TModelLogin::MudarSenha(int ACodigoUsuario, const QString& AAtual, const QString& ANova)
{
    ensureSodium();
    const auto falhar = [](const QString& AMensagem) {
        throw core::ExceptionTervalis(AMensagem, QString::fromLatin1(kClassName),
                                      QString::fromLatin1(kUnitName));
    };
    // Both checks run before any database access.
    if (ANova.isEmpty())
        falhar(QStringLiteral("Informe a nova senha."));
    if (ANova == AAtual)
        falhar(QStringLiteral("A nova senha deve ser diferente da atual."));
    auto q = config::TModelConnectionFactory::New()->Query();
    q->Params(QStringLiteral("CODIGO"), ACodigoUsuario)
        ->OpenSQL(QStringLiteral("select SENHA from cad_usuario where CODIGO = :CODIGO and STATUS = 1"));
    data::DataSet* ds = q->DataSet();
    const QString guardada = ds->IsEmpty() ? QString() : ds->FieldByName(QStringLiteral("SENHA"))->AsString();
    if (ds->IsEmpty() || !VerificaSenha(AAtual, guardada))
        falhar(QStringLiteral("A senha atual não confere."));
    // The update also requires the old stored value. If another station changed the password
    // between the read and this write, no row is affected and the call throws instead of
    // overwriting it.
    q->Params(QStringLiteral("SENHA"), HashSenha(ANova))
        ->Params(QStringLiteral("CODIGO"), ACodigoUsuario)
        ->Params(QStringLiteral("ANTIGA"), guardada)
        ->ExecuteSQL(QStringLiteral(
            "update cad_usuario set SENHA = :SENHA where CODIGO = :CODIGO and SENHA = :ANTIGA"));
    if (q->RowsAffected() != 1)
        falhar(QStringLiteral("A senha foi alterada em outra estação; tente novamente."));
}

bool TModelLogin::Logar()
{
    ensureSodium();
    // The query is made once and reused by later Logar calls on the same object.
    if (!FQuery)
        FQuery = config::TModelConnectionFactory::New()->Query();

    FQuery->Params(QStringLiteral("USUARIO"), FUsuario)->OpenSQL(kSelect);
    data::DataSet* ds = FQuery->DataSet();

    struct Candidato
    {
        qint32 Codigo;
        QString Nome;
        QString Senha;
    };
    QList<Candidato> candidatos;
    // Every row with that user name becomes a candidate; VerificaSenha then tries them in order.
    for (ds->First(); !ds->Eof(); ds->Next())
        candidatos.append({static_cast<qint32>(ds->FieldByName(QStringLiteral("CODIGO"))->AsInteger()),
                           ds->FieldByName(QStringLiteral("NOME_COMPLETO"))->AsString(),
                           ds->FieldByName(QStringLiteral("SENHA"))->AsString()});

    const Candidato* encontrado = nullptr;
    if (candidatos.isEmpty()) {
        // The result is discarded; only the time spent matters.
        verifyHash(QByteArray(kDummyHash), FSenha.toUtf8());
    } else {
        for (const Candidato& c : candidatos) {
            if (VerificaSenha(FSenha, c.Senha)) {
                // Points into candidatos, which lives until Logar returns.
                encontrado = &c;
                break;
            }
        }
    }

    if (!encontrado)
        return false; // the login window says so

    // Reached only after a correct password. The update is keyed on CODIGO alone, so the next
    // login of that user takes the hash path.
    if (!IsHash(encontrado->Senha)) {
        // Replace the old reversible form now that the password is known to be right.
        config::TModelConnectionFactory::New()
            ->Query()
            ->Params(QStringLiteral("SENHA"), HashSenha(FSenha))
            ->Params(QStringLiteral("CODIGO"), QString::number(encontrado->Codigo))
            ->ExecuteSQL(kUpdateSenha);
    }

    FGetNomeUsuario = encontrado->Nome;
    FIDUsuario = encontrado->Codigo;
    auto& store = core::TSessionStore::Instance();
    // The code is stored as its decimal text.
    store.SetItem(core::TSessionStore::kInstanceLogin, core::TSessionStore::kKeyUserNameID,
                  QString::number(FIDUsuario));
    store.SetItem(core::TSessionStore::kInstanceLogin, core::TSessionStore::kKeyUserName, FGetNomeUsuario);
    return true;
}

IModelLoginPtr TModelLogin::Usuario(const QString& AUsuario)
{
    FUsuario = AUsuario;
    return shared_from_this();
}

IModelLoginPtr TModelLogin::Senha(const QString& ASenha)
{
    FSenha = ASenha;
    return shared_from_this();
}

} // namespace tervalis::model
