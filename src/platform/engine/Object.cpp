/*
 * Keeps the scene tree consistent while objects are moved, switched, tagged and destroyed. A
 * parent owns its children and World owns the roots, while parent_ is a plain back pointer for
 * walking up. Destroy and DestroyComponent merely set flags and raise hasDestroyed_ in World.
 * SetActive and SetParent end by refreshing the enabled state of the whole subtree.
 */
#include "platform/engine/Object.h"

#include <algorithm>

#include "platform/engine/Layout.h"
#include "platform/engine/World.h"

Object::~Object() {
    // Children go first, then components, while this object's name, tag and other members still
    // exist.
    children_.clear();
    components_.clear();
    if (!tag_.empty()) {
        auto it = world_->tagIndex_.find(tag_);
        // Without this the tag index would keep a dangling pointer. It also means the world must
        // outlive its objects.
        if (it != world_->tagIndex_.end()) std::erase(it->second, this);
    }
}

void Object::SetTag(const std::string& tag) {
    if (tag == tag_) return;
    const std::string old = tag_;
    tag_ = tag;
    world_->IndexTag(this, old);
}

bool Object::IsActiveInHierarchy() const {
    for (const Object* o = this; o != nullptr; o = o->parent_) {
        if (!o->activeSelf_) return false;
    }
    return true;
}

// Destroy flags only the object it is called on; descendants count as dead through this walk up.
bool Object::IsAlive() const {
    for (const Object* o = this; o != nullptr; o = o->parent_) {
        if (o->destroying_) return false;
    }
    return true;
}

void Object::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    RefreshEnabledStates();
}

void Object::RefreshEnabledStates() {
    // Indexing with a fresh size() each round stays valid if a refresh appends to the vector,
    // where iterators would not.
    for (size_t i = 0; i < components_.size(); ++i) components_[i]->RefreshEnabledState();
    for (size_t i = 0; i < children_.size(); ++i) children_[i]->RefreshEnabledStates();
}

void Object::SetParent(Object* newParent) {
    if (newParent == parent_) return;
    for (Object* p = newParent; p != nullptr; p = p->parent_) {
        // Catches newParent being this object or any of its descendants; the call then does
        // nothing.
        if (p == this) return;  // would make a cycle
    }
    auto& from = parent_ ? parent_->children_ : world_->roots_;
    auto it =
        std::find_if(from.begin(), from.end(), [&](const auto& p) { return p.get() == this; });
    if (it == from.end()) return;
    // Ownership must be taken out before the erase, which would otherwise delete this very object.
    std::unique_ptr<Object> self = std::move(*it);
    from.erase(it);
    parent_ = newParent;
    persistent_ = false;
    auto& to = newParent ? newParent->children_ : world_->roots_;
    to.push_back(std::move(self));
    // The new ancestors may differ in activity from the old ones.
    RefreshEnabledStates();
}

// An empty path returns this object. Among living siblings of the same name the first wins, with
// no return to the others if the rest of the path fails.
Object* Object::FindChild(std::string_view path) const {
    const Object* cur = this;
    while (!path.empty()) {
        const size_t slash = path.find('/');
        const std::string_view name = path.substr(0, slash);
        const Object* next = nullptr;
        for (const auto& c : cur->children_) {
            if (c->name_ == name && !c->destroying_) {
                next = c.get();
                break;
            }
        }
        if (next == nullptr) return nullptr;
        cur = next;
        if (slash == std::string_view::npos) break;
        path = path.substr(slash + 1);
    }
    return const_cast<Object*>(cur);
}

std::string Object::GetPath() const {
    std::string path = name_;
    for (const Object* o = parent_; o != nullptr; o = o->parent_) path = o->name_ + "/" + path;
    return path;
}

Component* Object::AttachComponent(std::unique_ptr<Component> c, bool runAwake) {
    Component* raw = c.get();
    // The owner must be set before RunAwake so that the component can reach its object.
    raw->owner_ = this;
    components_.push_back(std::move(c));
    if (runAwake) {
        try {
            raw->RunAwake();
        } catch (const LayoutError& e) {
            // A LayoutError is reported and the component stays attached; other exceptions pass
            // through.
            world_->ReportError(e.what());
        }
        raw->RefreshEnabledState();
    }
    return raw;
}

void Object::DestroyComponent(Component* c) {
    for (auto& own : components_) {
        if (own.get() == c && !c->removed_) {
            c->removed_ = true;
            world_->hasDestroyed_ = true;
        }
    }
}

void Object::Destroy() {
    if (destroying_) return;
    destroying_ = true;
    world_->hasDestroyed_ = true;
}
