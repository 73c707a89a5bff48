/*
 * Wraps a read-only SQLite connection and a recordset layer that builds SELECT statements from a
 * record's field exchange. CDatabase opens and probes the file, pools idle prepared statements by
 * their SQL text for reuse, and turns SQLite failures into CDbException. CRecordset runs
 * DoFieldExchange once to collect column names for GetSQL, then once per fetched row to copy
 * values into its members in the same order. Filter values bind to placeholders in the order the
 * terms were added, and Close returns the statement to the pool instead of finalizing it.
 */
#include "Database.h"

#include <sqlite3.h>

namespace fw {

namespace {

// With a connection, the error uses its extended code and message, otherwise the code alone; a
// non-empty where is appended in parentheses.
[[noreturn]] void ThrowSqlite(sqlite3* db, int code, const std::string& where) {
    CDbErrorInfo info;
    info.m_lErrorCode = db ? sqlite3_extended_errcode(db) : code;
    info.m_strSource = "SQLite";
    info.m_strDescription = db ? sqlite3_errmsg(db) : sqlite3_errstr(code);
    if (!where.empty())
        info.m_strDescription += " (" + where + ")";
    throw CDbException(std::move(info), 0);
}

} // namespace

CDatabase::~CDatabase() {
    Close();
}

// Only the path is used, and the connection is always read-only without SQLite's own mutex. Any
// open connection is closed first, so a failure leaves this object closed.
void CDatabase::Open(const std::string& path, bool, bool, const std::string&) {
    Close();
    sqlite3* db = nullptr;
    int rc =
        sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc != SQLITE_OK) {
        CDbErrorInfo info{rc, "SQLite",
                          std::string(db ? sqlite3_errmsg(db) : sqlite3_errstr(rc)) + " (" + path +
                              ")"};
        // sqlite3_open_v2 can return a handle even on failure; it is closed only after its message
        // is copied into info.
        sqlite3_close(db);
        throw CDbException(std::move(info), 0);
    }
    // Nothing writes a reference database while it is open, so the
    // connection keeps the shared (read) lock it takes at its first read
    // instead of taking and dropping it around every statement; other readers
    // are not hindered. On a read-only connection this mode never takes more
    // than the shared lock.
    sqlite3_exec(db, "PRAGMA locking_mode=EXCLUSIVE", nullptr, nullptr, nullptr);
    // SQLite opens lazily: read the schema now so that a damaged file fails
    // here and not in the middle of a lookup.
    sqlite3_stmt* probe = nullptr;
    // A damaged or non-database file fails at prepare or step; success is SQLITE_ROW, since
    // count(*) always yields one row.
    rc = sqlite3_prepare_v2(db, "SELECT count(*) FROM sqlite_master", -1, &probe, nullptr);
    if (rc == SQLITE_OK)
        rc = sqlite3_step(probe);
    sqlite3_finalize(probe);
    if (rc != SQLITE_ROW) {
        CDbErrorInfo info{sqlite3_extended_errcode(db), "SQLite",
                          std::string(sqlite3_errmsg(db)) + " (" + path + ")"};
        sqlite3_close(db);
        throw CDbException(std::move(info), 0);
    }
    // Set only after every check has passed, so the object stays closed on any throw.
    m_db = db;
    m_path = path;
}

// Throws on the first source whose SELECT does not compile. The source is pasted into the SQL as
// given, so it may be any FROM operand.
void CDatabase::RequireTables(const std::vector<std::string>& sources) {
    if (!m_db)
        throw CDbException(CDbErrorInfo{SQLITE_MISUSE, "SQLite", "The database is not open."}, 0);
    for (const std::string& source : sources) {
        // Compiling the statement is enough: it fails on a missing table and
        // reads no row. It names no column: the columns of every table would
        // be made into code for nothing, and the program starts with dozens.
        sqlite3_stmt* stmt = nullptr;
        int rc = sqlite3_prepare_v2(m_db, ("SELECT 1 FROM " + source + " LIMIT 0").c_str(), -1,
                                    &stmt, nullptr);
        // Finalized before the check because prepare may leave a statement even on failure;
        // finalizing null does nothing.
        sqlite3_finalize(stmt);
        if (rc != SQLITE_OK)
            ThrowSqlite(m_db, rc, "");
    }
}

void CDatabase::Close() {
    if (m_db) {
        FinalizeStatements();
        // Pooled statements are finalized first, because sqlite3_close_v2 keeps a connection with
        // unfinalized statements alive until they go.
        sqlite3_close_v2(m_db);
        m_db = nullptr;
    }
}

// Hands out an idle pooled statement for exactly this SQL text, or prepares a new one; on failure
// *stmt is null. The caller holds the statement until ReleaseStatement.
int CDatabase::AcquireStatement(const std::string& sql, sqlite3_stmt** stmt) {
    *stmt = nullptr;
    if (!m_db)
        return SQLITE_MISUSE;
    auto it = m_idle.find(sql);
    if (it != m_idle.end() && !it->second.empty()) {
        *stmt = it->second.back();
        it->second.pop_back();
        return SQLITE_OK;
    }
    int rc = sqlite3_prepare_v2(m_db, sql.c_str(), -1, stmt, nullptr);
    if (rc != SQLITE_OK) {
        sqlite3_finalize(*stmt);
        *stmt = nullptr;
    }
    return rc;
}

// Returns a statement to the pool, reset and with its bindings cleared; null is ignored.
void CDatabase::ReleaseStatement(sqlite3_stmt* stmt) {
    if (!stmt)
        return;
    // A statement of another connection (this one closed or reopened since)
    // is not kept.
    if (!m_db || sqlite3_db_handle(stmt) != m_db) {
        sqlite3_finalize(stmt);
        return;
    }
    sqlite3_reset(stmt);
    sqlite3_clear_bindings(stmt);
    // Keyed by sqlite3_sql, the text the statement was prepared from, which is the same string
    // AcquireStatement looks up.
    m_idle[sqlite3_sql(stmt)].push_back(stmt);
}

// Only idle statements are known here; statements held by open recordsets are not.
void CDatabase::FinalizeStatements() {
    for (auto& [sql, stmts] : m_idle)
        for (sqlite3_stmt* stmt : stmts)
            sqlite3_finalize(stmt);
    m_idle.clear();
}

// In the collecting pass, records the column name and returns false so no value is read; in the
// reading pass, records whether the current column is NULL. Every exchange call then advances
// m_index, so members map to columns by their DoFieldExchange order.
bool CFieldExchange::Next(const char* column) {
    if (m_op == collectColumns) {
        m_columns.emplace_back(column);
        return false;
    }
    m_nulls.push_back(sqlite3_column_type(m_stmt, m_index) == SQLITE_NULL);
    return true;
}

// Read as 64 bits, then cut to 32.
void CFieldExchange::Long(const char* column, int32_t& value) {
    if (Next(column))
        value = static_cast<int32_t>(sqlite3_column_int64(m_stmt, m_index));
    ++m_index;
}

void CFieldExchange::Short(const char* column, int16_t& value) {
    if (Next(column))
        value = static_cast<int16_t>(sqlite3_column_int(m_stmt, m_index));
    ++m_index;
}

// Any nonzero integer reads as 1.
void CFieldExchange::Bool(const char* column, int32_t& value) {
    if (Next(column))
        value = sqlite3_column_int64(m_stmt, m_index) != 0 ? 1 : 0;
    ++m_index;
}

void CFieldExchange::Double(const char* column, double& value) {
    if (Next(column))
        value = sqlite3_column_double(m_stmt, m_index);
    ++m_index;
}

// A NULL column gives an empty string.
void CFieldExchange::Text(const char* column, std::string& value) {
    if (Next(column)) {
        auto text = sqlite3_column_text(m_stmt, m_index);
        value = text ? reinterpret_cast<const char*>(text) : "";
    }
    ++m_index;
}

CRecordset::~CRecordset() {
    Close();
}

void CRecordset::ClearFilter() {
    m_strFilter.clear();
    m_filterValues.clear();
}

// String values compare regardless of case, and values bind at Open in the order added. Example:
// an integer term on A, then a string term on B, give "A = ? AND B = ? COLLATE NOCASE".
void CRecordset::AddFilterTerm(const std::string& column, const char* op, DbValue value) {
    if (!m_strFilter.empty())
        m_strFilter += " AND ";
    m_strFilter += column + " " + op + " ?";
    if (std::holds_alternative<std::string>(value))
        m_strFilter += " COLLATE NOCASE";
    m_filterValues.push_back(std::move(value));
}

// Adds a condition with no values of its own; any placeholders in it take values from the overload
// below.
void CRecordset::AddFilterCondition(const std::string& condition) {
    if (!m_strFilter.empty())
        m_strFilter += " AND ";
    m_strFilter += condition;
}

void CRecordset::AddFilterCondition(const std::string& condition, std::vector<DbValue> values) {
    AddFilterCondition(condition);
    for (auto& value : values)
        m_filterValues.push_back(std::move(value));
}

// The select list follows DoFieldExchange order from the collecting pass; an explicit sort wins
// over GetTableOrder.
std::string CRecordset::GetSQL() const {
    CFieldExchange fx(CFieldExchange::collectColumns, nullptr);
    const_cast<CRecordset*>(this)->DoFieldExchange(fx);
    std::string sql = "SELECT ";
    for (size_t i = 0; i < fx.m_columns.size(); ++i)
        sql += (i ? "," : "") + fx.m_columns[i];
    sql += " FROM " + GetDefaultSQL();
    if (!m_strFilter.empty())
        sql += " WHERE " + m_strFilter;
    if (!m_strSort.empty())
        sql += " ORDER BY " + m_strSort;
    else if (std::string order = GetTableOrder(); !order.empty())
        sql += " ORDER BY " + order;
    return sql;
}

void CRecordset::ThrowEngineError(int code) const {
    ThrowSqlite(m_pDatabase ? m_pDatabase->Handle() : nullptr, code, "");
}

// Opens its own database, named by GetDefaultDBName, when none was given. It then acquires the
// statement, binds filter values by position from 1, and fetches the first row; a bind failure
// returns the statement before throwing.
void CRecordset::Open() {
    Close();
    if (!m_pDatabase) {
        if (std::string name = GetDefaultDBName(); !name.empty()) {
            auto own = std::make_unique<CDatabase>();
            own->Open(name);
            m_ownDatabase = std::move(own);
            m_pDatabase = m_ownDatabase.get();
        }
    }
    if (!m_pDatabase || !m_pDatabase->IsOpen())
        throw CDbException(CDbErrorInfo{SQLITE_MISUSE, "SQLite", "The database is not open."}, 0);
    std::string sql = GetSQL();
    int rc = m_pDatabase->AcquireStatement(sql, &m_stmt);
    if (rc != SQLITE_OK)
        ThrowEngineError(rc);
    for (size_t i = 0; i < m_filterValues.size(); ++i) {
        int n = static_cast<int>(i + 1);
        const DbValue& v = m_filterValues[i];
        if (auto p = std::get_if<int64_t>(&v))
            rc = sqlite3_bind_int64(m_stmt, n, *p);
        else if (auto d = std::get_if<double>(&v))
            rc = sqlite3_bind_double(m_stmt, n, *d);
        else
            rc = sqlite3_bind_text(m_stmt, n, std::get<std::string>(v).c_str(), -1,
                                   SQLITE_TRANSIENT);
        if (rc != SQLITE_OK) {
            Close();
            ThrowEngineError(rc);
        }
    }
    Fetch();
}

// Steps once. At the end it sets m_eof and clears the null flags; on a row it copies values
// through DoFieldExchange; on an error it releases the statement and throws with the connection's
// message.
void CRecordset::Fetch() {
    int rc = sqlite3_step(m_stmt);
    if (rc == SQLITE_DONE) {
        m_eof = true;
        m_nulls.clear();
        return;
    }
    if (rc != SQLITE_ROW) {
        sqlite3* db = m_pDatabase->Handle();
        CDbErrorInfo info{sqlite3_extended_errcode(db), "SQLite", sqlite3_errmsg(db)};
        Close();
        throw CDbException(std::move(info), 0);
    }
    m_eof = false;
    CFieldExchange fx(CFieldExchange::readRow, m_stmt);
    DoFieldExchange(fx);
    // One flag per exchanged column, read by IsFieldNull.
    m_nulls = std::move(fx.m_nulls);
}

void CRecordset::MoveNext() {
    if (!m_stmt || m_eof)
        throw CDbException(CDbErrorInfo{SQLITE_MISUSE, "SQLite", "No current record."}, 0);
    Fetch();
}

void CRecordset::MoveFirst() {
    if (!m_stmt)
        throw CDbException(CDbErrorInfo{SQLITE_MISUSE, "SQLite", "The recordset is not open."}, 0);
    // Reset restarts the query and keeps its bindings, so the filter values still apply.
    sqlite3_reset(m_stmt);
    Fetch();
}

// Negative or out-of-range indexes, and any index before a row is fetched, read as not null.
bool CRecordset::IsFieldNull(int index) const {
    return index >= 0 && static_cast<size_t>(index) < m_nulls.size() && m_nulls[index];
}

void CRecordset::Close() {
    if (m_stmt) {
        // The statement goes back to the database's pool rather than being finalized, so
        // m_pDatabase must still be alive here.
        m_pDatabase->ReleaseStatement(m_stmt);
        m_stmt = nullptr;
    }
    m_eof = true;
    m_nulls.clear();
}

} // namespace fw
