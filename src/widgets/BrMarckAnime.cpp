/*
 * Moves a marker down and back up with a frame counter, shifting its layout position or, when it
 * has no RectTransform, its local position.
 */
#include "widgets/BrMarckAnime.h"

#include "platform/engine/Object.h"
#include "platform/engine/Ui.h"

void BrMarckAnime::Start() {
    trm = GetObject().GetComponent<RectTransform>();
}

void BrMarckAnime::Update() {
    if (counter >= 60) {
        counter = 0;
        return;
    }
    // Layout space grows downwards.
    const float dy = counter < 30 ? MOVE_NUM : -MOVE_NUM;
    if (trm) {
        trm->m_pos.y += dy;
    } else {
        GetObject().GetTransform().localPosition.y += dy;
    }
    ++counter;
}
