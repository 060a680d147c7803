/*
 * Turns JSON layouts into trees of objects with components. LoadLayout parses and caches a file,
 * and Build walks its record recursively, creating objects and asking ComponentRegistry for each
 * component by its "type" name. Every component reads its fields through a LayoutReader, which
 * remembers the keys asked for so that Finish can reject the rest. Component types must be
 * registered before a layout that names them is built. The checks here throw LayoutError with the
 * file and, where known, the object path.
 */
#include "platform/engine/Layout.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/engine/AssetPath.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/World.h"

// The table is a function-local static, created on first use, so types can be registered even
// while statics of other source files are still being initialised.
std::map<std::string, ComponentRegistry::Factory>& ComponentRegistry::Table() {
    static std::map<std::string, Factory> table;
    return table;
}

// Registering a name a second time replaces the earlier factory.
void ComponentRegistry::Register(const std::string& typeName, Factory factory) {
    Table()[typeName] = std::move(factory);
}

// Gives nullptr for an unregistered name; Build turns that into an "unknown component" error that
// carries the object's path.
std::unique_ptr<Component> ComponentRegistry::Create(const std::string& typeName) {
    auto it = Table().find(typeName);
    if (it == Table().end()) return nullptr;
    return it->second();
}

bool ComponentRegistry::IsRegistered(const std::string& typeName) {
    return Table().count(typeName) > 0;
}

// The world and the record are held by reference and must outlive the reader; file and path are
// its own copies, used for error messages.
LayoutReader::LayoutReader(World& world, const nlohmann::json& record, std::string file,
                           std::string path)
    : world_(world), record_(record), file_(std::move(file)), path_(std::move(path)) {}

void LayoutReader::Fail(const std::string& message) const {
    throw LayoutError(file_, path_, message);
}

// A null result means the field is absent, and the Read overloads then leave `out` untouched, so
// the caller's default survives. An explicit JSON null counts as present and fails their type
// checks.
const nlohmann::json* LayoutReader::Take(const std::string& key) {
    // Noted before the lookup, so asking for an absent field counts too. That does no harm, as
    // Finish walks only the fields the record has.
    read_.insert(key);
    if (!record_.is_object() || !record_.contains(key)) return nullptr;
    return &record_[key];
}

// Skips the type check but still marks the key as read. The pointer leads into the record and
// lives no longer than it does.
const nlohmann::json* LayoutReader::ReadRaw(const std::string& key) {
    return Take(key);
}

void LayoutReader::Read(const std::string& key, int& out) {
    const auto* v = Take(key);
    if (!v) return;
    // The JSON type decides, not the value: 3 passes, while 3.0 is stored as a float and is
    // refused.
    if (!v->is_number_integer()) Fail("field \"" + key + "\" must be an integer");
    out = v->get<int>();
}

void LayoutReader::Read(const std::string& key, float& out) {
    const auto* v = Take(key);
    if (!v) return;
    // Integers count as numbers, so both 2 and 2.5 are accepted.
    if (!v->is_number()) Fail("field \"" + key + "\" must be a number");
    out = v->get<float>();
}

void LayoutReader::Read(const std::string& key, bool& out) {
    const auto* v = Take(key);
    if (!v) return;
    if (!v->is_boolean()) Fail("field \"" + key + "\" must be true or false");
    out = v->get<bool>();
}

void LayoutReader::Read(const std::string& key, std::string& out) {
    const auto* v = Take(key);
    if (!v) return;
    if (!v->is_string()) Fail("field \"" + key + "\" must be a string");
    out = v->get<std::string>();
}

void LayoutReader::Read(const std::string& key, Vec2& out) {
    const auto* v = Take(key);
    if (!v) return;
    // The size test must stay ahead of the element tests, because indexing a const JSON array past
    // its end is undefined.
    if (!v->is_array() || v->size() != 2 || !(*v)[0].is_number() || !(*v)[1].is_number()) {
        Fail("field \"" + key + "\" must be [x, y]");
    }
    out = {(*v)[0].get<float>(), (*v)[1].get<float>()};
}

void LayoutReader::Read(const std::string& key, Vec3& out) {
    const auto* v = Take(key);
    if (!v) return;
    if (!v->is_array() || v->size() != 3 || !(*v)[0].is_number() || !(*v)[1].is_number() ||
        !(*v)[2].is_number()) {
        Fail("field \"" + key + "\" must be [x, y, z]");
    }
    out = {(*v)[0].get<float>(), (*v)[1].get<float>(), (*v)[2].get<float>()};
}

// Writes `out` only once every digit has parsed, so a failure leaves it unchanged. "#ff8000" gives
// r = 1, g = 128 / 255 (about 0.502), b = 0 and a = 1.
bool ParseColor(const std::string& text, Color& out) {
    // Fixing the length first guarantees that text[0] exists and that the two-digit reads below
    // stay inside the string.
    if ((text.size() != 7 && text.size() != 9) || text[0] != '#') return false;
    auto hex = [&](size_t i, float& dst) {
        int v = 0;
        for (size_t k = i; k < i + 2; ++k) {
            const char ch = text[k];
            int d;
            if (ch >= '0' && ch <= '9')
                d = ch - '0';
            else if (ch >= 'a' && ch <= 'f')
                d = ch - 'a' + 10;
            else if (ch >= 'A' && ch <= 'F')
                d = ch - 'A' + 10;
            else
                return false;
            // Shifts the earlier digit up one hex place: "80" gives 8, then 8 * 16 + 0 = 128.
            v = v * 16 + d;
        }
        dst = static_cast<float>(v) / 255.0f;
        return true;
    };
    Color c;
    if (!hex(1, c.r) || !hex(3, c.g) || !hex(5, c.b)) return false;
    // The six-digit form carries no alpha and is therefore opaque.
    c.a = 1;
    if (text.size() == 9 && !hex(7, c.a)) return false;
    out = c;
    return true;
}

void LayoutReader::Read(const std::string& key, Color& out) {
    const auto* v = Take(key);
    if (!v) return;
    // The is_string test comes first because get<std::string> on another type would throw the JSON
    // library's own exception, without file or path.
    if (!v->is_string() || !ParseColor(v->get<std::string>(), out)) {
        Fail("field \"" + key + "\" must be a colour \"#rrggbb\" or \"#rrggbbaa\"");
    }
}

// The result is the position in `words`: with {"left", "center", "right"}, "center" stores 1.
// Reordering a list at a call site therefore changes what the stored number means.
void LayoutReader::ReadChoice(const std::string& key, std::initializer_list<const char*> words,
                              int& out) {
    const auto* v = Take(key);
    if (!v) return;
    std::string all;
    int i = 0;
    for (const char* w : words) {
        // A value that is not a string matches no word and ends in the same error as an unknown
        // word.
        if (v->is_string() && v->get<std::string>() == w) {
            out = i;
            return;
        }
        all += (i ? ", " : "") + std::string(w);
        ++i;
    }
    Fail("field \"" + key + "\" must be one of: " + all);
}

// Call this after the last Read, since a field not yet asked for is indistinguishable from an
// unknown one.
void LayoutReader::Finish() const {
    if (!record_.is_object()) return;
    for (const auto& [key, value] : record_.items()) {
        // Build takes "type" straight from the record, so it never shows up in read_.
        if (key == "type") continue;
        if (!read_.count(key)) Fail("unknown field \"" + key + "\"");
    }
}

std::string Resources::FullPath(const std::string& relative) const {
    return AssetPath::Resolve(assetsDir_, relative);
}

bool Resources::Exists(const std::string& relative) const {
    const std::string full = AssetPath::Resolve(assetsDir_, relative);
    std::error_code ec;
    // Passing `ec` makes a file system error come back as false instead of an exception.
    return !full.empty() && std::filesystem::is_regular_file(full, ec);
}

// The cache is keyed by the path without ".json". Map entries do not move on insertion, so a
// returned reference survives the loading of further layouts, which Build relies on while it walks
// a record and loads nested prefabs. SetAssetsDir clears the cache and ends all such references. A
// failed load throws before anything is stored, so the next call tries the file again.
const nlohmann::json& Resources::LoadLayout(const std::string& path) {
    auto it = cache_.find(path);
    if (it != cache_.end()) return it->second;
    const std::string file = path + ".json";
    std::string why;
    const std::string full = AssetPath::Resolve(assetsDir_, file, &why);
    if (full.empty()) throw LayoutError(file, "", "not a resource path: " + why);
    std::ifstream in(full, std::ios::binary);
    if (!in) throw LayoutError(file, "", "no such resource");
    std::stringstream ss;
    ss << in.rdbuf();
    // The `false` turns parse exceptions off; broken text yields a discarded value instead.
    nlohmann::json j = nlohmann::json::parse(ss.str(), nullptr, false);
    if (j.is_discarded()) {
        // Parse again with exceptions only to learn where the text is broken.
        try {
            nlohmann::json again = nlohmann::json::parse(ss.str());
            (void)again;
        } catch (const nlohmann::json::exception& e) {
            throw LayoutError(file, "", std::string("not valid JSON: ") + e.what());
        }
        throw LayoutError(file, "", "not valid JSON");
    }
    return cache_.emplace(path, std::move(j)).first->second;
}

namespace {
// Build rejects any key outside this set, so a new object field has to be added here as well as
// handled there.
const std::set<std::string> kObjectKeys = {
    "name", "tag", "active", "position", "rotation", "scale", "components", "children", "prefab"};

// Object records are read without a LayoutReader, so this repeats its Vec3 check; `key` serves
// only the error message.
Vec3 ReadVec3(const nlohmann::json& v, const std::string& file, const std::string& path,
              const char* key) {
    if (!v.is_array() || v.size() != 3 || !v[0].is_number() || !v[1].is_number() ||
        !v[2].is_number()) {
        throw LayoutError(file, path, std::string("field \"") + key + "\" must be [x, y, z]");
    }
    return {v[0].get<float>(), v[1].get<float>(), v[2].get<float>()};
}
}  // namespace

// Each record is handled in a fixed order: the object itself, its overrides, its components, then
// its children. This puts a parent's components ahead of its children's in `created`. With a
// prefab, the prefab's whole subtree comes first, and the components and children of the outer
// record are added to it.
Object* Resources::Build(World& world, const nlohmann::json& record, const std::string& file,
                         const std::string& parentPath, Object* parent,
                         std::vector<Component*>& created, int depth) {
    // Depth counts prefab steps only, as plain children pass it on unchanged. 32 nested prefabs
    // are accepted and the next one throws, which stops a prefab that includes itself.
    if (depth > 32)
        throw LayoutError(file, parentPath, "layouts nest too deep (a prefab includes itself?)");
    if (!record.is_object()) throw LayoutError(file, parentPath, "an object must be a JSON object");
    for (const auto& [key, value] : record.items()) {
        if (!kObjectKeys.count(key))
            throw LayoutError(file, parentPath, "unknown field \"" + key + "\"");
    }
    std::string name;
    if (record.contains("name")) {
        if (!record["name"].is_string())
            throw LayoutError(file, parentPath, "\"name\" must be a string");
        name = record["name"].get<std::string>();
    }

    Object* obj = nullptr;
    std::string path;
    if (record.contains("prefab")) {
        // Another layout used as this object, with its name, tag, activity and placement
        // overridden.
        if (!record["prefab"].is_string())
            throw LayoutError(file, parentPath, "\"prefab\" must be a string");
        const std::string prefab = record["prefab"].get<std::string>();
        const nlohmann::json* inner = nullptr;
        try {
            inner = &LoadLayout(prefab);
        } catch (const LayoutError& e) {
            // Blames the record that names the prefab and keeps the inner message, as in
            // "Menu.json: Root/Btn: Button.json: no such resource".
            throw LayoutError(file, parentPath.empty() ? name : parentPath + "/" + name, e.what());
        }
        // Passing the prefab's own file name makes errors inside it, and the object's sourceFile_,
        // point there. Fields handled below then overwrite what the prefab set.
        obj = Build(world, *inner, prefab + ".json", parentPath, parent, created, depth + 1);
        if (!name.empty()) obj->SetName(name);
        // Taken after the rename, so later errors show the final name.
        path = obj->GetPath();
    } else {
        if (name.empty()) throw LayoutError(file, parentPath, "an object needs a \"name\"");
        obj = world.CreateObject(name, parent);
        obj->sourceFile_ = file;
        path = obj->GetPath();
    }

    if (record.contains("tag")) {
        if (!record["tag"].is_string()) throw LayoutError(file, path, "\"tag\" must be a string");
        obj->SetTag(record["tag"].get<std::string>());
    }
    if (record.contains("active")) {
        if (!record["active"].is_boolean())
            throw LayoutError(file, path, "\"active\" must be true or false");
        // Set directly, because SetActive would refresh the enabled state of prefab components
        // that have not been awakened yet.
        obj->activeSelf_ = record["active"].get<bool>();
    }
    if (record.contains("position"))
        obj->GetTransform().localPosition = ReadVec3(record["position"], file, path, "position");
    if (record.contains("rotation"))
        obj->GetTransform().localRotation = ReadVec3(record["rotation"], file, path, "rotation");
    if (record.contains("scale"))
        obj->GetTransform().localScale = ReadVec3(record["scale"], file, path, "scale");

    if (record.contains("components")) {
        const auto& comps = record["components"];
        if (!comps.is_array()) throw LayoutError(file, path, "\"components\" must be an array");
        for (const auto& c : comps) {
            if (!c.is_object() || !c.contains("type") || !c["type"].is_string()) {
                throw LayoutError(file, path, "a component needs a \"type\"");
            }
            const std::string type = c["type"].get<std::string>();
            std::unique_ptr<Component> comp = ComponentRegistry::Create(type);
            if (!comp) throw LayoutError(file, path, "unknown component \"" + type + "\"");
            LayoutReader reader(world, c, file, path);
            // The fields are read before AttachComponent sets owner_, so a component has to get
            // the world and its path from the reader here.
            comp->LoadLayout(reader);
            // `false` holds back RunAwake; `created` lets the caller run it once the whole tree
            // exists.
            created.push_back(obj->AttachComponent(std::move(comp), false));
        }
    }
    if (record.contains("children")) {
        const auto& children = record["children"];
        if (!children.is_array()) throw LayoutError(file, path, "\"children\" must be an array");
        for (const auto& ch : children) Build(world, ch, file, path, obj, created, depth);
    }
    return obj;
}
