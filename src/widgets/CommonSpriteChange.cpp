/*
 * Checks a list of sprite names while the layout loads, then gives the object's image the entry
 * with the requested index.
 */
#include "widgets/CommonSpriteChange.h"

#include "platform/engine/Layout.h"
#include "platform/engine/Object.h"
#include "platform/engine/Ui.h"
#include "platform/engine/World.h"

void CommonSpriteChange::LoadLayout(LayoutReader& r) {
    if (const auto* list = r.ReadRaw("sprites")) {
        if (!list->is_array()) r.Fail("field \"sprites\" must be a list of sprite names");
        for (const auto& s : *list) {
            if (!s.is_string()) r.Fail("field \"sprites\" must be a list of sprite names");
            const std::string name = s.get<std::string>();
            // The file is looked up with its extension, but the name is stored without it. An
            // empty name skips the check and still takes a slot, so the indexes after it hold.
            if (!name.empty() && !r.GetWorld().GetResources().Exists(name + ".png")) {
                r.Fail("no sprite \"" + name + "\"");
            }
            m_sprite.push_back(name);
        }
    }
    r.Finish();
}

void CommonSpriteChange::SpriteChange(int32_t id) {
    if (id < 0 || static_cast<size_t>(id) >= m_sprite.size()) return;
    if (Image* img = GetObject().GetComponent<Image>())
        img->SetSprite(m_sprite[static_cast<size_t>(id)]);
}
