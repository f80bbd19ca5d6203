// An SQLite file layer that fails on demand, as a full disk, a failing drive or a read-only
// folder would, without mounting anything. While a FaultyVfs lives it is SQLite's default, so
// every connection opened meanwhile goes through it; it forwards to the real layer until told
// to fail.
#pragma once
#include <cstring>
#include <string>

#include <sqlite3.h>

namespace test {

// Registers a copy of the default VFS that differs in name, file size and xOpen, and so wraps each
// file opened through it in a File whose method table forwards to the real one. The switches are
// static and read at every call, so setting one also reaches connections that are already open.
// Keep only one instance alive at a time, because self() holds a single pointer, and close its
// connections before it goes, because SQLite keeps a pointer to the VFS a connection was opened
// with.
class FaultyVfs {
public:
    // Codes to fail with (0: pass through).
    static inline int writeError = 0;    // xWrite, xTruncate, xSync of every file
    static inline int sideOpenError = 0;  // opening any file but the main database (WAL, journal)
    static inline int shmError = 0;       // mapping the WAL's shared memory
    static inline bool readOnlyMain = false;  // the main database opens read-only, as in a read-only folder

    FaultyVfs() {
        reset();
        real_ = sqlite3_vfs_find(nullptr);
        // Copying keeps the real layer's other entry points, such as delete and path lookup, so
        // those calls go straight to it and no switch affects them.
        vfs_ = *real_;
        vfs_.zName = "faulty";
        vfs_.pNext = nullptr;
        // SQLite allocates this many bytes per file and open() lays both parts into that one
        // block. With a 16-byte File and a real file of 120 bytes, it must ask for 136.
        vfs_.szOsFile = int(sizeof(File)) + real_->szOsFile;
        vfs_.pAppData = real_->pAppData;
        vfs_.xOpen = &open;
        self() = this;
        sqlite3_vfs_register(&vfs_, 1);
    }
    ~FaultyVfs() {
        sqlite3_vfs_unregister(&vfs_);
        // Registering the real layer again with 1 makes it the default once more.
        sqlite3_vfs_register(real_, 1);
        self() = nullptr;
        reset();
    }
    FaultyVfs(const FaultyVfs&) = delete;
    FaultyVfs& operator=(const FaultyVfs&) = delete;

    static void reset() {
        writeError = sideOpenError = shmError = 0;
        readOnlyMain = false;
    }

private:
    struct File {
        sqlite3_file base;
        sqlite3_file* real;
    };
    sqlite3_vfs vfs_{};
    sqlite3_vfs* real_ = nullptr;

    // SQLite calls open() through a plain function pointer without an object, so the live instance
    // is found here.
    static FaultyVfs*& self() {
        static FaultyVfs* s = nullptr;
        return s;
    }
    static sqlite3_file* inner(sqlite3_file* f) { return reinterpret_cast<File*>(f)->real; }

    static int open(sqlite3_vfs*, const char* name, sqlite3_file* file, int flags, int* outFlags) {
        File* f = reinterpret_cast<File*>(file);
        // After a failed open SQLite still calls xClose if pMethods is set, so it stays null until
        // the real open has succeeded.
        f->base.pMethods = nullptr;
        f->real = reinterpret_cast<sqlite3_file*>(f + 1);
        bool main = flags & SQLITE_OPEN_MAIN_DB;
        // A temporary file comes without a name and passes through even while sideOpenError is
        // set.
        if (!main && sideOpenError && name) return sideOpenError;
        // Read-write and create must both go before read-only is added: 0x106 (main database,
        // read-write, create) becomes 0x101.
        if (main && readOnlyMain) flags = (flags & ~(SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE)) | SQLITE_OPEN_READONLY;
        sqlite3_vfs* real = self()->real_;
        // The real layer gets its own VFS pointer and its own part of the block, never the
        // wrapper's.
        int rc = real->xOpen(real, name, f->real, flags, outFlags);
        if (rc != SQLITE_OK) return rc;
        f->base.pMethods = &methods();
        return SQLITE_OK;
    }

    static const sqlite3_io_methods& methods() {
        static const sqlite3_io_methods m = [] {
            sqlite3_io_methods x{};
            // Version 3 tells SQLite that the shared memory and fetch methods exist, so the real
            // files must have them too.
            x.iVersion = 3;
            x.xClose = [](sqlite3_file* f) {
                sqlite3_file* r = inner(f);
                return r->pMethods ? r->pMethods->xClose(r) : SQLITE_OK;
            };
            x.xRead = [](sqlite3_file* f, void* b, int n, sqlite3_int64 o) { return inner(f)->pMethods->xRead(inner(f), b, n, o); };
            // The error comes back before the real file is touched, so its content stays as it was
            // while reads and locks go on working.
            x.xWrite = [](sqlite3_file* f, const void* b, int n, sqlite3_int64 o) {
                return writeError ? writeError : inner(f)->pMethods->xWrite(inner(f), b, n, o);
            };
            x.xTruncate = [](sqlite3_file* f, sqlite3_int64 size) {
                return writeError ? writeError : inner(f)->pMethods->xTruncate(inner(f), size);
            };
            x.xSync = [](sqlite3_file* f, int flags) { return writeError ? writeError : inner(f)->pMethods->xSync(inner(f), flags); };
            x.xFileSize = [](sqlite3_file* f, sqlite3_int64* s) { return inner(f)->pMethods->xFileSize(inner(f), s); };
            x.xLock = [](sqlite3_file* f, int l) { return inner(f)->pMethods->xLock(inner(f), l); };
            x.xUnlock = [](sqlite3_file* f, int l) { return inner(f)->pMethods->xUnlock(inner(f), l); };
            x.xCheckReservedLock = [](sqlite3_file* f, int* out) { return inner(f)->pMethods->xCheckReservedLock(inner(f), out); };
            x.xFileControl = [](sqlite3_file* f, int op, void* arg) { return inner(f)->pMethods->xFileControl(inner(f), op, arg); };
            x.xSectorSize = [](sqlite3_file* f) { return inner(f)->pMethods->xSectorSize(inner(f)); };
            x.xDeviceCharacteristics = [](sqlite3_file* f) { return inner(f)->pMethods->xDeviceCharacteristics(inner(f)); };
            // Only mapping fails; locking, barrier and unmapping still forward, so SQLite can let
            // go of regions it already holds.
            x.xShmMap = [](sqlite3_file* f, int region, int size, int extend, void volatile** out) {
                return shmError ? shmError : inner(f)->pMethods->xShmMap(inner(f), region, size, extend, out);
            };
            x.xShmLock = [](sqlite3_file* f, int o, int n, int flags) { return inner(f)->pMethods->xShmLock(inner(f), o, n, flags); };
            x.xShmBarrier = [](sqlite3_file* f) { inner(f)->pMethods->xShmBarrier(inner(f)); };
            x.xShmUnmap = [](sqlite3_file* f, int del) { return inner(f)->pMethods->xShmUnmap(inner(f), del); };
            x.xFetch = [](sqlite3_file* f, sqlite3_int64 o, int n, void** p) { return inner(f)->pMethods->xFetch(inner(f), o, n, p); };
            x.xUnfetch = [](sqlite3_file* f, sqlite3_int64 o, void* p) { return inner(f)->pMethods->xUnfetch(inner(f), o, p); };
            return x;
        }();
        return m;
    }
};

}  // namespace test
