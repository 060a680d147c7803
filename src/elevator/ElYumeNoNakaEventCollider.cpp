/*
 * Reads an event number from the layout and, once the player is inside, passes it to the dream
 * driver and switches the zone off, even if no driver was found.
 */
#include "elevator/ElYumeNoNakaEventCollider.h"

#include "elevator/ElYumeNoNakaCollider.h"
#include "elevator/ElYumeNoNakaMainProc.h"
#include "platform/engine/Layout.h"
#include "platform/engine/Object.h"

void ElYumeNoNakaEventCollider::LoadLayout(LayoutReader& r) {
    r.Read("event", m_event);
    // 0 is refused too, as the driver reads it as no event.
    if (m_event < 1 || m_event > 3)
        r.Fail("field \"event\" must be 1 (quake), 2 (voices) or 3 (finish)");
    r.Finish();
}

void ElYumeNoNakaEventCollider::Update() {
    if (!ElYumeNoNakaCollider::IsPlayerIn(*this)) return;
    if (ElYumeNoNakaMainProc* p = ElYumeNoNakaMainProc::Get()) p->SetEvent(m_event);
    GetObject().SetActive(false);
}
