#pragma once
// The closing scenes as the game boots them: the whole game on a headless world with a fresh
// in-memory save store and a silent sound backend, a reader that taps through every story line
// (taking the first choice), and a trace of what the player is shown: the stories started, the
// day cards, the large texts and the scenes entered, in order.
//
// The ending's story sheets are written separately; a story whose label has no sheet yet ends
// at once with a report, and these tests accept exactly that report and nothing else.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "data/GameData.h"
#include "novel/NovelDef.h"
#include "novel/ZnNovelMain.h"
#include "platform/audio/NullAudioBackend.h"
#include "platform/engine/Object.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Ui.h"
#include "platform/engine/World.h"
#include "platform/save/SaveStore.h"
#include "platform/vn/VnEngine.h"
#include "scenes/CommonDaysTitleCanvas.h"
#include "scenes/CommonSceneLoader.h"
#include "scenes/EndingMainProc.h"
#include "scenes/GameBoot.h"
#include "util/Util.h"
#include "widgets/CommonBlackLargeTitleCanvas.h"

class EndingWorld : public ::testing::Test {
  protected:
    using F = GameData::EVENT_FLAG;
    using P = ParamDef::PLAYER_PARAM;
    using SCENE = CommonSceneLoader::SCENE;

    std::unique_ptr<World> worldPtr;
    NullAudioBackend* audio = nullptr;
    std::vector<std::string> trace;
    // Reports a test expects (a substring each); any other report fails the test.
    std::vector<std::string> expectedErrors;

    void SetUp() override {
        worldPtr = std::make_unique<World>();
        auto backend = std::make_unique<NullAudioBackend>(*worldPtr);
        audio = backend.get();
        AudioBackend::Install(std::move(backend));
        GameBoot::Boot(*worldPtr, {});
    }
    void TearDown() override {
        for (const auto& e : worldPtr->GetErrors()) {
            bool ok = e.find("no scene has the label") != std::string::npos;
            for (const auto& x : expectedErrors) ok = ok || e.find(x) != std::string::npos;
            if (!ok) ADD_FAILURE() << e;
        }
        worldPtr.reset();
        audio = nullptr;
    }

    World& W() { return *worldPtr; }
    GameData& Game() { return *Util::GetGameData(); }
    void Flags(std::initializer_list<F> flags) {
        for (F f : flags) Game().SetEventFlag(f, true);
    }
    CommonSceneLoader* Loader() {
        Object* o = W().FindWithTag(CommonSceneLoader::TAG);
        return o ? o->GetComponent<CommonSceneLoader>() : nullptr;
    }
    VnEngine* Engine() {
        Object* o = W().FindWithTag(ZnNovelMain::TAG);
        ZnNovelMain* n = o ? o->GetComponent<ZnNovelMain>() : nullptr;
        return n ? n->Engine() : nullptr;
    }
    int CountErrors(const std::string& part) const {
        int n = 0;
        for (const auto& e : worldPtr->GetErrors()) n += e.find(part) != std::string::npos ? 1 : 0;
        return n;
    }

    void Read() {
        VnEngine* e = Engine();
        if (e == nullptr) return;
        if (e->GetState() == VnEngine::STATE::SELECT) {
            e->Choose(0);
        } else if (e->GetState() == VnEngine::STATE::MESSAGE) {
            if (!e->IsRevealComplete()) e->Tap();
            e->Tap();
        }
    }
    // What appeared this frame, added to the trace.
    void Observe() {
        const std::string scene = W().GetSceneName();
        if (scene != lastScene_) {
            trace.push_back("scene " + scene);
            lastScene_ = scene;
            seenLabels_ = 0;
        }
        if (EndingMainProc* m = EndingMainProc::Get()) {
            for (; seenLabels_ < m->m_startedLabels.size(); ++seenLabels_) {
                trace.push_back("story " + m->m_startedLabels[seenLabels_]);
            }
        }
        Object* card = W().Find(std::string("GameMainObj/") + CommonDaysTitleCanvas::OBJECT_NAME);
        if (IsNew(card, lastCard_)) {
            trace.push_back("card " +
                            card->GetComponent<CommonDaysTitleCanvas>()->m_DaysText->GetText());
        }
        Object* title =
            W().Find(std::string("GameMainObj/") + CommonBlackLargeTitleCanvas::OBJECT_NAME);
        if (IsNew(title, lastTitle_)) {
            trace.push_back("text " +
                            title->GetComponent<CommonBlackLargeTitleCanvas>()->m_text->GetText());
        }
        CommonSceneLoader* l = Loader();
        if (IsNew(l ? &l->GetObject() : nullptr, lastLoader_)) {
            trace.push_back("loader " + CommonSceneLoader::GetSceneName(l->m_nextScene));
        }
    }
    void Tick() {
        W().Tick();
        Read();
        Observe();
    }
    void Ticks(int n) {
        for (int i = 0; i < n; ++i) Tick();
    }
    // Ticks until cond holds; the ticks taken, or -1 past the limit.
    int TicksUntil(const std::function<bool()>& cond, int limit = 20000) {
        for (int i = 1; i <= limit; ++i) {
            Tick();
            if (cond()) return i;
        }
        return -1;
    }
    // Starts a scene directly, as the runner does (no loader in front of it).
    void Start(const char* scene) {
        ASSERT_TRUE(W().LoadScene(scene)) << scene;
        Observe();
    }
    static std::string Story(int32_t n) {
        return "story " + NovelDef::GetNovelLavel(NovelDef::NOVEL_TYPE::OPENING, n);
    }

  private:
    std::string lastScene_;
    size_t seenLabels_ = 0;
    Ref<Object> lastCard_, lastTitle_, lastLoader_;
    // An object other than the one seen before (which may be gone by now).
    static bool IsNew(Object* now, Ref<Object>& last) {
        const bool isNew = now != nullptr && now != last.Get();
        last = now ? now->GetRef() : Ref<Object>();
        return isNew;
    }
};
