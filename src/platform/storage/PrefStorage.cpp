#include "platform/storage/PrefStorage.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <limits>
#include <system_error>

#include <sqlite3.h>

#include "platform/core/Log.h"

namespace eng {

namespace {

constexpr const char* kFileName = "preferences.db";
// How long to wait for another program that holds the file's lock before giving up.
constexpr int kBusyTimeoutMs = 2000;

std::string sqliteError(sqlite3* db, int rc) {
    std::string msg = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
    return msg + " (code " + std::to_string(rc) + ")";
}

bool isBusy(int rc) { return (rc & 0xff) == SQLITE_BUSY || (rc & 0xff) == SQLITE_LOCKED; }

// Failures that say nothing about the file itself (a full disk, an I/O error, a lock, a folder
// or file without write permission): the file is left exactly as it is and tried again later.
bool isPassing(int rc) {
    switch (rc & 0xff) {
        case SQLITE_FULL: case SQLITE_IOERR: case SQLITE_BUSY: case SQLITE_LOCKED: case SQLITE_READONLY:
        case SQLITE_CANTOPEN: case SQLITE_PERM: case SQLITE_NOMEM: case SQLITE_PROTOCOL:
            return true;
        default:
            return false;
    }
}

// How often a storage that could not write tries its file again, in seconds: often enough that
// little waits in memory, seldom enough that a locked file's wait does not stall every frame.
constexpr double kRetryIntervalS = 5;

std::chrono::steady_clock::duration seconds(double s) {
    return std::chrono::duration_cast<std::chrono::steady_clock::duration>(std::chrono::duration<double>(s));
}

// A free name beside the file for moving it aside: "<file>.broken-<YYYYMMDD-HHMMSS>[-n]".
std::filesystem::path asideName(const std::filesystem::path& file) {
    std::time_t now = std::time(nullptr);
    std::tm tm{};
    localtime_r(&now, &tm);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &tm);
    std::filesystem::path base = file;
    base += std::string(".broken-") + stamp;
    std::filesystem::path candidate = base;
    std::error_code ec;
    for (int n = 2; std::filesystem::exists(candidate, ec); ++n) {
        candidate = base;
        candidate += "-" + std::to_string(n);
    }
    return candidate;
}

std::filesystem::path withSuffix(std::filesystem::path p, const char* suffix) {
    p += suffix;
    return p;
}

}  // namespace

struct PrefStorage::Statements {
    sqlite3_stmt* get = nullptr;
    sqlite3_stmt* set = nullptr;
    sqlite3_stmt* del = nullptr;
    sqlite3_stmt* begin = nullptr;
    sqlite3_stmt* commit = nullptr;
    sqlite3_stmt* rollback = nullptr;
    ~Statements() {
        for (sqlite3_stmt* s : {get, set, del, begin, commit, rollback}) sqlite3_finalize(s);
    }
};

// ---- Batch ----------------------------------------------------------------------------------

PrefStorage::Batch& PrefStorage::Batch::setInt(std::string_view name, int32_t value) {
    ops_.push_back({std::string(name), value});
    return *this;
}
PrefStorage::Batch& PrefStorage::Batch::setFloat(std::string_view name, float value) {
    ops_.push_back({std::string(name), value});
    return *this;
}
PrefStorage::Batch& PrefStorage::Batch::setString(std::string_view name, std::string_view value) {
    ops_.push_back({std::string(name), std::string(value)});
    return *this;
}
PrefStorage::Batch& PrefStorage::Batch::remove(std::string_view name) {
    ops_.push_back({std::string(name), Remove{}});
    return *this;
}

// ---- opening --------------------------------------------------------------------------------

PrefStorage::PrefStorage(std::filesystem::path dataDir) : dataDir_(std::move(dataDir)), retryInterval_(seconds(kRetryIntervalS)) {
    if (!dataDir_.empty()) file_ = dataDir_ / kFileName;
}

PrefStorage::~PrefStorage() { close(); }

std::filesystem::path PrefStorage::userDataDir(std::string_view appName) {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    // The XDG rules say a relative value is to be ignored.
    if (xdg && *xdg && std::filesystem::path(xdg).is_absolute()) return std::filesystem::path(xdg) / appName;
    const char* home = std::getenv("HOME");
    if (home && *home) return std::filesystem::path(home) / ".local" / "share" / appName;
    return {};
}

void PrefStorage::close() {
    st_.reset();
    if (db_) sqlite3_close_v2(db_);
    db_ = nullptr;
}

// Opens and checks one database; on failure closes it again and fills error. Returns the
// SQLite code of the failure (SQLITE_OK when the file is ready).
static int openAndCheck(const std::string& path, sqlite3*& db, std::string& error) {
    // One thread uses a storage, so SQLite's own locking would only cost time.
    int rc = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    auto failWith = [&](int code) {
        error = sqliteError(db, code);
        sqlite3_close_v2(db);
        db = nullptr;
        return code;
    };
    if (rc != SQLITE_OK) return failWith(rc);
    sqlite3_extended_result_codes(db, 1);
    sqlite3_busy_timeout(db, kBusyTimeoutMs);
    // Checks first, changes after: a file that turns out to be unusable is moved aside
    // exactly as it was found.
    // A damaged page somewhere in the file would otherwise only show on some later read.
    sqlite3_stmt* check = nullptr;
    rc = sqlite3_prepare_v2(db, "PRAGMA quick_check", -1, &check, nullptr);
    if (rc != SQLITE_OK) return failWith(rc);
    rc = sqlite3_step(check);
    bool healthy = rc == SQLITE_ROW && std::string_view(reinterpret_cast<const char*>(sqlite3_column_text(check, 0))) == "ok";
    sqlite3_finalize(check);
    if (!healthy) {
        if (rc != SQLITE_ROW) return failWith(rc);
        error = "the integrity check failed";
        sqlite3_close_v2(db);
        db = nullptr;
        return SQLITE_CORRUPT;
    }
    // Some other program's database: a "prefs" table without our columns.
    sqlite3_stmt* shape = nullptr;
    rc = sqlite3_prepare_v2(db, "SELECT count(*) FROM sqlite_schema WHERE name = 'prefs'", -1, &shape, nullptr);
    if (rc != SQLITE_OK) return failWith(rc);
    rc = sqlite3_step(shape);
    bool hasTable = rc == SQLITE_ROW && sqlite3_column_int(shape, 0) > 0;
    sqlite3_finalize(shape);
    if (rc != SQLITE_ROW) return failWith(rc);
    if (hasTable) {
        rc = sqlite3_prepare_v2(db, "SELECT name, value FROM prefs LIMIT 0", -1, &shape, nullptr);
        sqlite3_finalize(shape);
        if (rc != SQLITE_OK) {
            error = "its prefs table has another shape: " + sqliteError(db, rc);
            sqlite3_close_v2(db);
            db = nullptr;
            return SQLITE_CORRUPT;
        }
    }
    const char* setup =
        "PRAGMA journal_mode=WAL;"
        "PRAGMA synchronous=FULL;"
        "CREATE TABLE IF NOT EXISTS prefs(name TEXT PRIMARY KEY NOT NULL, value NOT NULL) WITHOUT ROWID;";
    rc = sqlite3_exec(db, setup, nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) return failWith(rc);
    return SQLITE_OK;
}

int PrefStorage::openFile(const std::filesystem::path& file, std::string& error) {
    int rc = openAndCheck(file.string(), db_, error);
    if (rc != SQLITE_OK) return rc;
    return prepareStatements(error);
}

int PrefStorage::prepareStatements(std::string& error) {
    int rc = SQLITE_OK;
    auto st = std::make_unique<Statements>();
    struct {
        sqlite3_stmt** target;
        const char* sql;
    } list[] = {
        {&st->get, "SELECT value FROM prefs WHERE name = ?1"},
        {&st->set, "INSERT INTO prefs(name, value) VALUES(?1, ?2) ON CONFLICT(name) DO UPDATE SET value = excluded.value"},
        {&st->del, "DELETE FROM prefs WHERE name = ?1"},
        {&st->begin, "BEGIN IMMEDIATE"},
        {&st->commit, "COMMIT"},
        {&st->rollback, "ROLLBACK"},
    };
    for (auto& s : list) {
        rc = sqlite3_prepare_v3(db_, s.sql, -1, SQLITE_PREPARE_PERSISTENT, s.target, nullptr);
        if (rc != SQLITE_OK) {
            // A database of some other program (a "prefs" table of another shape), unless
            // the failure is one of reading it at all.
            error = sqliteError(db_, rc);
            st.reset();
            close();
            return isPassing(rc) ? rc : SQLITE_NOTADB;
        }
    }
    st_ = std::move(st);
    return SQLITE_OK;
}

void PrefStorage::openInMemory() {
    std::string error;
    inMemory_ = true;
    if (openFile(":memory:", error) != SQLITE_OK) log::error("preference storage: even an in-memory store failed: " + error);
}

void PrefStorage::moveAside(const std::string& why) {
    std::filesystem::path aside = asideName(file_);
    std::error_code ec;
    std::filesystem::rename(file_, aside, ec);
    if (ec) {
        log::error("preference storage: " + file_.string() + " cannot be used (" + why + ") and could not be moved aside (" +
                   ec.message() + "); saved values of this run are kept in memory only");
        openInMemory();
        return;
    }
    // The journal files belong to the broken database: they go with it, so that the fresh
    // file does not replay them.
    for (const char* suffix : {"-wal", "-shm", "-journal"}) {
        std::filesystem::path j = withSuffix(file_, suffix);
        if (std::filesystem::exists(j, ec)) std::filesystem::rename(j, withSuffix(aside, suffix), ec);
    }
    log::error("preference storage: " + file_.string() + " cannot be used (" + why + "); moved it to " + aside.string() +
               " and started with fresh preferences");
    std::string error;
    if (openFile(file_, error) != SQLITE_OK) {
        log::error("preference storage: a fresh " + file_.string() + " could not be created either (" + error +
                   "); saved values of this run are kept in memory only");
        openInMemory();
    }
}

void PrefStorage::open() {
    if (opened_) return;
    opened_ = true;
    if (file_.empty()) {
        log::error("preference storage: no data folder (neither XDG_DATA_HOME nor HOME is set; use --data-dir); "
                   "saved values of this run are kept in memory only");
        openInMemory();
        return;
    }
    std::error_code ec;
    std::filesystem::create_directories(dataDir_, ec);
    if (ec) {
        log::error("preference storage: cannot create the data folder " + dataDir_.string() + " (" + ec.message() +
                   "); saved values of this run are kept in memory only");
        openInMemory();
        return;
    }
    std::string error;
    int rc = openFile(file_, error);
    if (rc == SQLITE_OK) return;
    if (isPassing(rc) || !std::filesystem::exists(file_, ec)) {
        // Nothing is wrong with the file, or there is none yet: leave it be.
        degrade(isBusy(rc) ? "it is in use by another program: " + error : error);
        return;
    }
    moveAside(error);
}

namespace {

// A path as the file part of an SQLite URI: the characters URIs give a meaning are escaped.
std::string uriPath(const std::filesystem::path& p) {
    std::string out;
    for (char c : p.string()) {
        if (c == '%' || c == '?' || c == '#') {
            char hex[4];
            std::snprintf(hex, sizeof hex, "%%%02X", static_cast<unsigned char>(c));
            out += hex;
        } else {
            out += c;
        }
    }
    return out;
}

// Copies every entry of from's prefs table into to's (both open, same thread).
bool copyEntries(sqlite3* from, sqlite3* to) {
    sqlite3_stmt* read = nullptr;
    sqlite3_stmt* insert = nullptr;
    bool ok = sqlite3_prepare_v2(from, "SELECT name, value FROM prefs", -1, &read, nullptr) == SQLITE_OK &&
              sqlite3_prepare_v2(to, "INSERT OR REPLACE INTO prefs(name, value) VALUES(?1, ?2)", -1, &insert, nullptr) == SQLITE_OK;
    int rc = SQLITE_ROW;
    while (ok && (rc = sqlite3_step(read)) == SQLITE_ROW) {
        sqlite3_bind_value(insert, 1, sqlite3_column_value(read, 0));
        sqlite3_bind_value(insert, 2, sqlite3_column_value(read, 1));
        ok = sqlite3_step(insert) == SQLITE_DONE;
        sqlite3_reset(insert);
    }
    sqlite3_finalize(read);
    sqlite3_finalize(insert);
    return ok && rc == SQLITE_DONE;
}

}  // namespace

void PrefStorage::degrade(const std::string& why) {
    sqlite3* fileDb = db_;
    st_.reset();
    db_ = nullptr;
    std::string error;
    bool memory = openFile(":memory:", error) == SQLITE_OK;
    // What the file holds: from the open connection, else read-only, else (a WAL database in a
    // folder where no shared-memory file can be made) the file as it stands.
    bool copied = false;
    if (memory && fileDb) copied = copyEntries(fileDb, db_);
    for (const char* uri : {"file:%s?mode=ro", "file:%s?immutable=1"}) {
        if (copied || !memory) break;
        std::string name = uri;
        name.replace(name.find("%s"), 2, uriPath(file_));
        sqlite3* readOnly = nullptr;
        if (sqlite3_open_v2(name.c_str(), &readOnly, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX | SQLITE_OPEN_URI, nullptr) == SQLITE_OK) {
            sqlite3_busy_timeout(readOnly, kBusyTimeoutMs);
            sqlite3_exec(db_, "DELETE FROM prefs", nullptr, nullptr, nullptr);
            copied = copyEntries(readOnly, db_);
        }
        sqlite3_close_v2(readOnly);
    }
    if (fileDb) sqlite3_close_v2(fileDb);
    degraded_ = true;
    nextRetry_ = std::chrono::steady_clock::now() + retryInterval_;
    if (!memory) {
        log::error("preference storage: even an in-memory store failed: " + error);
        return;
    }
    if (reportedDegraded_) return;
    reportedDegraded_ = true;
    log::error("preference storage: cannot save to " + file_.string() + " (" + why + "); the file is left as it is, " +
               (copied ? "the game goes on with the values it holds" : "its values could not be read either") +
               ", and saving is tried again as values change");
}

bool PrefStorage::retryFile() {
    if (std::chrono::steady_clock::now() < nextRetry_) return false;
    nextRetry_ = std::chrono::steady_clock::now() + retryInterval_;
    sqlite3* memoryDb = db_;
    auto memorySt = std::move(st_);
    db_ = nullptr;
    std::string error;
    int rc = openFile(file_, error);
    bool ok = rc == SQLITE_OK;
    if (ok && !pending_.empty()) {
        // This run's changes land on the file in one go, or not at all.
        Batch b;
        b.ops_ = pending_;
        ok = writeNow(b, error);
    }
    if (!ok) {
        st_.reset();
        close();
        db_ = memoryDb;
        st_ = std::move(memorySt);
        return false;
    }
    memorySt.reset();
    sqlite3_close_v2(memoryDb);
    log::info("preference storage: " + file_.string() + " takes saves again; " + std::to_string(pending_.size()) +
              " changes kept in memory meanwhile are saved");
    pending_.clear();
    degraded_ = false;
    reportedDegraded_ = false;
    return true;
}

bool PrefStorage::ensureOpen() {
    open();
    return st_ != nullptr;
}

bool PrefStorage::persistent() {
    open();
    return !inMemory_ && !degraded_ && st_;
}

// ---- reads ----------------------------------------------------------------------------------

namespace {

// Binds a name, steps the look-up, and resets it whatever happens (an open read would keep
// the journal from being folded back into the file).
template <class F> void withLookUp(sqlite3_stmt* get, std::string_view name, F&& onValue) {
    sqlite3_reset(get);
    sqlite3_bind_text(get, 1, name.data(), int(name.size()), SQLITE_STATIC);
    if (sqlite3_step(get) == SQLITE_ROW) onValue(get);
    sqlite3_reset(get);
    sqlite3_clear_bindings(get);
}

}  // namespace

int32_t PrefStorage::getInt(std::string_view name, int32_t fallback) {
    if (!ensureOpen()) return fallback;
    int32_t out = fallback;
    withLookUp(st_->get, name, [&](sqlite3_stmt* s) {
        if (sqlite3_column_type(s, 0) != SQLITE_INTEGER) return;
        sqlite3_int64 v = sqlite3_column_int64(s, 0);
        if (v >= std::numeric_limits<int32_t>::min() && v <= std::numeric_limits<int32_t>::max()) out = int32_t(v);
    });
    return out;
}

float PrefStorage::getFloat(std::string_view name, float fallback) {
    if (!ensureOpen()) return fallback;
    float out = fallback;
    withLookUp(st_->get, name, [&](sqlite3_stmt* s) {
        if (sqlite3_column_type(s, 0) == SQLITE_FLOAT) out = float(sqlite3_column_double(s, 0));
    });
    return out;
}

std::optional<std::string> PrefStorage::findString(std::string_view name) {
    if (!ensureOpen()) return std::nullopt;
    std::optional<std::string> out;
    withLookUp(st_->get, name, [&](sqlite3_stmt* s) {
        if (sqlite3_column_type(s, 0) != SQLITE_TEXT) return;
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
        out.emplace(text, size_t(sqlite3_column_bytes(s, 0)));
    });
    return out;
}

std::string PrefStorage::getString(std::string_view name, std::string_view fallback) {
    std::optional<std::string> v = findString(name);
    return v ? *v : std::string(fallback);
}

bool PrefStorage::hasKey(std::string_view name) {
    if (!ensureOpen()) return false;
    bool found = false;
    withLookUp(st_->get, name, [&](sqlite3_stmt*) { found = true; });
    return found;
}

// ---- writes ---------------------------------------------------------------------------------

bool PrefStorage::apply(const Batch::Op& op, std::string& error) {
    bool removing = std::holds_alternative<Batch::Remove>(op.value);
    sqlite3_stmt* s = removing ? st_->del : st_->set;
    sqlite3_reset(s);
    sqlite3_bind_text(s, 1, op.name.data(), int(op.name.size()), SQLITE_STATIC);
    if (const auto* i = std::get_if<int32_t>(&op.value)) sqlite3_bind_int64(s, 2, *i);
    if (const auto* f = std::get_if<float>(&op.value)) {
        if (std::isnan(*f)) {
            error = "a float that is not a number cannot be stored";
            sqlite3_clear_bindings(s);
            return false;
        }
        sqlite3_bind_double(s, 2, double(*f));
    }
    if (const auto* t = std::get_if<std::string>(&op.value)) sqlite3_bind_text(s, 2, t->data(), int(t->size()), SQLITE_STATIC);
    int rc = sqlite3_step(s);
    sqlite3_reset(s);
    sqlite3_clear_bindings(s);
    if (rc != SQLITE_DONE) {
        lastRc_ = rc;
        error = sqliteError(db_, rc);
        return false;
    }
    return true;
}

bool PrefStorage::fail(std::string_view what, std::string_view name, const std::string& error) {
    log::error("preference storage: could not " + std::string(what) + " '" + std::string(name) + "' in " +
               (inMemory_ ? std::string("the in-memory store") : file_.string()) + ": " + error);
    return false;
}

bool PrefStorage::write(const Batch& batch) {
    if (batch.ops_.empty()) return true;
    if (writesLeft_ == 0) return false;  // the process is taken as dead: nothing more lands
    if (!ensureOpen()) return fail("write", batch.ops_.front().name, "the storage is not open");
    if (writesLeft_ > 0) --writesLeft_;
    if (degraded_) retryFile();
    std::string error;
    lastRc_ = SQLITE_OK;
    if (writeNow(batch, error)) {
        if (degraded_) pending_.insert(pending_.end(), batch.ops_.begin(), batch.ops_.end());
        return true;
    }
    if (!degraded_ && !inMemory_ && isPassing(lastRc_)) {
        // The disk, not the value, refused: keep the value for this run and keep trying.
        degrade(error);
        if (st_ && writeNow(batch, error)) {
            pending_.insert(pending_.end(), batch.ops_.begin(), batch.ops_.end());
            return true;
        }
    }
    const auto& op = batch.ops_.front();
    std::string what = batch.ops_.size() == 1 && std::holds_alternative<Batch::Remove>(op.value) ? "delete" : "write";
    return fail(what, failedName_.empty() ? op.name : failedName_, error);
}

bool PrefStorage::writeNow(const Batch& batch, std::string& error) {
    failedName_.clear();
    if (!st_) {
        error = "the storage is not open";
        return false;
    }
    if (batch.ops_.size() == 1) return apply(batch.ops_.front(), error);
    auto step = [&](sqlite3_stmt* s) {
        sqlite3_reset(s);
        int rc = sqlite3_step(s);
        sqlite3_reset(s);
        if (rc != SQLITE_DONE) {
            lastRc_ = rc;
            error = sqliteError(db_, rc);
        }
        return rc == SQLITE_DONE;
    };
    if (!step(st_->begin)) {
        error = "cannot start writing: " + error;
        return false;
    }
    for (const auto& op : batch.ops_) {
        if (!apply(op, error)) {
            std::string cause = error;
            step(st_->rollback);
            failedName_ = op.name;
            error = cause + "; nothing of this batch was written";
            return false;
        }
    }
    if (!step(st_->commit)) {
        std::string cause = error;
        if (!sqlite3_get_autocommit(db_)) step(st_->rollback);
        error = cause + "; nothing of this batch was written";
        return false;
    }
    return true;
}

bool PrefStorage::setInt(std::string_view name, int32_t value) { return write(Batch().setInt(name, value)); }
bool PrefStorage::setFloat(std::string_view name, float value) { return write(Batch().setFloat(name, value)); }
bool PrefStorage::setString(std::string_view name, std::string_view value) { return write(Batch().setString(name, value)); }
bool PrefStorage::deleteKey(std::string_view name) { return write(Batch().remove(name)); }

}  // namespace eng
