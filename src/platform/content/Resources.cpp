/*
 * Turns resource paths into files: safeRelativePath judges a path by its text alone, and findFile
 * tries the extensions in the order given and returns the first regular file.
 */
#include "platform/content/Resources.h"

#include <fstream>
#include <sstream>

namespace eng {

Resources::Resources(std::filesystem::path contentDir) : contentDir_(std::move(contentDir)) {}

bool Resources::readFile(const std::filesystem::path& file, std::string& out) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return false;
    std::stringstream ss;
    ss << in.rdbuf();
    out = ss.str();
    return true;
}

// Only whole parts equal to ".." or "." are refused, so a name such as "a..b" passes. An empty
// path fails too.
bool Resources::safeRelativePath(const std::string& path) {
    if (path.empty() || path.front() == '/' || path.find('\\') != std::string::npos) return false;
    if (path.find('\0') != std::string::npos) return false;
    std::filesystem::path p(path);
    for (const auto& part : p)
        if (part == ".." || part == ".") return false;
    return true;
}

std::filesystem::path Resources::findFile(const std::string& path, std::initializer_list<const char*> extensions) const {
    if (!safeRelativePath(path)) return {};
    std::filesystem::path base = resourcesDir() / path;
    std::error_code ec;
    for (const char* ext : extensions) {
        std::filesystem::path f = base;
        // += appends plain text, where / would make the extension a path part of its own.
        f += ext;
        if (std::filesystem::is_regular_file(f, ec)) return f;
    }
    return {};
}

}  // namespace eng
