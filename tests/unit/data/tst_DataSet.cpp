/*
 * Checks DataSet, a cursor over rows fetched through an IDataSession, against the in-memory
 * MemorySession. Each test starts from init: three rows of a bank table plus a joined client name,
 * with CODIGO as the key the server generates. Posted edits, inserts and deletes go into a local
 * change log counted by MassiveCount. ApplyUpdates sends that log as one ApplyRequest, and the
 * tests inspect both the requests the session recorded and the rows it now holds. They also cover
 * a save whose answer is lost (EGravacaoIncerta) and is retried with the same idempotency key, and
 * typed field reading and formatting on a dataset with no session.
 */
#include "MemorySession.h"
#include "core/ExceptionTervalis.h"
#include "data/DataSet.h"

#include <QSignalSpy>
#include <QtTest>

namespace {
// The text of a refused apply; empty when the apply went through.
[[maybe_unused]] QString applyError(tervalis::data::DataSet* ADataSet)
{
    // A refusal reaches the caller as a standard exception; MemorySession raises
    // std::runtime_error with its refuseWith text, which e.what() returns.
    try {
        ADataSet->ApplyUpdates();
        return {};
    } catch (const std::exception& e) {
        return QString::fromUtf8(e.what());
    }
}
} // namespace

using namespace tervalis;
using namespace tervalis::data;

namespace {

// baseColumn copies the name. baseTable tells which table a column belongs to, so the cad_clientes
// column counts as joined and is left out of what is sent (see the apply test).
ColumnInfo col(const QString& AName, FieldType AType, const QString& ATable, bool ANullable = true)
{
    ColumnInfo c;
    c.name = AName;
    c.type = AType;
    c.baseTable = ATable;
    c.baseColumn = AName;
    c.nullable = ANullable;
    return c;
}

// MemorySession holds keys as qint64 variants, so expected values are built with the same type.
QVariant i64(qint64 v)
{
    return QVariant::fromValue(v);
}

} // namespace

class tst_DataSet : public QObject
{
    Q_OBJECT

    std::shared_ptr<test::MemorySession> FSession;
    // The session pointer stays with the test so it can set failure flags and read the rows and
    // requests; init builds a fresh DataSet for each test.
    std::unique_ptr<DataSet> FData;

private Q_SLOTS:
    // QTest runs this before every test function, so each test starts from the same three server
    // rows, nextKey at 100 and an empty log.
    void init()
    {
        FSession = std::make_shared<test::MemorySession>();
        ColumnInfo codigo =
            col(QStringLiteral("CODIGO"), FieldType::Integer, QStringLiteral("cad_bancos"), false);
        // As key and auto-increment, CODIGO is left out of inserts and filled from the key the
        // server returns.
        codigo.key = true;
        codigo.autoIncrement = true;
        // NOME is required; NOME_CLIENTE belongs to another table.
        FSession->columns = {
            codigo, col(QStringLiteral("NOME"), FieldType::String, QStringLiteral("cad_bancos"), false),
            col(QStringLiteral("SALDO"), FieldType::Money, QStringLiteral("cad_bancos")),
            col(QStringLiteral("NOME_CLIENTE"), FieldType::String, QStringLiteral("cad_clientes"))};
        // SALDO holds Money built from cents: 1050 cents in the first row.
        const auto money = [](qint64 cents) { return QVariant::fromValue(core::Money::fromCents(cents)); };
        FSession->rows = {{i64(1), QStringLiteral("Banco Alfa"), money(1050), QStringLiteral("Cliente A")},
                          {i64(2), QStringLiteral("Banco Beta"), money(0), QStringLiteral("Cliente B")},
                          {i64(3), QStringLiteral("Caixa"), QVariant(), QVariant()}};
        FData = std::make_unique<DataSet>();
        FData->Session(FSession);
        FData->CommandText(
            QStringLiteral("select b.*, c.NOME as NOME_CLIENTE from cad_bancos b left join cad_clientes c"));
        FData->UpdateTableName(QStringLiteral("CAD_BANCOS"));
        FData->SequenceField(QStringLiteral("CODIGO"));
        // MemorySession ignores the command text and returns all of its rows.
        FData->Open();
    }

    void cursorMovesAndReportsEnds()
    {
        // RecNo counts from 1.
        QCOMPARE(FData->RecordCount(), 3);
        QCOMPARE(FData->RecNo(), 1);
        // Right after Open the cursor sits on the first row, and Bof is already true.
        QVERIFY(FData->Bof());
        QStringList names;
        for (FData->First(); !FData->Eof(); FData->Next())
            names << FData->FieldByName(QStringLiteral("nome"))->AsString();
        QCOMPARE(names, (QStringList{QStringLiteral("Banco Alfa"), QStringLiteral("Banco Beta"),
                                     QStringLiteral("Caixa")}));
        // The last Next sets Eof without leaving the third row.
        QCOMPARE(FData->RecNo(), 3);
        FData->Prior();
        QCOMPARE(FData->RecNo(), 2);
        FData->First();
        // Prior on the first row sets Bof and keeps RecNo at 1.
        FData->Prior();
        QVERIFY(FData->Bof());
        QCOMPARE(FData->RecNo(), 1);

        // Field names match ignoring case; the third argument makes the value match ignore case
        // too. Without it, "caixa" misses "Caixa" and the cursor stays where it was.
        QVERIFY(FData->Locate(QStringLiteral("Nome"), QStringLiteral("caixa"), true));
        QCOMPARE(FData->RecNo(), 3);
        QVERIFY(!FData->Locate(QStringLiteral("Nome"), QStringLiteral("caixa")));
        QCOMPARE(FData->RecNo(), 3);
        // An int finds the qint64 key 2.
        QVERIFY(FData->Locate(QStringLiteral("CODIGO"), 2));
        QCOMPARE(FData->FieldByName(QStringLiteral("NOME"))->AsString(), QStringLiteral("Banco Beta"));
    }

    // A save whose answer did not come: the DataSet keeps it with its key and, on the next save,
    // sends exactly it again first (answered from what the server stored), then what changed
    // since with a key of its own. The server ends with the user's last values, once.
    void unconfirmedSaveIsSentAgainWithItsKey_data()
    {
        QTest::addColumn<bool>("ranFirst");    // the lost save was stored all the same
        QTest::addColumn<QString>("after");    // "" as it was, "edit" the row, "delete" the new row
        QTest::addColumn<int>("requests");     // what reached the server in all
        QTest::addColumn<QString>("expected"); // name of the new row on the server; empty: none
        // Each scenario runs twice: once with the lost save stored on the server (lostAfterRun),
        // once with it never run (lostBeforeRun). The requests are the lost one, its resend, and a
        // third one only when a later edit or delete exists.
        for (const bool ran : {true, false}) {
            const char* how = ran ? "stored, " : "not run, ";
            QTest::addRow("%ssaved again as it was", how)
                << ran << QString() << 2 << QStringLiteral("Banco Novo");
            QTest::addRow("%sedited, saved again", how)
                << ran << QStringLiteral("edit") << 3 << QStringLiteral("Banco Corrigido");
            QTest::addRow("%snew row deleted, saved again", how)
                << ran << QStringLiteral("delete") << 3 << QString();
        }
    }
    void unconfirmedSaveIsSentAgainWithItsKey()
    {
        QFETCH(bool, ranFirst);
        QFETCH(QString, after);
        QFETCH(int, requests);
        QFETCH(QString, expected);
        // Column 1 of every server row is NOME.
        const auto serverNames = [&] {
            QStringList out;
            for (const RowValues& r : FSession->rows)
                out << r[1].toString();
            return out;
        };
        // These are the names before the append, so the expected list is these plus at most one
        // new name.
        const QStringList before = serverNames();
        FData->Append();
        FData->FieldByName(QStringLiteral("NOME"))->AsString(QStringLiteral("Banco Novo"));
        FData->Post();
        (ranFirst ? FSession->lostAfterRun : FSession->lostBeforeRun) = true;
        // Apply clears the flag in the call that throws, so only this first call loses its answer.
        QVERIFY_THROWS_EXCEPTION(core::EGravacaoIncerta, FData->ApplyUpdates());
        // Both stay true: the log is kept, and it is marked as sent with no known outcome.
        QVERIFY(FData->UpdatesPending());
        QVERIFY(FData->UnconfirmedPending());

        if (after == QStringLiteral("edit")) {
            FData->Edit();
            FData->FieldByName(QStringLiteral("NOME"))->AsString(QStringLiteral("Banco Corrigido"));
            FData->Post();
        } else if (after == QStringLiteral("delete")) {
            FData->Delete();
        }
        // Trace for "stored, edited". The first request inserted key 100 and was stored under its
        // idempotency key. The resend gets that stored result without inserting again. The third
        // request then updates row 100 to Banco Corrigido. In the "not run" cases, the resend is
        // the first time the insert runs.
        FData->ApplyUpdates();

        QCOMPARE(FSession->applied.size(), requests);
        // The resend repeats the lost request exactly, in key and changes, whatever was edited
        // since.
        QCOMPARE(FSession->applied.at(1).key, FSession->applied.at(0).key); // the lost one, again
        QCOMPARE(FSession->applied.at(1).changes, FSession->applied.at(0).changes);
        // Later changes carry a key of their own, so the server cannot answer them from the stored
        // result.
        if (requests > 2)
            QVERIFY(FSession->applied.at(2).key != FSession->applied.at(0).key);
        QStringList names = before;
        if (!expected.isEmpty())
            names << expected;
        QCOMPARE(serverNames(), names);
        QVERIFY(!FData->UpdatesPending());
        QVERIFY(!FData->UnconfirmedPending());
        if (!expected.isEmpty()) {
            QVERIFY(FData->Locate(QStringLiteral("NOME"), expected));
            // The local row carries the key the server generated for it.
            QCOMPARE(FData->FieldByName(QStringLiteral("CODIGO"))->Value(), FSession->rows.back()[0]);
        }
    }

    // Given up by the user: the unconfirmed save is not sent again, and a new save has a new key.
    void cancelledUpdatesForgetTheUnconfirmedSave()
    {
        FData->Append();
        FData->FieldByName(QStringLiteral("NOME"))->AsString(QStringLiteral("Banco Novo"));
        FData->Post();
        FSession->lostBeforeRun = true;
        QVERIFY_THROWS_EXCEPTION(core::EGravacaoIncerta, FData->ApplyUpdates());
        // CancelUpdates drops both the log and the unconfirmed request.
        FData->CancelUpdates();
        QVERIFY(!FData->UnconfirmedPending());
        FData->First();
        FData->Edit();
        FData->FieldByName(QStringLiteral("NOME"))->AsString(QStringLiteral("Banco Alfa 2"));
        FData->Post();
        FData->ApplyUpdates();
        // Only the lost request and the new edit reach the server; the lost insert is not sent
        // again.
        QCOMPARE(FSession->applied.size(), 2);
        QCOMPARE(FSession->applied.at(1).changes.size(), 1);
        QCOMPARE(FSession->applied.at(1).changes.at(0).kind, ChangeRecord::Kind::Update);
        QVERIFY(FSession->applied.at(1).key != FSession->applied.at(0).key);
        // The lost request never ran, so the server still has three rows.
        QCOMPARE(FSession->rows.size(), std::size_t(3));
    }

    void unknownFieldIsAnError()
    {
        QVERIFY_THROWS_EXCEPTION(core::ExceptionTervalis,
                                 FData->FieldByName(QStringLiteral("DATA_ALTERACAO")));
        // FindField matches names ignoring case, as FieldByName does.
        QVERIFY(FData->FindField(QStringLiteral("Codigo")) != nullptr);
    }

    void insertCancelLeavesNothing()
    {
        // The spy counts each state change from here on.
        QSignalSpy states(FData.get(), &DataSet::stateChanged);
        FData->RecNo(2);
        // Insert opens the new row at the cursor's place, so RecNo stays 2 while the count grows
        // to 4.
        FData->Insert();
        QCOMPARE(FData->state(), DataSet::State::Insert);
        QCOMPARE(FData->RecordCount(), 4);
        QCOMPARE(FData->RecNo(), 2);
        QVERIFY(FData->FieldByName(QStringLiteral("NOME"))->IsNull());
        FData->FieldByName(QStringLiteral("NOME"))->AsString(QStringLiteral("Novo"));
        // Cancel drops the unposted row: the count returns to 3, nothing is logged, and the cursor
        // is back on Banco Beta.
        FData->Cancel();
        QCOMPARE(FData->state(), DataSet::State::Browse);
        QCOMPARE(FData->RecordCount(), 3);
        QCOMPARE(FData->MassiveCount(), 0);
        QCOMPARE(FData->FieldByName(QStringLiteral("NOME"))->AsString(), QStringLiteral("Banco Beta"));
        // The two changes are Browse to Insert, then back to Browse.
        QCOMPARE(states.count(), 2);
    }

    void editCancelRestoresValues()
    {
        FData->Edit();
        FData->FieldByName(QStringLiteral("NOME"))->AsString(QStringLiteral("Trocado"));
        // Clear sets the field to null; Cancel must also restore a value cleared this way.
        FData->FieldByName(QStringLiteral("SALDO"))->Clear();
        FData->Cancel();
        QCOMPARE(FData->FieldByName(QStringLiteral("NOME"))->AsString(), QStringLiteral("Banco Alfa"));
        QCOMPARE(FData->FieldByName(QStringLiteral("SALDO"))->AsMoney(), core::Money::fromCents(1050));
        QCOMPARE(FData->MassiveCount(), 0);
    }

    void changeLogKeepsFirstOriginal()
    {
        Field* nome = FData->FieldByName(QStringLiteral("NOME"));
        FData->Edit();
        nome->AsString(QStringLiteral("Primeira"));
        FData->Post();
        // MassiveCount counts logged rows, not posts.
        QCOMPARE(FData->MassiveCount(), 1);
        FData->Edit();
        nome->AsString(QStringLiteral("Segunda"));
        FData->Post();
        QCOMPARE(FData->MassiveCount(), 1);
        // OldValue is still the value read from the server, not the first posted one.
        QCOMPARE(nome->OldValue().toString(), QStringLiteral("Banco Alfa"));
        // Posting an edit that changed nothing adds no change.
        FData->Next();
        // Row 2 is edited and posted with nothing changed.
        FData->Edit();
        FData->Post();
        QCOMPARE(FData->MassiveCount(), 1);
        // Moving the cursor while editing posts the edit.
        FData->Edit();
        nome->AsString(QStringLiteral("Beta 2"));
        // Leaving the row posts it, so row 2 now joins the log.
        FData->Next();
        QCOMPARE(FData->state(), DataSet::State::Browse);
        QCOMPARE(FData->MassiveCount(), 2);
    }

    void deleteCountsOnlyRowsTheServerHas()
    {
        FData->Append();
        FData->FieldByName(QStringLiteral("NOME"))->AsString(QStringLiteral("Temporário"));
        FData->Post();
        QCOMPARE(FData->MassiveCount(), 1);
        FData->Delete(); // an unsent insert just disappears
        QCOMPARE(FData->MassiveCount(), 0);
        QCOMPARE(FData->RecordCount(), 3);
        FData->First();
        FData->Edit();
        FData->FieldByName(QStringLiteral("NOME"))->AsString(QStringLiteral("Mudado"));
        FData->Post();
        FData->Delete(); // modified then deleted: one change, the delete
        QCOMPARE(FData->MassiveCount(), 1);
        QCOMPARE(FData->RecordCount(), 2);
        // CancelUpdates brings back the deleted row with its server values.
        FData->CancelUpdates();
        QCOMPARE(FData->RecordCount(), 3);
        QVERIFY(FData->Locate(QStringLiteral("NOME"), QStringLiteral("Banco Alfa")));
    }

    void refusedWrites_data()
    {
        QTest::addColumn<QString>("step");
        QTest::newRow("write in browse") << QStringLiteral("browse");
        QTest::newRow("read-only field") << QStringLiteral("readonly");
        QTest::newRow("required left empty") << QStringLiteral("required");
        QTest::newRow("text in a money field") << QStringLiteral("money");
    }
    void refusedWrites()
    {
        QFETCH(QString, step);
        // Each branch attempts one write the DataSet must refuse.
        const auto attempt = [&] {
            if (step == u"browse") {
                FData->FieldByName(QStringLiteral("NOME"))->AsString(QStringLiteral("x"));
            } else if (step == u"readonly") {
                FData->FieldByName(QStringLiteral("NOME_CLIENTE"))->ReadOnly(true);
                FData->Edit();
                FData->FieldByName(QStringLiteral("NOME_CLIENTE"))->AsString(QStringLiteral("x"));
            } else if (step == u"required") {
                // NOME is not nullable, so posting an appended row without it is refused.
                FData->Append();
                FData->Post();
            } else {
                FData->Edit();
                // Text that cannot be read as money is refused.
                FData->FieldByName(QStringLiteral("SALDO"))->AsString(QStringLiteral("doze reais"));
            }
        };
        QVERIFY_THROWS_EXCEPTION(core::ExceptionTervalis, attempt());
        // A refused write leaves nothing in the log.
        QCOMPARE(FData->MassiveCount(), 0);
    }

    void applySendsLogInOrderWithoutJoinedColumns()
    {
        FData->RecNo(2);
        FData->Edit();
        // "1.234,56" is read the Brazilian way as 123456 cents, checked after the refresh below.
        FData->FieldByName(QStringLiteral("SALDO"))->AsString(QStringLiteral("1.234,56"));
        // The joined column can be written locally even though it is never sent.
        FData->FieldByName(QStringLiteral("NOME_CLIENTE"))
            ->AsString(QStringLiteral("tela escreve, servidor não"));
        FData->Post();
        FData->Last();
        FData->Delete();
        FData->Append();
        FData->FieldByName(QStringLiteral("NOME"))->AsString(QStringLiteral("Banco Gama"));
        FData->FieldByName(QStringLiteral("NOME_CLIENTE"))->AsString(QStringLiteral("juntado"));
        FData->Post();
        // Three rows changed: the update of row 2, the delete of row 3 and the insert.
        QCOMPARE(FData->MassiveCount(), 3);

        QString error;
        error = applyError(FData.get());
        QVERIFY2(error.isEmpty(), qPrintable(error));
        QCOMPARE(FData->MassiveCount(), 0);
        QCOMPARE(FSession->applied.size(), 1);
        const ApplyRequest& sent = FSession->applied.first();
        QCOMPARE(sent.table, QStringLiteral("CAD_BANCOS"));
        // keyFields comes from the column marked as key.
        QCOMPARE(sent.keyFields, QStringList{QStringLiteral("CODIGO")});
        QCOMPARE(sent.changes.size(), 3);
        QCOMPARE(sent.changes[0].kind, ChangeRecord::Kind::Update);
        QCOMPARE(sent.changes[0].values.size(), 1); // only the changed own column
        QCOMPARE(sent.changes[0].values[0].name, QStringLiteral("SALDO"));
        // original carries the row's key value, which MemorySession uses to find the row: CODIGO 2
        // here.
        QCOMPARE(sent.changes[0].original[0].value, i64(2));
        QCOMPARE(sent.changes[1].kind, ChangeRecord::Kind::Delete);
        QCOMPARE(sent.changes[1].original[0].value, i64(3));
        QCOMPARE(sent.changes[2].kind, ChangeRecord::Kind::Insert);
        // No change sends the joined column or the generated key.
        for (const ChangeRecord& c : sent.changes)
            for (const NamedValue& v : c.values)
                QVERIFY2(v.name != u"NOME_CLIENTE" && v.name != u"CODIGO", qPrintable(v.name));

        // The new row got the key the server generated.
        QCOMPARE(FData->FieldByName(QStringLiteral("CODIGO"))->AsInteger(), 100);
        // One row deleted and one inserted leave three on the server.
        QCOMPARE(FSession->rows.size(), std::size_t(3));
        // After Refresh the rows come from the server again, so row 2's new balance is read from
        // there.
        FData->Refresh();
        QVERIFY(FData->Locate(QStringLiteral("NOME"), QStringLiteral("Banco Gama")));
        QVERIFY(FData->Locate(QStringLiteral("CODIGO"), 2));
        QCOMPARE(FData->FieldByName(QStringLiteral("SALDO"))->AsMoney(), core::Money::fromCents(123456));
    }

    void refusedApplyKeepsLog()
    {
        FData->Edit();
        FData->FieldByName(QStringLiteral("NOME"))->AsString(QStringLiteral("Recusado"));
        FData->Post();
        // Apply now throws std::runtime_error with this text before any change runs.
        FSession->refuseWith = QStringLiteral("Duplicate entry 'Recusado' for key 'NOME'");
        QString error;
        error = applyError(FData.get());
        QVERIFY(!error.isEmpty());
        // The server's text reaches the caller unchanged.
        QCOMPARE(error, FSession->refuseWith);
        QCOMPARE(FData->MassiveCount(), 1);
        // The refused change keeps its original value, so it can be sent again.
        QCOMPARE(FData->FieldByName(QStringLiteral("NOME"))->OldValue().toString(),
                 QStringLiteral("Banco Alfa"));
        // With refuseWith cleared, the kept log goes through on the next try.
        FSession->refuseWith.clear();
        QVERIFY(applyError(FData.get()).isEmpty());
        QCOMPARE(FData->MassiveCount(), 0);
        QCOMPARE(FSession->rows[0][1].toString(), QStringLiteral("Recusado"));
        // Nothing pending: no call at all.
        const auto calls = FSession->applied.size();
        // With an empty log, ApplyUpdates returns without calling the session.
        QVERIFY(applyError(FData.get()).isEmpty());
        QCOMPARE(FSession->applied.size(), calls);
    }

    void refreshRerunsWithLastParamsAndKeepsRow()
    {
        // Open passes these params to the session, and Refresh reuses them.
        FData->Params({ParamValue{QStringLiteral("Consulta"), QStringLiteral("%Banco%")}});
        FData->Open();
        FData->Locate(QStringLiteral("CODIGO"), 3);
        // A new row in front shifts every position by one.
        FSession->rows.insert(FSession->rows.begin(),
                              {i64(9), QStringLiteral("Antes"), QVariant(), QVariant()});
        FData->Refresh();
        QCOMPARE(FSession->lastParams.size(), 1);
        QCOMPARE(FSession->lastParams[0].value.toString(), QStringLiteral("%Banco%"));
        QCOMPARE(FData->RecordCount(), 4);
        // The cursor returns to the row with key 3, now fourth, not to the third position, which
        // now holds key 2.
        QCOMPARE(FData->FieldByName(QStringLiteral("CODIGO"))->AsInteger(), 3);
    }

    void typedAccess_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("format");
        QTest::addColumn<QVariant>("input");
        QTest::addColumn<QString>("asString");
        QTest::addColumn<QString>("display");
        // The data column carries the type as int; it is cast back to FieldType in the test.
        const int money = int(FieldType::Money), date = int(FieldType::Date),
                  integer = int(FieldType::Integer);
        const QString fmt = QStringLiteral("###,###,##0.00");
        // AsString gives the plain number with a dot, while DisplayText applies the format with
        // pt_BR separators: "1.234.567,8" becomes 1234567.8 and shows as 1.234.567,80.
        QTest::newRow("money typed pt_BR") << money << fmt << QVariant(QStringLiteral("1.234.567,8"))
                                           << QStringLiteral("1234567.8") << QStringLiteral("1.234.567,80");
        // Typed money text is read the Brazilian way only ("1.50" is refused, see the binder's tests).
        QTest::newRow("money negative pt_BR") << money << fmt << QVariant(QStringLiteral("-0,5"))
                                              << QStringLiteral("-0.5") << QStringLiteral("-0,50");
        // Literal text in the format, such as "R$ ", is kept in the display.
        QTest::newRow("money from double") << money << QStringLiteral("R$ ###,###,##0.00") << QVariant(19.9)
                                           << QStringLiteral("19.9") << QStringLiteral("R$ 19,90");
        // A format with decimals applies to an integer field as well.
        QTest::newRow("integer with format") << integer << fmt << QVariant(QStringLiteral("1500"))
                                             << QStringLiteral("1500") << QStringLiteral("1.500,00");
        QTest::newRow("date short pt_BR") << date << QString() << QVariant(QStringLiteral("05/03/2024"))
                                          << QStringLiteral("05/03/2024") << QStringLiteral("05/03/2024");
        // An ISO date text is read too; both forms come out as day/month/year.
        QTest::newRow("date iso") << date << QString() << QVariant(QStringLiteral("2024-03-05"))
                                  << QStringLiteral("05/03/2024") << QStringLiteral("05/03/2024");
        // Empty text stores null, so AsString and DisplayText are empty.
        QTest::newRow("empty text is null") << money << fmt << QVariant(QString()) << QString() << QString();
    }
    void typedAccess()
    {
        QFETCH(int, type);
        QFETCH(QString, format);
        QFETCH(QVariant, input);
        QFETCH(QString, asString);
        QFETCH(QString, display);
        DataSet mem;
        // A dataset made with CreateDataSet needs no session or query; its one field has no base
        // table.
        mem.CreateDataSet({col(QStringLiteral("V"), FieldType(type), QString())});
        Field* v = mem.FieldByName(QStringLiteral("v"));
        // DisplayFormat changes only DisplayText; AsString keeps the plain value.
        v->DisplayFormat(format);
        mem.Append();
        v->Value(input);
        mem.Post();
        QCOMPARE(v->AsString(), asString);
        QCOMPARE(v->DisplayText(), display);
        // The field is null exactly when no string form is expected.
        QCOMPARE(v->IsNull(), asString.isEmpty());
    }
};

QTEST_GUILESS_MAIN(tst_DataSet)
#include "tst_DataSet.moc"
