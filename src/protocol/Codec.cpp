/*
 * Converts the protocol's requests, results and error replies to and from JSON with rapidjson, and
 * names the value and error kinds used on the wire. Every parser first runs the text through a
 * linear pre-scan and a UTF-8-validating parse, then reads fields through small helpers that throw
 * ProtocolError on a missing or mistyped field; an "error" object found where a query answer is
 * expected is thrown as ErrorReplyError instead. Parameter values travel as text with an optional
 * "type" name, and blob values and blob-column cells travel as base64. QueryResultStream parses a
 * large query answer on a worker thread while its bytes are still arriving: feed any number of
 * times, then finish at most once; destruction stops and joins the worker.
 */
#include "protocol/Codec.h"

#include <rapidjson/document.h>
#include <rapidjson/error/en.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <array>
#include <condition_variable>
#include <deque>
#include <exception>
#include <mutex>
#include <thread>

#include "protocol/ResultWriter.h"

namespace tervalis::protocol {

namespace {

using Writer = rapidjson::Writer<rapidjson::StringBuffer>;
using JValue = rapidjson::Value;

void key(Writer& w, const char* k)
{
    w.Key(k);
}
// Passes the length explicitly, so the view need not be NUL-terminated and embedded NUL bytes are
// written too.
void str(Writer& w, std::string_view s)
{
    w.String(s.data(), static_cast<rapidjson::SizeType>(s.size()));
}

// Every non-null kind is written as a JSON string; blob bytes are first turned into base64 text,
// which readValue decodes again.
void writeValue(Writer& w, const Value& v)
{
    if (v.kind == Value::Kind::Null) {
        w.Null();
        return;
    }
    if (v.kind == Value::Kind::Blob) {
        str(w, base64Encode(v.text));
        return;
    }
    str(w, v.text);
}

void writeParams(Writer& w, const char* name, const std::vector<Param>& params)
{
    key(w, name);
    w.StartArray();
    for (const auto& p : params) {
        w.StartObject();
        key(w, "name");
        str(w, p.name);
        // The type is left out for text because readParams takes a missing "type" as Text, so both
        // forms read back the same.
        if (p.value.kind != Value::Kind::Text) {
            key(w, "type");
            w.String(kindName(p.value.kind));
        }
        key(w, "value");
        writeValue(w, p.value);
        w.EndObject();
    }
    w.EndArray();
}

// Only what is set is written: an empty pooler and absent handle or token produce no key, matching
// readBase, which reads them back as empty or nullopt.
void writeBase(Writer& w, const RequestBase& r)
{
    if (!r.pooler.empty()) {
        key(w, "pooler");
        str(w, r.pooler);
    }
    if (r.handle) {
        key(w, "handle");
        str(w, *r.handle);
    }
    if (r.token) {
        key(w, "token");
        str(w, *r.token);
    }
}

// Both counters are written as decimal strings rather than JSON numbers; numberText accepts either
// form when reading them back.
void writeExecute(Writer& w, const ExecuteResult& r)
{
    w.StartObject();
    key(w, "affectedRows");
    str(w, std::to_string(r.affectedRows));
    key(w, "lastInsertId");
    str(w, std::to_string(r.lastInsertId));
    if (r.handle) {
        key(w, "handle");
        str(w, *r.handle);
    }
    w.EndObject();
}

std::string done(rapidjson::StringBuffer& sb)
{
    return std::string(sb.GetString(), sb.GetSize());
}

// A well-formed document whose top level is an array, string or number is refused here as well.
void checkParsed(const rapidjson::Document& d)
{
    if (d.HasParseError())
        throw ProtocolError(std::string("JSON inválido: ") + rapidjson::GetParseError_En(d.GetParseError()));
    if (!d.IsObject())
        throw ProtocolError("JSON inválido: objeto esperado");
}

// The value of the four hex digits of the escape (backslash, 'u') at `at`, or -1 when they are not
// four hex digits (the parser refuses those itself).
int escapedUnit(std::string_view json, std::size_t at)
{
    if (at + 6 > json.size())
        return -1;
    int unit = 0;
    for (std::size_t k = at + 2; k < at + 6; ++k) {
        const char h = json[k];
        const int v = h >= '0' && h <= '9'   ? h - '0'
                      : h >= 'a' && h <= 'f' ? h - 'a' + 10
                      : h >= 'A' && h <= 'F' ? h - 'A' + 10
                                             : -1;
        if (v < 0)
            return -1;
        unit = unit * 16 + v;
    }
    return unit;
}

// The protocol's messages nest a few levels at most; rapidjson parses recursively, so a deeply
// nested document would exhaust the stack. Checked by a linear scan before the parse, which also
// refuses a NUL byte: rapidjson takes it for the end of the text and would ignore what follows;
// and an escape of U+DC00..U+DFFF (the second half of a UTF-16 pair) that does not follow one of
// U+D800..U+DBFF: rapidjson turns such a lone half into bytes that are not UTF-8, which would reach
// the database and could not be written back as JSON.
void checkShape(std::string_view json)
{
    // Brackets are counted only outside strings, and a closing bracket at depth zero is not
    // counted, so depth never wraps below zero.
    std::size_t depth = 0;
    bool inString = false;
    std::size_t afterHighHalf = std::string_view::npos; // where an escape of a first half ended
    for (std::size_t i = 0; i < json.size(); ++i) {
        const char c = json[i];
        if (c == '\0')
            throw ProtocolError("JSON inválido: byte nulo no documento");
        if (inString) {
            if (c == '\\') {
                if (i + 1 < json.size() && json[i + 1] == 'u') {
                    const int unit = escapedUnit(json, i);
                    if (unit >= 0xD800 && unit <= 0xDBFF)
                        afterHighHalf = i + 6;
                    else if (unit >= 0xDC00 && unit <= 0xDFFF && afterHighHalf != i)
                        throw ProtocolError("JSON inválido: \\u" + std::string(json.substr(i + 2, 4)) +
                                            " é a segunda metade de um par UTF-16 sem a primeira");
                }
                // Skips the escaped character so that an escaped quote does not end the string;
                // the four hex digits that follow a 'u' are then ordinary string characters to
                // this scan.
                ++i;
            } else if (c == '"')
                inString = false;
            continue;
        }
        if (c == '"')
            inString = true;
        else if (c == '[' || c == '{') {
            if (++depth > kMaxJsonDepth)
                throw ProtocolError("JSON inválido: aninhamento acima de " + std::to_string(kMaxJsonDepth) +
                                    " níveis");
        } else if ((c == ']' || c == '}') && depth > 0)
            --depth;
    }
}

rapidjson::Document parse(std::string_view json)
{
    checkShape(json);
    rapidjson::Document d;
    // The validate-encoding flag makes the parser refuse text that is not valid UTF-8.
    d.Parse<rapidjson::kParseValidateEncodingFlag>(json.data(), json.size());
    checkParsed(d);
    return d;
}

const JValue* member(const JValue& o, const char* name)
{
    auto it = o.FindMember(name);
    return it == o.MemberEnd() ? nullptr : &it->value;
}

// needString throws when the field is absent, null or not text; optString gives an empty string
// for absent or null; maybeString gives nullopt for those, so a caller can tell an absent field
// from an empty one.
std::string needString(const JValue& o, const char* name)
{
    const JValue* v = member(o, name);
    if (!v || !v->IsString())
        throw ProtocolError(std::string("campo \"") + name + "\" ausente ou não é texto");
    return std::string(v->GetString(), v->GetStringLength());
}

std::string optString(const JValue& o, const char* name)
{
    const JValue* v = member(o, name);
    if (!v || v->IsNull())
        return {};
    if (!v->IsString())
        throw ProtocolError(std::string("campo \"") + name + "\" não é texto");
    return std::string(v->GetString(), v->GetStringLength());
}

std::optional<std::string> maybeString(const JValue& o, const char* name)
{
    const JValue* v = member(o, name);
    if (!v || v->IsNull())
        return std::nullopt;
    if (!v->IsString())
        throw ProtocolError(std::string("campo \"") + name + "\" não é texto");
    return std::string(v->GetString(), v->GetStringLength());
}

// An absent field counts as 0. A JSON number must fit an unsigned 64-bit value, so a negative or
// fractional number is refused; a string is read with std::stoull, and text it cannot convert at
// all falls through to the throw.
std::uint64_t numberText(const JValue& o, const char* name)
{
    const JValue* v = member(o, name);
    if (!v)
        return 0;
    if (v->IsUint64())
        return v->GetUint64();
    if (v->IsString()) {
        try {
            return std::stoull(v->GetString());
        } catch (...) {
        }
    }
    throw ProtocolError(std::string("campo \"") + name + "\" não é um número");
}

const JValue& needArray(const JValue& o, const char* name)
{
    const JValue* v = member(o, name);
    if (!v || !v->IsArray())
        throw ProtocolError(std::string("campo \"") + name + "\" ausente ou não é lista");
    return *v;
}

Value readValue(const JValue& v, Value::Kind kind)
{
    // Null gives a null value whatever the declared kind; otherwise the declared kind is kept and
    // the JSON value becomes its text: numbers in decimal, true as "1" and false as "0".
    if (v.IsNull())
        return Value::null();
    Value out;
    out.kind = kind;
    if (v.IsString())
        out.text.assign(v.GetString(), v.GetStringLength());
    else if (v.IsInt64())
        out.text = std::to_string(v.GetInt64());
    else if (v.IsUint64())
        out.text = std::to_string(v.GetUint64());
    else if (v.IsBool())
        out.text = v.GetBool() ? "1" : "0";
    else
        throw ProtocolError("valor de parâmetro deve ser texto, número, lógico ou null");
    // Decoding happens after the text is taken, so a blob value must arrive as a base64 string; a
    // number given for a blob is decoded as base64 digits.
    if (kind == Value::Kind::Blob)
        out.text = base64Decode(out.text);
    return out;
}

std::vector<Param> readParams(const JValue& o, const char* name)
{
    std::vector<Param> out;
    const JValue* arr = member(o, name);
    // Absent or null means no parameters, not an error.
    if (!arr || arr->IsNull())
        return out;
    // The object form carries no types, so every value is read as Text; names keep the order
    // rapidjson keeps the members in.
    if (arr->IsObject()) { // {"Name": "value", ...}: all text
        for (auto it = arr->MemberBegin(); it != arr->MemberEnd(); ++it)
            out.push_back({std::string(it->name.GetString(), it->name.GetStringLength()),
                           readValue(it->value, Value::Kind::Text)});
        return out;
    }
    if (!arr->IsArray())
        throw ProtocolError(std::string("campo \"") + name + "\" não é lista");
    for (const auto& p : arr->GetArray()) {
        if (!p.IsObject())
            throw ProtocolError("parâmetro deve ser um objeto");
        Param param;
        param.name = needString(p, "name");
        Value::Kind kind = Value::Kind::Text;
        if (auto t = maybeString(p, "type")) {
            auto k = valueKindFromName(*t);
            if (!k)
                throw ProtocolError("tipo de parâmetro desconhecido: " + *t + " (parâmetro " + param.name +
                                    ")");
            kind = *k;
        }
        const JValue* v = member(p, "value");
        // A parameter without a "value" member is null, the same as an explicit null.
        param.value = v ? readValue(*v, kind) : Value::null();
        out.push_back(std::move(param));
    }
    return out;
}

void readBase(const JValue& o, RequestBase& r)
{
    r.pooler = optString(o, "pooler");
    r.handle = maybeString(o, "handle");
    r.token = maybeString(o, "token");
}

std::vector<Column> readColumns(const JValue& arr)
{
    std::vector<Column> out;
    for (const auto& c : arr.GetArray()) {
        if (!c.IsObject())
            throw ProtocolError("coluna deve ser um objeto");
        Column col;
        col.name = needString(c, "name");
        col.type = optString(c, "type");
        col.size = numberText(c, "size");
        col.decimals = static_cast<unsigned>(numberText(c, "decimals"));
        // A flag that is absent or not a boolean falls back to its default: columns are nullable
        // unless told otherwise, and neither key nor auto-increment.
        auto flag = [&](const char* n, bool def) {
            const JValue* v = member(c, n);
            return v && v->IsBool() ? v->GetBool() : def;
        };
        col.nullable = flag("nullable", true);
        col.key = flag("key", false);
        col.autoIncrement = flag("autoIncrement", false);
        col.baseTable = optString(c, "table");
        col.baseColumn = optString(c, "column");
        out.push_back(std::move(col));
    }
    return out;
}

ErrorReply readError(const JValue& e)
{
    ErrorReply r;
    r.message = optString(e, "message");
    r.parameter = optString(e, "parameter");
    // An unknown or absent kind name leaves r.kind as ErrorReply sets it by default; code is taken
    // only when it is a JSON int.
    if (auto k = kindFromName(optString(e, "kind")))
        r.kind = *k;
    const JValue* c = member(e, "code");
    if (c && c->IsInt())
        r.code = c->GetInt();
    return r;
}

QueryResult readQuery(const JValue& o)
{
    // The server's error object is checked before columns and rows, so an error answer becomes
    // ErrorReplyError rather than a complaint about a missing "columns".
    if (const JValue* e = member(o, "error"); e && e->IsObject())
        throw ErrorReplyError(readError(*e));
    QueryResult r;
    r.columns = readColumns(needArray(o, "columns"));
    const std::size_t n = r.columns.size();
    for (const auto& row : needArray(o, "rows").GetArray()) {
        // Every row must be an array of exactly as many cells as there are columns; one short row
        // rejects the whole answer.
        if (!row.IsArray() || row.Size() != n)
            throw ProtocolError("linha com número de colunas errado");
        Row cells;
        cells.reserve(n);
        for (std::size_t i = 0; i < n; ++i) {
            const auto& c = row[static_cast<rapidjson::SizeType>(i)];
            if (c.IsNull())
                cells.emplace_back(std::nullopt);
            else if (c.IsString()) {
                std::string s(c.GetString(), c.GetStringLength());
                // Only a column whose type is exactly "blob" has its cells base64-decoded; all
                // other cells are kept as the text received.
                cells.emplace_back(r.columns[i].type == "blob" ? base64Decode(s) : std::move(s));
            } else
                throw ProtocolError("célula deve ser texto ou null");
        }
        r.rows.push_back(std::move(cells));
    }
    r.handle = maybeString(o, "handle");
    return r;
}

ExecuteResult readExecute(const JValue& o)
{
    ExecuteResult r;
    r.affectedRows = numberText(o, "affectedRows");
    r.lastInsertId = numberText(o, "lastInsertId");
    r.handle = maybeString(o, "handle");
    return r;
}

const char* changeName(RowChange::Kind k)
{
    switch (k) {
    case RowChange::Kind::Insert:
        return "insert";
    case RowChange::Kind::Update:
        return "update";
    case RowChange::Kind::Delete:
        return "delete";
    }
    // Reached only for a value outside the three enumerators.
    return "insert";
}

} // namespace

const char* kindName(Value::Kind kind)
{
    switch (kind) {
    case Value::Kind::Null:
        return "null";
    case Value::Kind::Text:
        return "text";
    case Value::Kind::Integer:
        return "integer";
    case Value::Kind::Decimal:
        return "decimal";
    case Value::Kind::Date:
        return "date";
    case Value::Kind::DateTime:
        return "datetime";
    case Value::Kind::Blob:
        return "blob";
    }
    return "text";
}

std::optional<Value::Kind> valueKindFromName(std::string_view name)
{
    // The names are matched exactly, case included, against kindName, so "Text" is not found while
    // "text" is.
    static const std::array<Value::Kind, 7> all{
        Value::Kind::Null, Value::Kind::Text,     Value::Kind::Integer, Value::Kind::Decimal,
        Value::Kind::Date, Value::Kind::DateTime, Value::Kind::Blob};
    for (auto k : all)
        if (name == kindName(k))
            return k;
    return std::nullopt;
}

// Several kinds share a status: Conflict, InProgress and Retry all give 409. A value outside the
// enumerators gives 500.
int httpStatus(ErrorReply::Kind kind)
{
    switch (kind) {
    case ErrorReply::Kind::BadRequest:
        return 400;
    case ErrorReply::Kind::Auth:
        return 401;
    case ErrorReply::Kind::Forbidden:
        return 403;
    case ErrorReply::Kind::NotFound:
        return 404;
    case ErrorReply::Kind::Timeout:
        return 504;
    case ErrorReply::Kind::Conflict:
        return 409;
    case ErrorReply::Kind::OverLimit:
        return 413;
    case ErrorReply::Kind::Database:
        return 500;
    case ErrorReply::Kind::Unavailable:
        return 503;
    case ErrorReply::Kind::KeyReused:
        return 422;
    case ErrorReply::Kind::InProgress:
        return 409;
    case ErrorReply::Kind::Throttled:
        return 429;
    case ErrorReply::Kind::Retry:
        return 409;
    }
    return 500;
}

const char* kindName(ErrorReply::Kind kind)
{
    switch (kind) {
    case ErrorReply::Kind::BadRequest:
        return "bad_request";
    case ErrorReply::Kind::Auth:
        return "auth";
    case ErrorReply::Kind::Forbidden:
        return "forbidden";
    case ErrorReply::Kind::NotFound:
        return "not_found";
    case ErrorReply::Kind::Timeout:
        return "timeout";
    case ErrorReply::Kind::Conflict:
        return "conflict";
    case ErrorReply::Kind::OverLimit:
        return "over_limit";
    case ErrorReply::Kind::Database:
        return "database";
    case ErrorReply::Kind::Unavailable:
        return "unavailable";
    case ErrorReply::Kind::KeyReused:
        return "key_reused";
    case ErrorReply::Kind::InProgress:
        return "in_progress";
    case ErrorReply::Kind::Throttled:
        return "throttled";
    case ErrorReply::Kind::Retry:
        return "retry";
    }
    return "database";
}

std::optional<ErrorReply::Kind> kindFromName(std::string_view name)
{
    // The loop covers the ordinals from 0 up to Retry, so it finds only kinds whose values lie in
    // that range.
    for (int i = 0; i <= static_cast<int>(ErrorReply::Kind::Retry); ++i) {
        auto k = static_cast<ErrorReply::Kind>(i);
        if (name == kindName(k))
            return k;
    }
    return std::nullopt;
}

std::string toJson(const StatementRequest& r)
{
    rapidjson::StringBuffer sb;
    Writer w(sb);
    w.StartObject();
    writeBase(w, r);
    key(w, "sql");
    str(w, r.sql);
    // "params" is always written, as an empty array when there are none; readParams reads that
    // back as no parameters.
    writeParams(w, "params", r.params);
    w.EndObject();
    return done(sb);
}

std::string toJson(const ApplyRequest& r)
{
    rapidjson::StringBuffer sb;
    Writer w(sb);
    w.StartObject();
    writeBase(w, r);
    key(w, "table");
    str(w, r.table);
    key(w, "keyFields");
    w.StartArray();
    for (const auto& k : r.keyFields)
        str(w, k);
    w.EndArray();
    // An empty sequence field is left out; parseApplyRequest reads its absence back as an empty
    // string.
    if (!r.sequenceField.empty()) {
        key(w, "sequenceField");
        str(w, r.sequenceField);
    }
    key(w, "changes");
    w.StartArray();
    for (const auto& c : r.changes) {
        w.StartObject();
        key(w, "op");
        w.String(changeName(c.kind));
        writeParams(w, "values", c.values);
        writeParams(w, "original", c.original);
        w.EndObject();
    }
    w.EndArray();
    w.EndObject();
    return done(sb);
}

std::string toJson(const BatchRequest& r)
{
    rapidjson::StringBuffer sb;
    Writer w(sb);
    w.StartObject();
    writeBase(w, r);
    key(w, "steps");
    w.StartArray();
    for (const auto& s : r.steps) {
        w.StartObject();
        key(w, "kind");
        w.String(s.kind == BatchStep::Kind::Query ? "query" : "execute");
        key(w, "sql");
        str(w, s.sql);
        writeParams(w, "params", s.params);
        w.EndObject();
    }
    w.EndArray();
    w.EndObject();
    return done(sb);
}

std::string toJson(const TransactionRequest& r)
{
    rapidjson::StringBuffer sb;
    Writer w(sb);
    w.StartObject();
    writeBase(w, r);
    w.EndObject();
    return done(sb);
}

std::string toJson(const TokenRequest& r)
{
    rapidjson::StringBuffer sb;
    Writer w(sb);
    w.StartObject();
    key(w, "key");
    str(w, r.key);
    w.EndObject();
    return done(sb);
}

// Query results are written by JsonResultWriter, not by the rapidjson writer used for the other
// messages.
std::string toJson(const QueryResult& r)
{
    std::string out;
    JsonResultWriter(r.columns).write(out, r);
    return out;
}

std::string toJson(const ExecuteResult& r)
{
    rapidjson::StringBuffer sb;
    Writer w(sb);
    writeExecute(w, r);
    return done(sb);
}

std::string toJson(const ApplyResult& r)
{
    rapidjson::StringBuffer sb;
    Writer w(sb);
    w.StartObject();
    key(w, "applied");
    w.Uint64(r.applied);
    key(w, "inserted");
    w.StartArray();
    for (const auto& k : r.inserted) {
        w.StartObject();
        key(w, "change");
        w.Uint64(k.change);
        key(w, "key");
        str(w, k.key);
        w.EndObject();
    }
    w.EndArray();
    if (r.handle) {
        key(w, "handle");
        str(w, *r.handle);
    }
    w.EndObject();
    return done(sb);
}

std::string toJson(const BatchResult& r)
{
    // Built by concatenation because each step's JSON is already complete text from the other
    // toJson overloads; parseBatchResult tells the two kinds apart by whether a step has
    // "columns".
    std::string out = "{\"steps\":[";
    bool first = true;
    for (const auto& s : r.steps) {
        if (!first)
            out += ',';
        first = false;
        out += s.kind == BatchStep::Kind::Query ? toJson(s.query) : toJson(s.execute);
    }
    out += "]}";
    return out;
}

std::string toJson(const TokenResult& r)
{
    rapidjson::StringBuffer sb;
    Writer w(sb);
    w.StartObject();
    key(w, "token");
    str(w, r.token);
    key(w, "tokenType");
    // The token type is always written as "Bearer"; parseTokenResult does not read it.
    w.String("Bearer");
    key(w, "expiresIn");
    w.Int64(r.expiresIn);
    w.EndObject();
    return done(sb);
}

std::string toJson(const TransactionResult& r)
{
    rapidjson::StringBuffer sb;
    Writer w(sb);
    w.StartObject();
    key(w, "handle");
    str(w, r.handle);
    w.EndObject();
    return done(sb);
}

std::string toJson(const PoolerList& r)
{
    // Names are joined with '|'. For {"a","b"} the result is "a|b", which parsePoolerList splits
    // back into the same two names, while a name that itself contains '|' comes back as two.
    std::string joined;
    for (const auto& n : r.names) {
        if (!joined.empty())
            joined += '|';
        joined += n;
    }
    rapidjson::StringBuffer sb;
    Writer w(sb);
    w.StartObject();
    key(w, "Result");
    str(w, joined);
    w.EndObject();
    return done(sb);
}

std::string toJson(const ErrorReply& r)
{
    rapidjson::StringBuffer sb;
    Writer w(sb);
    w.StartObject();
    key(w, "error");
    w.StartObject();
    key(w, "kind");
    w.String(kindName(r.kind));
    key(w, "message");
    str(w, r.message);
    // An empty parameter and a zero code are left out of the reply.
    if (!r.parameter.empty()) {
        key(w, "parameter");
        str(w, r.parameter);
    }
    if (r.code != 0) {
        key(w, "code");
        w.Int(r.code);
    }
    w.EndObject();
    w.EndObject();
    return done(sb);
}

StatementRequest parseStatementRequest(std::string_view json)
{
    auto d = parse(json);
    StatementRequest r;
    readBase(d, r);
    r.sql = needString(d, "sql");
    r.params = readParams(d, "params");
    return r;
}

ApplyRequest parseApplyRequest(std::string_view json)
{
    auto d = parse(json);
    ApplyRequest r;
    readBase(d, r);
    r.table = needString(d, "table");
    for (const auto& k : needArray(d, "keyFields").GetArray()) {
        if (!k.IsString())
            throw ProtocolError("campo \"keyFields\" deve conter textos");
        r.keyFields.emplace_back(k.GetString(), k.GetStringLength());
    }
    r.sequenceField = optString(d, "sequenceField");
    for (const auto& c : needArray(d, "changes").GetArray()) {
        if (!c.IsObject())
            throw ProtocolError("alteração deve ser um objeto");
        RowChange ch;
        const std::string op = needString(c, "op");
        if (op == "insert")
            ch.kind = RowChange::Kind::Insert;
        else if (op == "update")
            ch.kind = RowChange::Kind::Update;
        else if (op == "delete")
            ch.kind = RowChange::Kind::Delete;
        else
            throw ProtocolError("operação desconhecida: " + op);
        ch.values = readParams(c, "values");
        ch.original = readParams(c, "original");
        r.changes.push_back(std::move(ch));
    }
    return r;
}

BatchRequest parseBatchRequest(std::string_view json)
{
    auto d = parse(json);
    BatchRequest r;
    readBase(d, r);
    for (const auto& s : needArray(d, "steps").GetArray()) {
        if (!s.IsObject())
            throw ProtocolError("passo deve ser um objeto");
        BatchStep step;
        const std::string kind = optString(s, "kind");
        if (kind == "query")
            step.kind = BatchStep::Kind::Query;
        else if (kind.empty() || kind == "execute")
            step.kind = BatchStep::Kind::Execute;
        else
            throw ProtocolError("tipo de passo desconhecido: " + kind);
        step.sql = needString(s, "sql");
        step.params = readParams(s, "params");
        r.steps.push_back(std::move(step));
    }
    return r;
}

TransactionRequest parseTransactionRequest(std::string_view json)
{
    TransactionRequest r;
    // An empty body is allowed and gives a request with every field at its default.
    if (json.empty())
        return r;
    auto d = parse(json);
    readBase(d, r);
    return r;
}

TokenRequest parseTokenRequest(std::string_view json)
{
    TokenRequest r;
    // An empty body is allowed and gives an empty key.
    if (json.empty())
        return r;
    auto d = parse(json);
    r.key = optString(d, "key");
    return r;
}

QueryResult parseQueryResult(std::string_view json)
{
    return readQuery(parse(json));
}

// The state shared by the feeding thread and the parser thread. chunks, ended and dropped are
// guarded by mutex and announced through arrived; head and pending are touched only by the feeding
// thread; result and error are written by the parser thread and read only after it has been
// joined.
struct QueryResultStream::Impl
{
    std::string head;    // bytes kept while the answer is small
    std::string pending; // bytes gathered into a piece worth handing over
    std::thread parser;
    std::mutex mutex;
    std::condition_variable arrived;
    std::deque<std::string> chunks;
    bool ended = false;
    bool dropped = false;
    QueryResult result;
    std::exception_ptr error;

    // The parser's input: the chunks in order, waiting for the next one while the answer lasts.
    struct Input
    {
        using Ch = char;
        // Satisfies the rapidjson input-stream interface over the queued chunks, blocking in
        // next() until a chunk arrives or the stream has ended.
        Impl& d;
        std::string cur;
        std::size_t pos = 0;
        std::size_t before = 0; // bytes of the chunks already read

        [[gnu::always_inline]] char Peek() { return pos < cur.size() ? cur[pos] : nextPeek(); }
        // At the end of the input, '\0' is returned and pos is not advanced, so later Peek and
        // Take calls keep returning '\0', which rapidjson takes as the end of the text.
        [[gnu::always_inline]] char Take()
        {
            if (pos < cur.size())
                return cur[pos++];
            const char c = nextPeek();
            if (c != '\0')
                ++pos;
            return c;
        }
        // Counts bytes across every chunk already consumed, so the parser's offsets refer to the
        // whole answer rather than to the current chunk.
        std::size_t Tell() const { return before + pos; }
        [[gnu::noinline]] char nextPeek() { return next() ? cur[pos] : '\0'; }
        bool next()
        {
            std::unique_lock lock(d.mutex);
            d.arrived.wait(lock, [&] { return !d.chunks.empty() || d.ended; });
            // A dropped stream ends the parse at once even with chunks still queued; after an
            // ordinary end the remaining chunks are read first. The chunks queued by feed and
            // handOver are never empty, so cur[pos] is valid once this returns true.
            if (d.chunks.empty() || d.dropped)
                return false;
            // cur is replaced whole, so the byte count of the chunk just finished is added to
            // before first to keep Tell correct.
            before += cur.size();
            cur = std::move(d.chunks.front());
            d.chunks.pop_front();
            pos = 0;
            return true;
        }
        // Not used for reading; required of a stream.
        char* PutBegin() { return nullptr; }
        void Put(char) {}
        void Flush() {}
        std::size_t PutEnd(char*) { return 0; }
    };

    void parse()
    {
        // Every exception is caught and stored, because one escaping the thread's function would
        // call std::terminate; finish rethrows it on the feeding thread.
        try {
            Input in{*this, {}, 0, 0};
            rapidjson::Document doc;
            doc.ParseStream<rapidjson::kParseValidateEncodingFlag>(in);
            checkParsed(doc);
            result = readQuery(doc);
        } catch (...) {
            error = std::current_exception();
        }
    }

    // Sets the end flags under the lock and then wakes the parser, so it cannot miss the change
    // between checking the predicate and waiting; notify_one is enough because the parser thread
    // is the only waiter.
    void stop(bool drop)
    {
        {
            std::lock_guard lock(mutex);
            ended = true;
            dropped = drop;
        }
        arrived.notify_one();
        if (parser.joinable())
            parser.join();
    }
};

QueryResultStream::QueryResultStream() : FImpl(std::make_unique<Impl>()) {}

// Stopping with drop set makes an unfinished parse end quickly, and joining here keeps the parser
// thread from using Impl after it is freed.
QueryResultStream::~QueryResultStream()
{
    FImpl->stop(true);
}

void QueryResultStream::feed(std::string_view bytes)
{
    Impl& d = *FImpl;
    // Until the answer grows past kThreadAbove, bytes only gather in head, so a small answer never
    // starts a thread and finish parses it in one call.
    if (!d.parser.joinable()) {
        d.head.append(bytes);
        if (d.head.size() <= kThreadAbove)
            return;
        // The first chunk is queued before the thread exists, so this push needs no lock; the
        // thread refers to Impl, which lives until the destructor has joined it.
        d.chunks.push_back(std::move(d.head));
        d.parser = std::thread([&d] { d.parse(); });
        return;
    }
    // Handed over in pieces of some tens of KiB: the network's small reads one by one would cost
    // a lock, a wake-up and an allocation each.
    d.pending.append(bytes);
    // A piece is handed over only once it reaches kPiece; a smaller remainder waits in pending
    // until more bytes arrive or finish hands it over.
    if (d.pending.size() >= kPiece)
        handOver();
}

void QueryResultStream::handOver()
{
    Impl& d = *FImpl;
    if (d.pending.empty())
        return;
    {
        std::lock_guard lock(d.mutex);
        d.chunks.push_back(std::move(d.pending));
    }
    d.pending = std::string();
    // The extra room leaves space for a piece to end a little above kPiece, since a whole read is
    // appended before the size is checked.
    d.pending.reserve(kPiece + 16 * 1024);
    d.arrived.notify_one();
}

QueryResult QueryResultStream::finish()
{
    Impl& d = *FImpl;
    // No thread means everything is still in head, which is parsed here directly.
    if (!d.parser.joinable())
        return parseQueryResult(d.head);
    // The remainder in pending is queued before the end is signalled, so the parser reads every
    // byte before it sees the end of the input.
    handOver();
    d.stop(false);
    if (d.error)
        std::rethrow_exception(d.error);
    // The result is moved out, so finish is meant to be called once.
    return std::move(d.result);
}

ExecuteResult parseExecuteResult(std::string_view json)
{
    return readExecute(parse(json));
}

ApplyResult parseApplyResult(std::string_view json)
{
    auto d = parse(json);
    ApplyResult r;
    r.applied = numberText(d, "applied");
    for (const auto& k : needArray(d, "inserted").GetArray()) {
        if (!k.IsObject())
            throw ProtocolError("chave inserida deve ser um objeto");
        // Each inserted key's "change" is read like any number field, so an absent one counts as
        // 0.
        r.inserted.push_back({static_cast<std::size_t>(numberText(k, "change")), needString(k, "key")});
    }
    r.handle = maybeString(d, "handle");
    return r;
}

BatchResult parseBatchResult(std::string_view json)
{
    auto d = parse(json);
    BatchResult r;
    for (const auto& s : needArray(d, "steps").GetArray()) {
        if (!s.IsObject())
            throw ProtocolError("resultado de passo deve ser um objeto");
        BatchStepResult step;
        // A step whose object has a "columns" member is read as a query result, any other as an
        // execute result.
        if (member(s, "columns")) {
            step.kind = BatchStep::Kind::Query;
            step.query = readQuery(s);
        } else {
            step.kind = BatchStep::Kind::Execute;
            step.execute = readExecute(s);
        }
        r.steps.push_back(std::move(step));
    }
    return r;
}

TokenResult parseTokenResult(std::string_view json)
{
    auto d = parse(json);
    TokenResult r;
    r.token = needString(d, "token");
    const JValue* e = member(d, "expiresIn");
    // An absent or non-integer expiresIn is read as 0.
    r.expiresIn = e && e->IsInt64() ? e->GetInt64() : 0;
    return r;
}

TransactionResult parseTransactionResult(std::string_view json)
{
    auto d = parse(json);
    return TransactionResult{optString(d, "handle")};
}

PoolerList parsePoolerList(std::string_view json)
{
    auto d = parse(json);
    PoolerList r;
    const std::string joined = needString(d, "Result");
    std::size_t start = 0;
    // An empty Result gives no names rather than one empty name. Otherwise each '|' starts a new
    // name: "a|" gives "a" and "", because after the first name start is 2, which still equals the
    // size, so one more, empty, name is taken.
    while (start <= joined.size() && !joined.empty()) {
        auto bar = joined.find('|', start);
        if (bar == std::string::npos)
            bar = joined.size();
        r.names.push_back(joined.substr(start, bar - start));
        start = bar + 1;
    }
    return r;
}

ErrorReply parseErrorReply(std::string_view json)
{
    auto d = parse(json);
    const JValue* e = member(d, "error");
    if (!e || !e->IsObject())
        throw ProtocolError("resposta de erro sem campo \"error\"");
    return readError(*e);
}

std::string base64Encode(std::string_view bytes)
{
    static const char* tbl = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    // Every started group of three bytes becomes four characters, so three bytes give 4 and four
    // bytes give 8.
    out.reserve((bytes.size() + 2) / 3 * 4);
    std::size_t i = 0;
    for (; i + 2 < bytes.size(); i += 3) {
        unsigned v = (static_cast<unsigned char>(bytes[i]) << 16) |
                     (static_cast<unsigned char>(bytes[i + 1]) << 8) |
                     static_cast<unsigned char>(bytes[i + 2]);
        out += tbl[(v >> 18) & 63];
        out += tbl[(v >> 12) & 63];
        out += tbl[(v >> 6) & 63];
        out += tbl[v & 63];
    }
    // One or two trailing bytes are padded with '=' to a full group of four. For "Ma", the bytes
    // 0x4D and 0x61 give v = 0x4D6100, whose first three six-bit groups are 19, 22 and 4, so the
    // output is "TWE=".
    if (i < bytes.size()) {
        unsigned v = static_cast<unsigned char>(bytes[i]) << 16;
        if (i + 1 < bytes.size())
            v |= static_cast<unsigned char>(bytes[i + 1]) << 8;
        out += tbl[(v >> 18) & 63];
        out += tbl[(v >> 12) & 63];
        out += i + 1 < bytes.size() ? tbl[(v >> 6) & 63] : '=';
        out += '=';
    }
    return out;
}

std::string base64Decode(std::string_view text)
{
    auto val = [](char c) -> int {
        if (c >= 'A' && c <= 'Z')
            return c - 'A';
        if (c >= 'a' && c <= 'z')
            return c - 'a' + 26;
        if (c >= '0' && c <= '9')
            return c - '0' + 52;
        if (c == '+')
            return 62;
        if (c == '/')
            return 63;
        return -1;
    };
    // Only trailing '=' is stripped; padding anywhere else, whitespace or any other character
    // outside the alphabet throws.
    while (!text.empty() && text.back() == '=')
        text.remove_suffix(1);
    std::string out;
    unsigned acc = 0;
    int bits = 0;
    for (char c : text) {
        int v = val(c);
        if (v < 0)
            throw ProtocolError("base64 inválido");
        acc = (acc << 6) | static_cast<unsigned>(v);
        bits += 6;
        // A byte is emitted whenever eight or more bits are pending; the leftover bits at the end,
        // fewer than eight, are dropped. For "TWE" the 18 bits give the two bytes "Ma" and two
        // bits are left over.
        if (bits >= 8) {
            bits -= 8;
            out += static_cast<char>((acc >> bits) & 0xFF);
        }
    }
    return out;
}

} // namespace tervalis::protocol
