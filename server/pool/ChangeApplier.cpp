/*
 * Builds and runs INSERT, UPDATE and DELETE statements for a list of row changes to one table.
 * TableInfo first reads the table's columns from information_schema. Every name in the request is
 * then matched case-insensitively and replaced by the database's own spelling before it is
 * back-quoted into SQL. Values travel only as named parameters (:v0, :k0, ...). apply checks the
 * key and sequence fields before anything runs, then handles the changes in order, and the first
 * thrown error stops the rest.
 */
#include "pool/ChangeApplier.h"

#include <algorithm>
#include <cctype>
#include <map>

#include "pool/DbConnection.h"
#include "pool/PoolerError.h"
#include "pool/QueryCursor.h"

namespace tervalis::server {

namespace {

using K = PoolerError::Kind;

std::string lower(std::string s)
{
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
    return s;
}

// Plain identifiers only; anything else cannot be a column of ours.
bool plainIdentifier(const std::string& s)
{
    // One to 64 letters, digits, '_' or '$', so a name can sit between back-ticks with no
    // escaping.
    if (s.empty() || s.size() > 64)
        return false;
    return std::all_of(s.begin(), s.end(),
                       [](unsigned char c) { return std::isalnum(c) || c == '_' || c == '$'; });
}

std::string quote(const std::string& name)
{
    return "`" + name + "`";
}

class TableInfo
{
public:
    TableInfo(DbConnection& conn, const std::string& table)
    {
        if (!plainIdentifier(table))
            throw PoolerError(K::BadRequest, "nome de tabela inválido: " + table);
        // LOWER on both sides makes the table match case-insensitive; 10000 is the row cap passed
        // to runQuery.
        auto rows = runQuery(conn,
                             "SELECT table_name, column_name FROM information_schema.columns "
                             "WHERE table_schema = DATABASE() AND LOWER(table_name) = LOWER(:t) "
                             "ORDER BY ordinal_position",
                             {{"t", protocol::Value::of(table)}}, 10000);
        if (rows.rows.empty())
            throw PoolerError(K::BadRequest, "tabela desconhecida: " + table);
        // Generated SQL uses the catalog's spelling of the table. FColumns maps a lower-cased name
        // to the real one, e.g. "cliente_id" to "Cliente_ID".
        FTable = *rows.rows.front()[0];
        for (const auto& r : rows.rows)
            FColumns[lower(*r[1])] = *r[1];
    }
    const std::string& table() const { return FTable; }
    // The column's real name; a name the table lacks is refused, naming it.
    const std::string& column(const std::string& name) const
    {
        auto it = FColumns.find(lower(name));
        // A name is also refused when it has characters outside the plain set. The error carries
        // the name as the client gave it.
        if (!plainIdentifier(name) || it == FColumns.end())
            throw PoolerError(K::BadRequest, "coluna desconhecida em " + FTable + ": " + name, 0, name);
        return it->second;
    }

private:
    std::string FTable;
    std::map<std::string, std::string> FColumns;
};

const protocol::Param* findParam(const std::vector<protocol::Param>& params, const std::string& name)
{
    // The match ignores case, and the first match wins when a name repeats.
    for (const auto& p : params)
        if (lower(p.name) == lower(name))
            return &p;
    return nullptr;
}

// WHERE clause on the key fields with the values as read; NULL-safe comparison.
std::string whereKeys(const TableInfo& t, const std::vector<std::string>& keys, const protocol::RowChange& c,
                      std::vector<protocol::Param>& params, std::string& description)
{
    std::string where;
    for (std::size_t i = 0; i < keys.size(); ++i) {
        const std::string& col = t.column(keys[i]);
        // The original value is preferred, so a row whose key was edited is still found by its old
        // key. The current value is the fallback.
        const protocol::Param* orig = findParam(c.original, keys[i]);
        if (!orig)
            orig = findParam(c.values, keys[i]);
        if (!orig)
            throw PoolerError(K::BadRequest, "falta o valor original da chave " + keys[i], 0, keys[i]);
        const std::string p = "k" + std::to_string(i);
        where += (i ? " AND " : "") + quote(col) + " <=> :" + p;
        params.push_back({p, orig->value});
        description += (i ? ", " : "") + col + "=" +
                       (orig->value.kind == protocol::Value::Kind::Null ? "NULL" : orig->value.text);
    }
    return where;
}

} // namespace

protocol::ApplyResult ChangeApplier::apply(const protocol::ApplyRequest& request)
{
    const TableInfo t(FConn, request.table);
    // Inserts need no keys; this check runs before any statement does.
    if (request.keyFields.empty())
        for (const auto& c : request.changes)
            if (c.kind != protocol::RowChange::Kind::Insert)
                throw PoolerError(K::BadRequest,
                                  "alterações e exclusões precisam dos campos chave (keyFields)");
    // Called only so that an unknown key field throws before any change runs.
    for (const auto& k : request.keyFields)
        t.column(k);
    const std::string sequence =
        request.sequenceField.empty() ? std::string() : t.column(request.sequenceField);

    protocol::ApplyResult result;
    for (std::size_t index = 0; index < request.changes.size(); ++index) {
        const auto& c = request.changes[index];
        std::vector<protocol::Param> params;
        std::string sql;
        switch (c.kind) {
        case protocol::RowChange::Kind::Insert: {
            std::string cols, marks;
            const protocol::Param* given = nullptr;
            for (std::size_t i = 0; i < c.values.size(); ++i) {
                const std::string& col = t.column(c.values[i].name);
                // The generator fills the sequence field unless the client gave it a value.
                if (!sequence.empty() && col == sequence) {
                    // A null or empty sequence value is left out of the column list, so the
                    // table's generator fills it.
                    if (c.values[i].value.kind == protocol::Value::Kind::Null ||
                        c.values[i].value.text.empty())
                        continue;
                    given = &c.values[i];
                }
                // Parameters are named by their index in c.values, so a skipped sequence column
                // leaves a gap (v0, v2); the names still pair with the marks.
                const std::string p = "v" + std::to_string(i);
                cols += (cols.empty() ? "" : ", ") + quote(col);
                marks += (marks.empty() ? ":" : ", :") + p;
                params.push_back({p, c.values[i].value});
            }
            sql = "INSERT INTO " + quote(t.table()) + " (" + cols + ") VALUES (" + marks + ")";
            const auto r = runExecute(FConn, sql, params);
            std::string key;
            // Reported key: the client's sequence value, else the auto-increment id, else the sole
            // key field's value as sent, else empty. An insert with lastInsertId 42 and no given
            // sequence reports "42".
            if (given)
                key = given->value.text;
            else if (r.lastInsertId != 0)
                key = std::to_string(r.lastInsertId);
            else if (request.keyFields.size() == 1)
                if (const auto* k = findParam(c.values, request.keyFields.front()))
                    key = k->value.text;
            result.inserted.push_back({index, key});
            break;
        }
        case protocol::RowChange::Kind::Update: {
            std::string set;
            for (std::size_t i = 0; i < c.values.size(); ++i) {
                const std::string p = "v" + std::to_string(i);
                set += (set.empty() ? "" : ", ") + quote(t.column(c.values[i].name)) + " = :" + p;
                params.push_back({p, c.values[i].value});
            }
            // No SQL runs, but the change still counts toward applied.
            if (set.empty())
                break; // nothing changed
            std::string described;
            const std::string where = whereKeys(t, request.keyFields, c, params, described);
            sql = "UPDATE " + quote(t.table()) + " SET " + set + " WHERE " + where;
            const auto r = runExecute(FConn, sql, params);
            // Zero affected rows is reported as a conflict naming the key values as read, e.g.
            // "(id=7)".
            if (r.affectedRows == 0)
                throw PoolerError(
                    K::Conflict, "registro não encontrado para alteração em " + t.table() + " (" + described +
                                     "); foi excluído ou teve a chave alterada por outro usuário");
            break;
        }
        case protocol::RowChange::Kind::Delete: {
            std::string described;
            const std::string where = whereKeys(t, request.keyFields, c, params, described);
            sql = "DELETE FROM " + quote(t.table()) + " WHERE " + where;
            runExecute(FConn, sql, params); // a row already gone is what the client wanted
            break;
        }
        }
        // Counts every change that got here, including the empty update and a delete that found no
        // row.
        ++result.applied;
    }
    return result;
}

} // namespace tervalis::server
