/*
 * Counts frames and turns the object by a fixed step about its local y axis whenever the count
 * reaches ROTATE_FRAME.
 */
#include "widgets/Common3dKaiten.h"

#include "platform/engine/Object.h"

void Common3dKaiten::Update() {
    ++m_counter;
    if (m_counter >= ROTATE_FRAME) {
        GetObject().GetTransform().localRotation.y += ADD_ROTATE;
        m_counter = 0;
    }
}
