/*
 * Builds a row of plates, one for each row of the people data, and turns a finger's sideways
 * movement into a shift of the whole row. Each plate keeps its own offset from the centre in plate
 * units; MovePlate changes the offsets and ApplyPositions writes them to the layout. Update first
 * waits for the plates to finish fading in, then either follows one finger or lets Snap pull the
 * centre plate towards offset 0 a little each frame. ReCenter picks which plate that is, and has
 * to run before EndDrag, which forgets the drag's direction.
 */
#include "scenes/OfficePeopleSelectManager.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "data/PeopleData.h"
#include "platform/engine/Input.h"
#include "platform/engine/Object.h"
#include "platform/engine/Screen.h"
#include "platform/engine/Ui.h"
#include "platform/engine/World.h"
#include "util/Util.h"
#include "widgets/CommonImgAlphaDisp.h"

namespace {
// Pads to at least two digits: 7 gives "07", while 123 stays "123". The buffer has room for any
// int32_t with its sign.
std::string TwoDigits(int32_t n) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%02d", n);
    return buf;
}
}  // namespace

void OfficePeopleSelectManager::Start() {
    World& w = GetWorld();
    const PeopleData* people = Util::GetPeopleData();
    const size_t rows = people != nullptr ? people->GetPeopleMasterDataList().size() : 0;
    for (size_t i = 0; i < rows; ++i) {
        Object* o = w.Instantiate(PLATE_RESOURCE, &GetObject());
        if (o == nullptr) return;  // reported by the world
        const std::string num = TwoDigits(static_cast<int32_t>(i));
        o->SetName("ShainPlate" + num);
        Plate p;
        p.obj = o->GetRef();
        p.img = o->GetComponent<Image>();
        p.alpha = o->GetComponent<CommonImgAlphaDisp>();
        // A plate enters m_ShainPlate only with both components found, so the rest of the class
        // uses img and alpha without a null check.
        if (p.img == nullptr || p.alpha == nullptr) {
            w.ReportError(std::string(PLATE_RESOURCE) +
                          ".json: a plate needs an Image and a CommonImgAlphaDisp");
            o->Destroy();
            return;
        }
        p.img->SetSprite(PLATE_SPRITE + num);
        m_ShainPlate.push_back(p);
    }
    // With 4 plates this gives min(10, 3) = 3. With none it gives -1, which Snap and ReCenter
    // guard against.
    m_nCenterIndex = std::min<int32_t>(START_CENTER_INDEX, GetPlateNum() - 1);
    for (int32_t i = 0; i < GetPlateNum(); ++i) {
        Plate& p = m_ShainPlate[static_cast<size_t>(i)];
        // With plate 10 in the centre, plate 12 starts at 2 * 4.6 = 9.2 units, which is 920 in the
        // layout.
        p.x = static_cast<float>(i - m_nCenterIndex) * PLATE_SPACE;
        // The centre plate and its two neighbours fade in; the others wait off screen.
        if (std::abs(i - m_nCenterIndex) <= 1) {
            p.alpha->SpeedDown(3);
            p.alpha->SetDispStart();
        } else {
            p.alpha->SkipDisp();
        }
    }
    // The status is left as it is: the office may allow dragging in the frame the screen is
    // shown, before this first update.
    m_isStanby = false;
    m_direction = DIRECTION::NONE;
    m_isShowed = false;
    // A shift of 0 moves nothing, but it sets which plates are active and writes the starting
    // positions to the layout.
    MovePlate(0);
}

Object* OfficePeopleSelectManager::GetPlateObject(int32_t index) const {
    if (index < 0 || index >= GetPlateNum()) return nullptr;
    return m_ShainPlate[static_cast<size_t>(index)].obj.Get();
}

void OfficePeopleSelectManager::SetPlateDark(int32_t index, bool dark) {
    if (index < 0 || index >= GetPlateNum()) return;
    Image* img = m_ShainPlate[static_cast<size_t>(index)].img;
    // img is a plain pointer to a component of the plate's object, so the object is checked before
    // img is written to.
    if (m_ShainPlate[static_cast<size_t>(index)].obj.Get() == nullptr) return;
    // Dimmed, not blacked out: the player still sees whose shopping is already taken on.
    img->m_color = dark ? DARK_COLOR : Color{1, 1, 1, 1};
}

void OfficePeopleSelectManager::ApplyPositions() {
    for (Plate& p : m_ShainPlate) {
        if (Object* o = p.obj.Get()) {
            if (auto* rt = o->GetComponent<RectTransform>()) rt->m_pos.x = p.x * LAYOUT_PER_UNIT;
        }
    }
}

void OfficePeopleSelectManager::MovePlate(float diffX) {
    for (int32_t i = 0; i < GetPlateNum(); ++i) {
        Plate& p = m_ShainPlate[static_cast<size_t>(i)];
        // The comparison is strict: with plate 10 in the centre, plates 6 to 14 are active.
        // Inactive plates are shifted too, so the spacing of the row stays intact.
        if (Object* o = p.obj.Get()) o->SetActive(std::abs(i - m_nCenterIndex) < ACTIVE_RANGE);
        p.x += diffX;
    }
    ApplyPositions();
}

// Covers a tenth of the remaining distance per call, so the glide slows as it nears the centre:
// from 4.6 the first step is -0.46, leaving 4.14. It stops within SNAP_RANGE, so a small offset
// can remain.
void OfficePeopleSelectManager::Snap() {
    if (m_nCenterIndex < 0 || m_nCenterIndex >= GetPlateNum()) return;
    const float x = m_ShainPlate[static_cast<size_t>(m_nCenterIndex)].x;
    if (std::fabs(x) <= SNAP_RANGE) return;
    MovePlate((0 - x) * SNAP_RATE);
}

void OfficePeopleSelectManager::ReCenter() {
    if (GetPlateNum() == 0) return;
    bool found = false;
    for (int32_t i = 0; i < GetPlateNum(); ++i) {
        if (i == m_nCenterIndex) continue;
        // Compares with the best plate so far, since m_nCenterIndex moves during the loop. If
        // plate 10 was dragged to -2.5, plate 11 stands at 2.1 and takes over. On a tie the
        // current plate stays.
        if (std::fabs(m_ShainPlate[static_cast<size_t>(i)].x) <
            std::fabs(m_ShainPlate[static_cast<size_t>(m_nCenterIndex)].x)) {
            m_nCenterIndex = i;
            found = true;
        }
    }
    // A short flick that left the centre plate nearest still turns one plate on.
    if (!found) {
        // LEFT means the row moved right, which brings the lower index towards the centre. The
        // first and last plates have no neighbour to turn to, so the index stays.
        if (m_direction == DIRECTION::LEFT && m_nCenterIndex > 0) --m_nCenterIndex;
        if (m_direction == DIRECTION::RIGHT && m_nCenterIndex < GetPlateNum() - 1) ++m_nCenterIndex;
    }
    m_direction = DIRECTION::NONE;
}

void OfficePeopleSelectManager::EndDrag() {
    m_isStanby = false;
    m_touchId = -1;
    m_direction = DIRECTION::NONE;
}

void OfficePeopleSelectManager::HokaBtnTouch(int32_t num) {
    m_status = num == 1 ? STATUS::DISABLE : STATUS::POSSIBLE;
    // ReCenter needs the direction that EndDrag clears, so a drag cut short here still turns the
    // row as a lifted finger would.
    ReCenter();
    EndDrag();
    Snap();
}

void OfficePeopleSelectManager::Update() {
    if (!m_isShowed) {
        bool done = true;
        // An empty row counts as finished at once. Until every plate has finished, touches are
        // ignored and nothing glides.
        for (const Plate& p : m_ShainPlate) done = done && p.alpha->IsFinish();
        m_isShowed = done;
        return;
    }
    if (m_status != STATUS::POSSIBLE) {
        // The drag is dropped without ReCenter, so the row glides back to the plate that was in
        // the centre before it.
        if (m_isStanby) EndDrag();
        Snap();
        return;
    }
    World& w = GetWorld();
    const Input& in = w.GetInput();
    if (!m_isStanby) {
        // A drag starts only on a finger that comes down on the carousel itself, so a tap on a
        // button below it never turns the plates.
        const Rect area = w.GetUi().GetWorldRect(GetObject());
        for (const Input::Touch& t : in.GetTouches()) {
            if (t.phase != Input::Phase::Began) continue;
            const Vec2 p = w.GetScreen().ScreenToLayout(t.position);
            if (!area.Contains(p)) continue;
            // The first matching finger owns the drag; others are ignored until it ends. This
            // frame only records the start position, and movement counts from the next update.
            m_touchId = t.id;
            m_touchPositionX = p.x;
            m_isStanby = true;
            m_direction = DIRECTION::NONE;
            break;
        }
        if (!m_isStanby) Snap();
        return;
    }
    const Input::Touch* touch = nullptr;
    // A finger missing from the list leaves touch null, which is handled below as a release, so a
    // drag cannot stay open without its finger.
    for (const Input::Touch& t : in.GetTouches()) {
        if (t.id == m_touchId) touch = &t;
    }
    if (touch != nullptr) {
        const float x = w.GetScreen().ScreenToLayout(touch->position).x;
        // 50 layout units of movement give 0.5 plate units, and ApplyPositions multiplies by 100
        // again, so the plates keep pace with the finger.
        const float diffX = (x - m_touchPositionX) * SLIDE_CALC_RATIO;
        if (diffX != 0) {
            MovePlate(diffX);
            m_touchPositionX = x;
            // Only a frame of more than 10 layout units sets the direction; slower frames keep the
            // earlier one.
            if (diffX > DIRECTION_MOVE) m_direction = DIRECTION::LEFT;
            if (diffX < -DIRECTION_MOVE) m_direction = DIRECTION::RIGHT;
        }
        // Checked after the move, so the movement of the frame in which the finger lifts still
        // counts.
        if (touch->phase != Input::Phase::Ended && touch->phase != Input::Phase::Canceled) return;
    }
    // The finger is up: the nearest plate takes the centre and the row glides onto it.
    ReCenter();
    EndDrag();
    Snap();
}
