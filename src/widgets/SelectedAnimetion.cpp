/*
 * Steps the rotation by one degree on every fourth update: counter climbs 0, 1, 2, 3, then resets.
 */
#include "widgets/SelectedAnimetion.h"

#include "platform/engine/Object.h"

void SelectedAnimetion::Awake() {
    m_transform = &GetObject().GetTransform();
}

void SelectedAnimetion::Update() {
    if (counter > 2) {
        m_transform->localRotation.z -= 1.0f;
        counter = 0;
    } else {
        ++counter;
    }
}
