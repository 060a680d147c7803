#pragma once
// The game's single sound player: two music channels, one channel of overlapping effects and
// one voice channel, each with a stored volume, frame-counted fade-outs, the music lowered
// while a voice speaks, and a guard that keeps the button sound "select" from stacking.
#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "platform/audio/AudioSource.h"
#include "platform/debug/EnumNames.h"
#include "platform/engine/Component.h"

class World;

class SoundManager : public Component {
    SHINDO7_COMPONENT(SoundManager)
  public:
    enum class SOUCE_TYPE : int32_t { BGM = 0, SE = 1, VOICE = 2, BGM_2 = 3, NUM = 4 };
    enum class STATUS : int32_t { IDLE = 0, FADE_OUT = 1 };

    static constexpr float DEFALUT_BGM_VOLUME = 0.71f;
    static constexpr float DEFALUT_SE_VOLUME = 1.0f;
    static constexpr float DEFALUT_VOICE_VOLUME = 1.0f;
    static constexpr int32_t SELECT_SE_WAIT_FRAME = 20;
    // A looping track that has wrapped reads as ended only after this many polls.
    static constexpr int32_t BGM_END_POLL_NUM = 61;
    static constexpr double BGM_END_POSITION = 0.1;
    static constexpr float DUCKING_RATE = 0.8f;
    static constexpr const char* VOLUME_KEY = "VOLUME_SETTING_";
    static constexpr const char* RESOURCE = "prefab/common/SoundManager";
    static constexpr const char* TAG = "SoundManager";

    std::array<AudioSource, 4> m_AudioSouce{AudioSource(0), AudioSource(1), AudioSource(2),
                                            AudioSource(3)};
    std::array<float, 4> m_fVolumes{};
    std::array<int32_t, 4> m_nFadeTime{};
    std::array<float, 4> m_nFadeVal{};
    STATUS m_status = STATUS::IDLE;
    int32_t m_nSelectSeWaitCounter = 0;
    int32_t m_nBGMwaitCnt = 0;

    // The manager on the object tagged "SoundManager", created from its resource when missing.
    // nullptr only when there is no world.
    static SoundManager* Get();
    // Every button and toggle of the world plays "select" when it acts.
    static void InstallButtonSound(World& world);

    void PlayBGM(const std::string& name);
    void PlayBGM2(const std::string& name);
    void PlaySE(const std::string& name);
    void PlayVOICE(const std::string& name);
    void StopBGM() { Stop(SOUCE_TYPE::BGM); }
    void StopBGM2() { Stop(SOUCE_TYPE::BGM_2); }
    void StopSE() { Stop(SOUCE_TYPE::SE); }
    void StopVOICE() { Stop(SOUCE_TYPE::VOICE); }
    void Stop(SOUCE_TYPE type);
    void FadeOutBGM(int32_t frames) { FadeOut(SOUCE_TYPE::BGM, frames); }
    void FadeOutBGM2(int32_t frames) { FadeOut(SOUCE_TYPE::BGM_2, frames); }
    void FadeOutVOICE(int32_t frames) { FadeOut(SOUCE_TYPE::VOICE, frames); }
    void FadeOutSE(int32_t frames) { FadeOut(SOUCE_TYPE::SE, frames); }
    void FadeOut(SOUCE_TYPE type, int32_t frames);
    void LoopBGM(bool flag);
    void LoopBGM2(bool flag);
    void DisableLoop();
    bool IsEndBGM();
    bool IsEndBGM2() const;
    bool IsEndSe() const;
    float GetVolume(SOUCE_TYPE type) const;
    void SetVolume(SOUCE_TYPE type, float volume);
    void SaveVolume() const;
    void LoadVolume();
    void SettingVolumeToBgmUpdate();
    void SoundDucking(bool isDucking);
    std::shared_ptr<const AudioClip> LoadResouce(SOUCE_TYPE type, const std::string& name) const;
    AudioSource* GetAudioSouce(SOUCE_TYPE type);

    // "audio/" + the channel's folder.
    static std::string GetFolder(SOUCE_TYPE type);

    template <class V>
    void VisitFields(V& v) {
        v("m_fVolumes", m_fVolumes);
        v("m_nFadeTime", m_nFadeTime);
        v("m_nFadeVal", m_nFadeVal);
        v("m_status", m_status);
        v("m_nSelectSeWaitCounter", m_nSelectSeWaitCounter);
        v("m_nBGMwaitCnt", m_nBGMwaitCnt);
    }

  protected:
    void Awake() override;
    void Update() override;

  private:
    void Play(SOUCE_TYPE type, const std::string& name);
    void UpdateFade();
    static bool IsChannel(SOUCE_TYPE type) {
        return static_cast<int32_t>(type) >= 0 && static_cast<int32_t>(type) < 4;
    }
    static size_t Index(SOUCE_TYPE type) { return static_cast<size_t>(type); }
    static size_t Slot(SOUCE_TYPE type) { return type == SOUCE_TYPE::BGM_2 ? 0 : Index(type); }
};

SHINDO7_ENUM_NAMES(SoundManager::SOUCE_TYPE, "BGM", "SE", "VOICE", "BGM_2", "NUM");
SHINDO7_ENUM_NAMES(SoundManager::STATUS, "IDLE", "FADE_OUT");
