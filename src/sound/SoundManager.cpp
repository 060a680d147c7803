/*
 * Plays music, effects and voices on one audio source per channel, and keeps their volumes in the
 * save store. Get finds or builds the single manager, and Awake loads the volumes before anything
 * is played through it. Play and its named wrappers start sounds at the stored volume; fades and
 * ducking change only the source's volume, never the stored one, so the player's setting can
 * always be put back. Update runs the fades and the short wait between select sounds.
 */
#include "sound/SoundManager.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Object.h"
#include "platform/engine/Ui.h"
#include "platform/engine/World.h"
#include "platform/save/SaveStore.h"
#include "util/Util.h"
#include "widgets/DontDestroyObject.h"

namespace {
constexpr SoundManager::SOUCE_TYPE kChannels[] = {
    SoundManager::SOUCE_TYPE::BGM, SoundManager::SOUCE_TYPE::SE, SoundManager::SOUCE_TYPE::VOICE,
    SoundManager::SOUCE_TYPE::BGM_2};

float ClampVolume(float v) {
    return std::isfinite(v) ? std::clamp(v, 0.0f, 1.0f) : 0.0f;
}
}  // namespace

// Tries three ways in turn: the tagged object already in the world, the prefab, then an object
// built in code.
SoundManager* SoundManager::Get() {
    World* w = Util::GetWorld();
    if (w == nullptr) return nullptr;
    if (Object* o = w->FindWithTag(TAG)) {
        if (auto* s = o->GetComponent<SoundManager>()) return s;
    }
    if (Object* o = w->Instantiate(RESOURCE)) {
        o->SetName("SoundManager");
        if (auto* s = o->GetComponent<SoundManager>()) return s;
        o->Destroy();
        w->ReportError(std::string(RESOURCE) + ".json: has no SoundManager component");
    }
    // Sound control must not vanish with a broken layout: build the object by hand.
    Object* o = w->CreateObject("SoundManager");
    // The lookup above goes by this tag; without it the next Get would not find this object and
    // would build another.
    o->SetTag(TAG);
    auto* s = o->AddComponent<SoundManager>();
    o->AddComponent<DontDestroyObject>();
    return s;
}

void SoundManager::InstallButtonSound(World& world) {
    // The hook looks the manager up at each click instead of holding a pointer, so it does not
    // depend on one object staying alive.
    world.GetUi().SetClickHook([] {
        if (SoundManager* s = Get()) s->PlaySE("select");
    });
}

void SoundManager::Awake() {
    SaveStore& store = SaveStore::Get();
    // The defaults first: a first start saves them, and a damaged stored volume with no sound
    // save before it falls back to them.
    m_fVolumes = {};
    SetVolume(SOUCE_TYPE::BGM, DEFALUT_BGM_VOLUME);
    SetVolume(SOUCE_TYPE::BGM_2, DEFALUT_BGM_VOLUME);
    SetVolume(SOUCE_TYPE::SE, DEFALUT_SE_VOLUME);
    SetVolume(SOUCE_TYPE::VOICE, DEFALUT_VOICE_VOLUME);
    // The key of slot 0 stands for the whole set, since SaveVolume writes all slots together.
    if (store.KeyExists(SaveStore::kDefaultFile, std::string(VOLUME_KEY) + "0")) {
        LoadVolume();
    } else {
        SaveVolume();
    }
    m_nFadeTime = {};
    m_nFadeVal = {};
    m_nBGMwaitCnt = 0;
    m_status = STATUS::IDLE;
    m_nSelectSeWaitCounter = 0;
    // Effects play at the stored volume as a scale of a full-volume source.
    m_AudioSouce[Index(SOUCE_TYPE::SE)].SetVolume(1.0f);
}

std::string SoundManager::GetFolder(SOUCE_TYPE type) {
    switch (type) {
        case SOUCE_TYPE::SE:
            return "audio/se/";
        case SOUCE_TYPE::VOICE:
            return "audio/voice/";
        default:
            return "audio/bgm/";
    }
}

std::shared_ptr<const AudioClip> SoundManager::LoadResouce(SOUCE_TYPE type,
                                                           const std::string& name) const {
    return AudioBackend::Get().LoadClip(GetFolder(type) + name);
}

AudioSource* SoundManager::GetAudioSouce(SOUCE_TYPE type) {
    return IsChannel(type) ? &m_AudioSouce[Index(type)] : nullptr;
}

float SoundManager::GetVolume(SOUCE_TYPE type) const {
    return IsChannel(type) ? m_fVolumes[Slot(type)] : 0.0f;
}

void SoundManager::SetVolume(SOUCE_TYPE type, float volume) {
    if (IsChannel(type)) m_fVolumes[Slot(type)] = ClampVolume(volume);
}

void SoundManager::SaveVolume() const {
    SaveStore& store = SaveStore::Get();
    for (size_t i = 0; i < m_fVolumes.size(); ++i) {
        // The slot number is part of the key, so changing the order of the slots would hand saved
        // volumes to the wrong channels.
        SaveValue::Save(store, VOLUME_KEY + std::to_string(i), m_fVolumes[i],
                        SaveStore::kDefaultFile);
    }
    store.Commit();
}

void SoundManager::LoadVolume() {
    SaveStore& store = SaveStore::Get();
    for (size_t i = 0; i < m_fVolumes.size(); ++i) {
        // A volume above full or below silence is damage: the save before's, else the default.
        SaveValue::LoadInto(store, VOLUME_KEY + std::to_string(i), m_fVolumes[i],
                            SaveStore::kDefaultFile, SaveValue::InRange(0.0f, 1.0f));
    }
}

void SoundManager::Play(SOUCE_TYPE type, const std::string& name) {
    if (!IsChannel(type)) return;
    const float v = GetVolume(type);
    auto clip = LoadResouce(type, name);
    AudioSource& src = m_AudioSouce[Index(type)];
    if (type == SOUCE_TYPE::SE) {
        // The volume goes with the single effect, not onto the source: at a stored 0.5 the source
        // stays at 1 and the effect plays at half.
        src.PlayOneShot(std::move(clip), v);
        return;
    }
    // Ends a fade still running on this channel, which would otherwise turn down and stop the new
    // sound.
    m_nFadeTime[Index(type)] = 0;
    m_nFadeVal[Index(type)] = 0;
    if (type == SOUCE_TYPE::BGM || type == SOUCE_TYPE::BGM_2) src.SetLoop(true);
    src.SetVolume(v);
    src.SetClip(std::move(clip));
    src.Play();
    m_nBGMwaitCnt = 0;
}

void SoundManager::PlayBGM(const std::string& name) {
    // The name "none" asks for silence, so it stops both music channels, whichever of the two
    // calls receives it.
    if (name == "none") {
        StopBGM();
        StopBGM2();
        return;
    }
    Play(SOUCE_TYPE::BGM, name);
}

void SoundManager::PlayBGM2(const std::string& name) {
    if (name == "none") {
        StopBGM();
        StopBGM2();
        return;
    }
    Play(SOUCE_TYPE::BGM_2, name);
}

void SoundManager::PlaySE(const std::string& name) {
    if (name == "select") {
        // Several select sounds close together become one. The counter falls by one per Update,
        // and other effects are not held back.
        if (m_nSelectSeWaitCounter > 0) return;
        m_nSelectSeWaitCounter = SELECT_SE_WAIT_FRAME;
    }
    Play(SOUCE_TYPE::SE, name);
}

void SoundManager::PlayVOICE(const std::string& name) {
    Play(SOUCE_TYPE::VOICE, name);
}

void SoundManager::Stop(SOUCE_TYPE type) {
    if (IsChannel(type)) m_AudioSouce[Index(type)].Stop();
}

// Sets up the fade and returns; UpdateFade does the work. Zero or fewer frames stops the channel
// at once, which also keeps the division below from dividing by zero.
void SoundManager::FadeOut(SOUCE_TYPE type, int32_t frames) {
    if (!IsChannel(type)) return;
    if (frames <= 0) {
        Stop(type);
        return;
    }
    m_nFadeTime[Index(type)] = frames;
    // The drop per update: a stored volume of 0.5 over 50 frames gives 0.01.
    m_nFadeVal[Index(type)] = GetVolume(type) / static_cast<float>(frames);
    m_status = STATUS::FADE_OUT;
}

void SoundManager::LoopBGM(bool flag) {
    m_AudioSouce[Index(SOUCE_TYPE::BGM)].SetLoop(flag);
}
void SoundManager::LoopBGM2(bool flag) {
    m_AudioSouce[Index(SOUCE_TYPE::BGM_2)].SetLoop(flag);
}
void SoundManager::DisableLoop() {
    LoopBGM(false);
}

// Each call counts as one poll, so it is meant to be asked regularly while waiting. A looping
// track never stops playing, so after enough polls a position back near the start is taken as its
// end. Saying yes restarts the count.
bool SoundManager::IsEndBGM() {
    ++m_nBGMwaitCnt;
    const AudioSource& src = m_AudioSouce[Index(SOUCE_TYPE::BGM)];
    if (!src.IsPlaying() ||
        (m_nBGMwaitCnt >= BGM_END_POLL_NUM && src.GetTime() < BGM_END_POSITION)) {
        m_nBGMwaitCnt = 0;
        return true;
    }
    return false;
}

bool SoundManager::IsEndBGM2() const {
    return !m_AudioSouce[Index(SOUCE_TYPE::BGM_2)].IsPlaying();
}
bool SoundManager::IsEndSe() const {
    return !m_AudioSouce[Index(SOUCE_TYPE::SE)].IsPlaying();
}

// Brings a changed setting to music already playing; both music channels follow the BGM volume.
void SoundManager::SettingVolumeToBgmUpdate() {
    const float v = GetVolume(SOUCE_TYPE::BGM);
    for (SOUCE_TYPE t : {SOUCE_TYPE::BGM, SOUCE_TYPE::BGM_2}) {
        AudioSource& src = m_AudioSouce[Index(t)];
        if (src.IsPlaying()) src.SetVolume(v);
    }
}

void SoundManager::SoundDucking(bool isDucking) {
    // Starts from the stored volume each time, so repeated calls do not make the music ever
    // quieter, and a call with false restores it.
    float v = GetVolume(SOUCE_TYPE::BGM);
    // With voices at zero there is nothing to make room for, so the music stays up.
    if (isDucking && GetVolume(SOUCE_TYPE::VOICE) > 0) v *= DUCKING_RATE;
    for (SOUCE_TYPE t : {SOUCE_TYPE::BGM, SOUCE_TYPE::BGM_2}) {
        AudioSource& src = m_AudioSouce[Index(t)];
        // A fading channel is left alone, or this would undo the steps already taken.
        if (src.IsPlaying() && m_nFadeTime[Index(t)] == 0) src.SetVolume(v);
    }
}

void SoundManager::Update() {
    if (m_nSelectSeWaitCounter > 0) --m_nSelectSeWaitCounter;
    if (m_status == STATUS::FADE_OUT) UpdateFade();
}

// The frame count ends a fade, not the volume: a ducked channel may reach silence early and is
// stopped only when its count runs out.
void SoundManager::UpdateFade() {
    int32_t finished = 0;
    for (SOUCE_TYPE t : kChannels) {
        const size_t i = Index(t);
        if (m_nFadeTime[i] < 1) {
            ++finished;
            continue;
        }
        AudioSource& src = m_AudioSouce[i];
        if (src.IsPlaying()) {
            --m_nFadeTime[i];
            // The step comes from the stored volume, so a ducked channel would go below silence.
            src.SetVolume(std::max(0.0f, src.GetVolume() - m_nFadeVal[i]));
        } else {
            // The sound ended by itself, so the rest of the fade is skipped and the channel is
            // tidied up below.
            m_nFadeTime[i] = 0;
        }
        if (m_nFadeTime[i] <= 0) {
            m_nFadeTime[i] = 0;
            m_nFadeVal[i] = 0;
            src.Stop();
            // Effects scale a full-volume source; the next effect must not start silent.
            if (t == SOUCE_TYPE::SE) src.SetVolume(1.0f);
        }
    }
    // Counts only channels that were already at rest on entry, so the status turns IDLE one update
    // after the last fade ends.
    if (finished == static_cast<int32_t>(std::size(kChannels))) m_status = STATUS::IDLE;
}
