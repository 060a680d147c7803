/*
 * Animates a window's scale and group alpha together from one frame counter. SetDispStart and
 * SetDispEnd put the window at the starting values and arm the counter; Update advances it and
 * returns to IDLE, which owners poll through IsFinish. The no-scale choice made at opening is kept
 * for the closing, and it also leaves the rich-text labels alone.
 */
#include "widgets/CommonWindowScaleDisp.h"

#include "platform/engine/Layout.h"
#include "platform/engine/Object.h"
#include "platform/engine/Ui.h"
#include "widgets/WidgetUtil.h"

void CommonWindowScaleDisp::LoadLayout(LayoutReader& r) {
    if (const auto* list = r.ReadRaw("richText")) {
        if (!list->is_array()) r.Fail("field \"richText\" must be a list of child paths");
        for (const auto& p : *list) {
            if (!p.is_string()) r.Fail("field \"richText\" must be a list of child paths");
            // Only the paths are kept here; Awake turns them into objects.
            richTextPaths_.push_back(p.get<std::string>());
        }
    }
    r.Read("speedUp", m_SpeedUpNum);
    r.Read("speedDown", m_SpeedDownNum);
    r.Finish();
}

void CommonWindowScaleDisp::Awake() {
    m_transform = &GetObject().GetTransform();
    m_canvasGroup = WidgetUtil::RequireGroup(GetObject());
    // Held as weak references, so a label destroyed later reads as null and is skipped.
    for (const auto& p : richTextPaths_)
        m_RichText.push_back(GetObject().RequireChild(p)->GetRef());
    SetAlpha(0);
}

void CommonWindowScaleDisp::SetScale(float s) {
    if (m_transform) m_transform->localScale = {s, s, s};
}

void CommonWindowScaleDisp::SetInteractable(bool on) {
    if (m_canvasGroup) m_canvasGroup->m_interactable = on;
}

void CommonWindowScaleDisp::SetAlpha(float alpha) {
    if (m_canvasGroup) m_canvasGroup->m_groupAlpha = alpha;
}

float CommonWindowScaleDisp::GetAlpha() const {
    return m_canvasGroup ? m_canvasGroup->m_groupAlpha : 0.0f;
}

void CommonWindowScaleDisp::SetDispStart(bool isNoScale) {
    m_isNoScale = isNoScale;
    m_RichTextStr.clear();
    if (!m_isNoScale) {
        for (const auto& ref : m_RichText) {
            Object* o = ref.Get();
            const Text* t = o ? o->GetComponent<Text>() : nullptr;
            // One entry is stored for each label, even a missing one, so that index i here matches
            // m_RichText[i] when Update restores the texts.
            m_RichTextStr.push_back(t ? t->GetText() : std::string());
            if (o) o->SetActive(false);
        }
    }
    m_status = STATUS::DISP_START;
    m_nCounter = 0;
    if (!m_isNoScale) SetScale(0);
    SetAlpha(0);
    SetInteractable(false);
}

void CommonWindowScaleDisp::SetDispEnd() {
    m_status = STATUS::DISP_END;
    m_nCounter = 0;
    if (!m_isNoScale) SetScale(1);
    SetAlpha(1);
    // Input stays off after the closing too; only a completed opening turns it on again.
    SetInteractable(false);
}

void CommonWindowScaleDisp::Update() {
    if (m_status == STATUS::IDLE) return;
    const int32_t d = m_SpeedDownNum;
    const int32_t length = d != 0 ? DISP_FRAME * d : DISP_FRAME;
    const float step = d != 0 ? ADD_SCALE_NUM / static_cast<float>(d) : ADD_SCALE_NUM;
    // A speed-up of 1 counts 2, 4, 6, 8, 10 and ends on the fifth frame instead of the tenth. The
    // counter may pass the length, as with 3, 6, 9, 12, but then done is not used: the end values
    // are written exactly.
    m_nCounter += 1 + m_SpeedUpNum;
    const float done = step * static_cast<float>(m_nCounter);
    if (m_status == STATUS::DISP_START) {
        if (m_nCounter < length) {
            if (!m_isNoScale) SetScale(done);
            SetAlpha(done);
            return;
        }
        if (!m_isNoScale) {
            SetScale(1);
            for (size_t i = 0; i < m_RichText.size(); ++i) {
                Object* o = m_RichText[i].Get();
                if (o == nullptr) continue;
                o->SetActive(true);
                // Puts back the text saved by SetDispStart, so a text given to the label during
                // the opening is overwritten.
                if (Text* t = o->GetComponent<Text>(); t && i < m_RichTextStr.size())
                    t->SetText(m_RichTextStr[i]);
            }
        }
        SetAlpha(1);
        SetInteractable(true);
        m_status = STATUS::IDLE;
        return;
    }
    // Closing.
    if (m_nCounter < length) {
        if (!m_isNoScale) SetScale(1 - done);
        SetAlpha(1 - done);
        return;
    }
    if (!m_isNoScale) SetScale(0);
    SetAlpha(0);
    m_status = STATUS::IDLE;
}

void CommonWindowScaleDisp::DestroyObj() {
    GetObject().Destroy();
}
