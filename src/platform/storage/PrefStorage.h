// Persistent preference storage: one SQLite database file of named values, each a 32-bit
// int, a 32-bit float or a string. Names are case-sensitive. One name holds one value of one
// type; writing another type under it replaces it.
//
// Every write is durable when the call returns (WAL journal, synchronous=FULL): a crash or a
// kill right after it loses nothing. A Batch of several entries is written in one
// transaction: after a crash either all of it is there or none.
//
// A file that is not a database of ours or fails its integrity check is moved aside (renamed
// with a ".broken-<time>" suffix, its journal files with it) with one error line naming it,
// and a fresh file takes its place; nothing is deleted. A file that cannot be written for
// reasons of the disk (full, an I/O error, locked by another program, a read-only folder) is
// left exactly as it is: the values it holds are read into memory, changes go there, one
// error line says so, and every few seconds a change tries the file again, taking along
// everything kept meanwhile. With no data folder at all the values live in memory.
//
// Main thread only. The file is opened on first use (or by open()).
#pragma once
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace eng {

class PrefStorage {
public:
    // Several writes and deletions that land together or not at all.
    class Batch {
    public:
        Batch& setInt(std::string_view name, int32_t value);
        Batch& setFloat(std::string_view name, float value);
        Batch& setString(std::string_view name, std::string_view value);
        Batch& remove(std::string_view name);
        bool empty() const { return ops_.empty(); }

    private:
        friend class PrefStorage;
        struct Remove {};
        struct Op {
            std::string name;
            std::variant<int32_t, float, std::string, Remove> value;
        };
        std::vector<Op> ops_;
    };

    // The database is the file "preferences.db" in dataDir (created when missing).
    explicit PrefStorage(std::filesystem::path dataDir);
    ~PrefStorage();
    PrefStorage(const PrefStorage&) = delete;
    PrefStorage& operator=(const PrefStorage&) = delete;

    // The user's data folder of an application: $XDG_DATA_HOME/appName when that is an
    // absolute path, else $HOME/.local/share/appName; empty when neither can be found.
    static std::filesystem::path userDataDir(std::string_view appName);

    // Opens the file now (it is otherwise opened on first use). Errors are logged; the
    // storage stays usable either way.
    void open();
    const std::filesystem::path& file() const { return file_; }
    // False when the values only live in memory for now (the file could not be used).
    bool persistent();
    // How long after a failed save the file is tried again (tests shorten it).
    void setRetryInterval(std::chrono::steady_clock::duration d) { retryInterval_ = d; }

    // Reads: the stored value, or fallback when the name is absent or holds another type.
    int32_t getInt(std::string_view name, int32_t fallback = 0);
    float getFloat(std::string_view name, float fallback = 0.0f);
    std::string getString(std::string_view name, std::string_view fallback = {});
    // The string stored under name; nullopt when absent or of another type.
    std::optional<std::string> findString(std::string_view name);
    // True when an entry of any type has this name.
    bool hasKey(std::string_view name);

    // Writes, each durable on return. False (with an error line naming the entry) when the
    // database refuses the write; then nothing changed.
    bool setInt(std::string_view name, int32_t value);
    bool setFloat(std::string_view name, float value);
    bool setString(std::string_view name, std::string_view value);
    bool deleteKey(std::string_view name);
    // Writes the whole batch in one transaction; false (error logged, nothing written) on failure.
    bool write(const Batch& batch);

    // Crash tests: after `transactions` more write transactions every later write is dropped
    // silently, as if the process had died there; -1 (the default) writes on for good.
    void stopWritingAfter(int transactions) { writesLeft_ = transactions; }

private:
    struct Statements;
    // SQLITE_OK, or the code of the failure with error filled.
    int openFile(const std::filesystem::path& file, std::string& error);
    int prepareStatements(std::string& error);
    // Goes on in memory with what the file holds, leaving it untouched; logs once.
    void degrade(const std::string& why);
    // When it is time, opens the file again and saves what was kept in memory; true on success.
    bool retryFile();
    bool writeNow(const Batch& batch, std::string& error);
    void openInMemory();
    void close();
    void moveAside(const std::string& why);
    bool ensureOpen();
    bool apply(const Batch::Op& op, std::string& error);
    bool fail(std::string_view what, std::string_view name, const std::string& error);

    std::filesystem::path dataDir_;
    std::filesystem::path file_;
    sqlite3* db_ = nullptr;
    std::unique_ptr<Statements> st_;
    bool opened_ = false;
    bool inMemory_ = false;
    bool degraded_ = false;
    bool reportedDegraded_ = false;
    int lastRc_ = 0;
    std::string failedName_;
    std::vector<Batch::Op> pending_;  // changes made while degraded, in order
    std::chrono::steady_clock::duration retryInterval_;
    std::chrono::steady_clock::time_point nextRetry_;
    int writesLeft_ = -1;
};

}  // namespace eng
