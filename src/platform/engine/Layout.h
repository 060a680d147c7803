#pragma once
#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <set>
#include <stdexcept>
#include <string>

#include "platform/engine/Math.h"

class Component;
class Object;
class World;

// A layout, resource or binding fault, naming the file and the object path at fault.
class LayoutError : public std::runtime_error {
  public:
    LayoutError(const std::string& file, const std::string& path, const std::string& message)
        : std::runtime_error(file + ": " + (path.empty() ? "" : path + ": ") + message) {}
};

// Component classes by the name layouts use for them.
class ComponentRegistry {
  public:
    using Factory = std::function<std::unique_ptr<Component>()>;
    static void Register(const std::string& typeName, Factory factory);
    template <class T>
    static void Register() {
        Register(std::string(T::kTypeName), [] { return std::make_unique<T>(); });
    }
    static std::unique_ptr<Component> Create(const std::string& typeName);
    static bool IsRegistered(const std::string& typeName);

  private:
    static std::map<std::string, Factory>& Table();
};

// Reads one component's fields from its layout record. Every field must be read: a field the
// component does not know is a layout error.
class LayoutReader {
  public:
    LayoutReader(World& world, const nlohmann::json& record, std::string file, std::string path);

    World& GetWorld() const { return world_; }
    const std::string& GetFile() const { return file_; }
    const std::string& GetPath() const { return path_; }
    bool Has(const std::string& key) const { return record_.contains(key); }

    void Read(const std::string& key, int& out);
    void Read(const std::string& key, float& out);
    void Read(const std::string& key, bool& out);
    void Read(const std::string& key, std::string& out);
    void Read(const std::string& key, Vec2& out);
    void Read(const std::string& key, Vec3& out);
    // Colours are "#rrggbb" or "#rrggbbaa".
    void Read(const std::string& key, Color& out);
    // One of the allowed words; the index of the word read is stored.
    void ReadChoice(const std::string& key, std::initializer_list<const char*> words, int& out);
    const nlohmann::json* ReadRaw(const std::string& key);

    [[noreturn]] void Fail(const std::string& message) const;
    // Throws when the record has fields that were never read.
    void Finish() const;

  private:
    World& world_;
    const nlohmann::json& record_;
    std::string file_, path_;
    std::set<std::string> read_;
    const nlohmann::json* Take(const std::string& key);
};

bool ParseColor(const std::string& text, Color& out);

// Loads layout files (objects, their components and children) from the assets folder.
class Resources {
  public:
    explicit Resources(std::string assetsDir) : assetsDir_(std::move(assetsDir)) {}
    const std::string& GetAssetsDir() const { return assetsDir_; }
    void SetAssetsDir(std::string dir) {
        assetsDir_ = std::move(dir);
        cache_.clear();
    }
    // True when assets/<relative> exists as a file inside the assets folder (AssetPath).
    bool Exists(const std::string& relative) const;
    // The file of a resource path; empty for a path that leaves the assets folder.
    std::string FullPath(const std::string& relative) const;

    // The parsed layout "<path>.json"; throws LayoutError when missing or not valid JSON.
    const nlohmann::json& LoadLayout(const std::string& path);

    // Builds the object tree of a layout record under parent (nullptr: a root). Components are
    // attached but their lifecycle has not run yet; `created` receives them in tree order.
    Object* Build(World& world, const nlohmann::json& record, const std::string& file,
                  const std::string& parentPath, Object* parent, std::vector<Component*>& created,
                  int depth = 0);

  private:
    std::string assetsDir_;
    std::map<std::string, nlohmann::json> cache_;
};
