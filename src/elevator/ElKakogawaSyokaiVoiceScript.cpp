/*
 * Plays three voice lines in rotation at uneven gaps while its component lives, and fades the
 * voice out on destruction.
 */
#include "elevator/ElKakogawaSyokaiVoiceScript.h"

#include "sound/SoundManager.h"
#include "util/Util.h"

namespace {
constexpr const char* kVoices[] = {"kakogawa/scene01/voice_kakogawa_1_07",
                                   "kakogawa/scene01/voice_kakogawa_1_08",
                                   "kakogawa/scene01/voice_kakogawa_1_09"};
}

void ElKakogawaSyokaiVoiceScript::Update() {
    m_counter += 1 + Util::GetPresentationRandom(0, 1);
    // The counter starts at 300, so the first line needs less than the full 480.
    if (m_counter <= VOICE_INTERVAL) return;
    m_counter = 0;
    if (SoundManager* s = SoundManager::Get()) s->PlayVOICE(kVoices[m_voiceIndex]);
    m_voiceIndex = (m_voiceIndex + 1) % 3;
}

void ElKakogawaSyokaiVoiceScript::OnDestroy() {
    if (SoundManager* s = SoundManager::Get()) s->FadeOutVOICE(FADE_FRAME);
}
