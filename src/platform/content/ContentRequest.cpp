/*
 * Reads one file of a folder on a thread of its own and hands its bytes back through a future. The
 * constructor rejects a bad path from its text alone, with the error already set; otherwise it
 * starts read, which checks the file on disk and returns a Result. done() polls without blocking
 * and moves that Result into text_ and error_ once. The worker gets its own copies of the folder
 * and the path and touches no member, so the request may be moved while the read runs.
 */
#include "platform/content/ContentRequest.h"

#include <fstream>
#include <sstream>
#include <system_error>

#include "platform/core/Engine.h"
#include "platform/content/Resources.h"

namespace eng {

namespace {
// No content file comes near this; a bigger one is a mistake, not something to load.
constexpr std::uintmax_t kMaxBytes = 64u << 20;

// Compares whole path parts: for the folder /a/content, the file /a/content2/x is outside, which a
// test on the text's beginning would miss. A path equal to the folder counts as inside.
bool inside(const std::filesystem::path& file, const std::filesystem::path& folder) {
    auto f = file.begin();
    for (auto d = folder.begin(); d != folder.end(); ++d, ++f) {
        if (d->empty()) continue;  // a trailing separator
        if (f == file.end() || *f != *d) return false;
    }
    return true;
}
}  // namespace

ContentRequest::ContentRequest(std::filesystem::path contentDir, std::string relativePath) : path_(std::move(relativePath)) {
    if (!Resources::safeRelativePath(path_)) {
        error_ = "content request '" + path_ + "': the path must be relative and stay inside the content folder";
        collected_ = true;
        return;
    }
    pending_ = std::async(std::launch::async, &ContentRequest::read, std::move(contentDir), path_);
}

ContentRequest::ContentRequest(std::string relativePath)
    : ContentRequest(Engine::current().config().contentDir, std::move(relativePath)) {}

bool ContentRequest::done() {
    if (collected_) return true;
    if (pending_.wait_for(std::chrono::seconds(0)) != std::future_status::ready) return false;
    // get() leaves the future without a result, so it may run only once; collected_ keeps later
    // calls away from pending_.
    Result r = pending_.get();
    text_ = std::move(r.text);
    error_ = std::move(r.error);
    collected_ = true;
    return true;
}

ContentRequest::Result ContentRequest::read(std::filesystem::path contentDir, std::string relativePath) {
    Result r;
    std::filesystem::path file = contentDir / relativePath;
    std::string shown = file.string();
    std::error_code ec;
    // A link inside the folder may still point out of it.
    auto realFolder = std::filesystem::weakly_canonical(contentDir, ec);
    auto realFile = std::filesystem::weakly_canonical(file, ec);
    if (!ec && !inside(realFile, realFolder)) {
        r.error = "content request '" + relativePath + "': " + shown + " lies outside the content folder";
        return r;
    }
    auto status = std::filesystem::status(file, ec);
    if (ec || !std::filesystem::exists(status)) {
        r.error = "content request '" + relativePath + "': " + shown + " does not exist";
        return r;
    }
    if (!std::filesystem::is_regular_file(status)) {
        r.error = "content request '" + relativePath + "': " + shown + " is not a file";
        return r;
    }
    auto size = std::filesystem::file_size(file, ec);
    if (!ec && size > kMaxBytes) {
        r.error = "content request '" + relativePath + "': " + shown + " is larger than 64 MiB";
        return r;
    }
    std::ifstream in(file, std::ios::binary);
    std::ostringstream ss;
    if (in) ss << in.rdbuf();
    if (!in || in.bad()) {
        r.error = "content request '" + relativePath + "': " + shown + " could not be read";
        return r;
    }
    r.text = ss.str();
    return r;
}

}  // namespace eng
