/*
 * Puts a rank's picture and the score text on two children that Awake looks up, so SetUp can only
 * be called after Awake.
 */
#include "scenes/ResultAlphabettDisp.h"

#include <algorithm>

#include "definitions/WordStrings.h"
#include "platform/engine/Object.h"
#include "platform/engine/Ui.h"

void ResultAlphabettDisp::Awake() {
    Object& o = GetObject();
    m_alphabettImg = o.RequireChildComponent<Image>("AlphabettImg");
    m_Score = o.RequireChildComponent<Text>("ScoreText");
}

void ResultAlphabettDisp::SetUp(ALPHABETT_KIND kind, int32_t score) {
    // Keeps the array index in range: a kind of 9 becomes 6, RANK_F.
    const int32_t i = std::clamp(static_cast<int32_t>(kind), 0, RANK_NUM - 1);
    m_kind = static_cast<ALPHABETT_KIND>(i);
    m_alphabettImg->SetSprite(m_alphabettSprits[static_cast<size_t>(i)]);
    m_Score->SetText(WordStrings::GetResultScoreText(score));
}
