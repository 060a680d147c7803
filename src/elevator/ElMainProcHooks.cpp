/*
 * Sends arrow states and touches to the hooks, or to a board kept in the table when a hook is
 * empty or declines. Each call decides this afresh, and states already on the board are not passed
 * on to a hook that starts answering later.
 */
#include "elevator/ElMainProcHooks.h"

namespace {
bool IsArrow(ElMainProcHooks::ARROW_TYPE type) {
    const int32_t i = static_cast<int32_t>(type);
    // Leaves 1 to 5 as valid indexes into the six-slot board; NONE and TYPE_NUM are refused.
    return i > 0 && i < static_cast<int32_t>(ElMainProcHooks::ARROW_TYPE::TYPE_NUM);
}
}  // namespace

void ElMainProcHooks::SetArrowEnable(ARROW_TYPE type, bool enable) {
    if (!IsArrow(type)) return;
    if (ArrowEnable && ArrowEnable(type, enable)) return;
    m_standInEnable[static_cast<size_t>(type)] = enable;
}

bool ElMainProcHooks::GetArrowEnable(ARROW_TYPE type) const {
    if (!IsArrow(type)) return false;
    if (IsArrowEnable) {
        if (const std::optional<bool> b = IsArrowEnable(type)) return *b;
    }
    return m_standInEnable[static_cast<size_t>(type)];
}

ElMainProcHooks::ARROW_TYPE ElMainProcHooks::TakeTouch() {
    if (TakeArrowTouch) {
        if (const std::optional<ARROW_TYPE> t = TakeArrowTouch()) return *t;
    }
    const ARROW_TYPE t = m_standInTouch;
    // Cleared before the check, so a refused touch cannot fire later when its arrow is switched
    // on.
    m_standInTouch = ARROW_TYPE::NONE;
    // A touch of an arrow that is switched off never happened.
    if (!IsArrow(t) || !m_standInEnable[static_cast<size_t>(t)]) return ARROW_TYPE::NONE;
    return t;
}

void ElMainProcHooks::ArrowBtnOff() {
    for (int32_t i = 1; i < static_cast<int32_t>(ARROW_TYPE::TYPE_NUM); ++i)
        SetArrowEnable(static_cast<ARROW_TYPE>(i), false);
}
