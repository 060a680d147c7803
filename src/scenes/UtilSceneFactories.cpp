// Util's two calls of the scene flow, kept with the scene loader so that util/ needs nothing
// from the scenes above it.
#include "platform/engine/Object.h"
#include "platform/engine/World.h"
#include "scenes/CommonSceneLoader.h"
#include "util/Util.h"

CommonSceneLoader* Util::CreateSceneLoader(CommonSceneLoader::SCENE scene, bool isBgmFade) {
    Object* o =
        CreateWidgetObject(CommonSceneLoader::RESOURCE, CommonSceneLoader::OBJECT_NAME, true, true);
    if (o == nullptr) return nullptr;
    CommonSceneLoader* l = o->GetComponent<CommonSceneLoader>();
    if (l == nullptr) {
        o->GetWorld().ReportError(std::string(CommonSceneLoader::RESOURCE) +
                                  ".json: has no CommonSceneLoader component");
        o->Destroy();
        return nullptr;
    }
    l->SetUp(scene, isBgmFade);
    return l;
}

bool Util::IsSceneChangeEnd() {
    World* w = GetWorld();
    if (w == nullptr) return true;
    Object* o = w->FindWithTag(CommonSceneLoader::TAG);
    if (o == nullptr) return true;
    CommonSceneLoader* l = o->GetComponent<CommonSceneLoader>();
    // Something else wearing the tag is not a loader: nothing to wait for.
    if (l == nullptr) return true;
    if (!l->IsBusy()) l->SetUpDelete();
    if (!l->IsDone()) return false;
    o->Destroy();
    return true;
}
