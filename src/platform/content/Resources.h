// Everything loaded by path from content/resources: sprites, sounds, templates, animation
// controllers. Loads are cached per type and path; a failed load is remembered too, so a
// missing file is reported once.
//
// A resource type derives from Resource and provides
//   static std::unique_ptr<T> loadResource(Resources&, const std::string& path, std::string& error);
#pragma once
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <utility>

namespace eng {

class Resource {
public:
    virtual ~Resource() = default;
    const std::string& resourcePath() const { return path_; }

private:
    friend class Resources;
    std::string path_;
};

class Resources {
public:
    explicit Resources(std::filesystem::path contentDir);

    // The cached resource, loading it on first use; nullptr (and error filled) on failure.
    template <class T> T* load(const std::string& path, std::string* error = nullptr);
    // Drops every cached resource of every type (tests).
    void clear() { cache_.clear(); }

    const std::filesystem::path& contentDir() const { return contentDir_; }
    std::filesystem::path resourcesDir() const { return contentDir_ / "resources"; }
    // The file of a resource path with one of the extensions (".svg", ".png" ...), or empty.
    // Paths must be relative and stay inside the resources folder.
    std::filesystem::path findFile(const std::string& path, std::initializer_list<const char*> extensions) const;
    static bool safeRelativePath(const std::string& path);
    // The whole file as bytes; false when it cannot be read.
    static bool readFile(const std::filesystem::path& file, std::string& out);

private:
    struct Entry {
        std::unique_ptr<Resource> value;
        std::string error;
    };
    std::filesystem::path contentDir_;
    std::map<std::pair<std::type_index, std::string>, Entry> cache_;
};

template <class T> T* Resources::load(const std::string& path, std::string* error) {
    auto key = std::make_pair(std::type_index(typeid(T)), path);
    auto it = cache_.find(key);
    if (it == cache_.end()) {
        Entry e;
        if (!safeRelativePath(path)) {
            e.error = "resource path '" + path + "' must be relative and stay inside the resources folder";
        } else {
            std::unique_ptr<T> loaded = T::loadResource(*this, path, e.error);
            if (loaded) {
                loaded->path_ = path;
                e.value = std::move(loaded);
            } else if (e.error.empty()) {
                e.error = "resource '" + path + "' could not be loaded";
            }
        }
        it = cache_.emplace(key, std::move(e)).first;
    }
    if (!it->second.value && error) *error = it->second.error;
    return static_cast<T*>(it->second.value.get());
}

}  // namespace eng
