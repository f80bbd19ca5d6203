// Reads one file of the content folder on a worker thread, so that a large file never stalls
// a frame. The result is picked up on the main thread: poll done(), typically from a routine:
//
//   ContentRequest request("english.json");
//   co_await eng::waitUntil([&] { return request.done(); });
//   if (!request.succeeded()) eng::log::error(request.error());
//
// The worker only reads bytes; everything else (parsing, filling tables) happens on the
// main thread after done() turned true.
#pragma once
#include <filesystem>
#include <future>
#include <string>

namespace eng {

class ContentRequest {
public:
    // Starts reading relativePath (with "/" separators) inside contentDir. A path that is
    // absolute or leaves the folder ("..") fails at once without touching the disk.
    ContentRequest(std::filesystem::path contentDir, std::string relativePath);
    // The same inside the running engine's content folder. Not without a running engine.
    explicit ContentRequest(std::string relativePath);
    // Waits for the worker when it is still reading.
    ~ContentRequest() = default;
    ContentRequest(ContentRequest&&) = default;
    ContentRequest& operator=(ContentRequest&&) = default;

    // True once the read has ended, either way. Main thread; from then on the result holds.
    bool done();
    // Valid after done(): whether the whole file was read, its bytes, or the error as text
    // (naming the file).
    bool succeeded() const { return collected_ && error_.empty(); }
    const std::string& text() const { return text_; }
    const std::string& error() const { return error_; }
    const std::string& path() const { return path_; }

private:
    struct Result {
        std::string text, error;
    };
    static Result read(std::filesystem::path contentDir, std::string relativePath);

    std::string path_;
    std::future<Result> pending_;
    bool collected_ = false;
    std::string text_, error_;
};

}  // namespace eng
