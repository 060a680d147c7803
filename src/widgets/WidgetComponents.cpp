/*
 * Adds the widget classes and the sound manager to the component registry, so that layouts can
 * name them. No component is created here; one call registers the whole set, and it has to run
 * before a layout that uses one of them is instantiated.
 */
#include "widgets/WidgetComponents.h"

#include "platform/engine/Layout.h"
#include "sound/SoundManager.h"
#include "widgets/BlackStatusBarMask.h"
#include "widgets/BrMarckAnime.h"
#include "widgets/CameraStableRatio.h"
#include "widgets/Common3dKaiten.h"
#include "widgets/CommonAlphaFuwafuwa.h"
#include "widgets/CommonBlackLargeTitleCanvas.h"
#include "widgets/CommonBlackMask.h"
#include "widgets/CommonBlackTextWindow.h"
#include "widgets/CommonFuwafuwa.h"
#include "widgets/CommonImgAlphaDisp.h"
#include "widgets/CommonPopUpWindow.h"
#include "widgets/CommonSpriteChange.h"
#include "widgets/CommonWindowScaleDisp.h"
#include "widgets/DontDestroyObject.h"
#include "widgets/IconBlackWindowSetumeiProc.h"
#include "widgets/LoadingIconKaiten.h"
#include "widgets/SafeAreaCanvas.h"
#include "widgets/SafeAreaMoveBottom.h"
#include "widgets/SafeAreaMoveTop.h"
#include "widgets/SaveFailNotice.h"
#include "widgets/SelectedAnimetion.h"
#include "widgets/TouchStateManager.h"
#include "widgets/UGuiLongPress.h"
#include "widgets/WhiteFlashDisp.h"

// A new widget needs both its include above and a line here; code that calls GetComponent on an
// object made from a layout depends on it.
void RegisterWidgetComponents() {
    ComponentRegistry::Register<SoundManager>();
    ComponentRegistry::Register<DontDestroyObject>();
    // TouchStateManager and SaveFailNotice are also requested from code, yet their objects come
    // from layout resources, so they need registering like the rest.
    ComponentRegistry::Register<TouchStateManager>();
    ComponentRegistry::Register<SaveFailNotice>();
    ComponentRegistry::Register<CommonWindowScaleDisp>();
    ComponentRegistry::Register<CommonPopUpWindow>();
    ComponentRegistry::Register<CommonBlackTextWindow>();
    ComponentRegistry::Register<IconBlackWindowSetumeiProc>();
    ComponentRegistry::Register<CommonBlackLargeTitleCanvas>();
    ComponentRegistry::Register<CommonBlackMask>();
    ComponentRegistry::Register<CommonImgAlphaDisp>();
    ComponentRegistry::Register<WhiteFlashDisp>();
    ComponentRegistry::Register<CommonFuwafuwa>();
    ComponentRegistry::Register<CommonAlphaFuwafuwa>();
    ComponentRegistry::Register<SelectedAnimetion>();
    ComponentRegistry::Register<Common3dKaiten>();
    ComponentRegistry::Register<BrMarckAnime>();
    ComponentRegistry::Register<LoadingIconKaiten>();
    ComponentRegistry::Register<CommonSpriteChange>();
    ComponentRegistry::Register<SafeAreaCanvas>();
    ComponentRegistry::Register<SafeAreaMoveTop>();
    ComponentRegistry::Register<SafeAreaMoveBottom>();
    // No header included above bears this class's name, so search for the class rather than for a
    // file called after it.
    ComponentRegistry::Register<CameraStableAspect>();
    ComponentRegistry::Register<BlackStatusBarMask>();
    ComponentRegistry::Register<UGuiLongPress>();
}
