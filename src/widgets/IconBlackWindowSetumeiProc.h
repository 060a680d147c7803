#pragma once
// While a finger rests on a status icon, a black balloon next to it explains the icon.
#include <cstdint>
#include <string>
#include <vector>

#include "definitions/ScreenDef.h"
#include "platform/debug/EnumNames.h"
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"

class CommonBlackTextWindow;

class IconBlackWindowSetumeiProc : public Component {
    SHINDO7_COMPONENT(IconBlackWindowSetumeiProc)
  public:
    // The status icons that explain themselves in a balloon, laid out three by three.
    using ICON_TYPE = ScreenDef::ICON_TYPE;
    // How far the balloon sits from the finger, and how close to the side it may come.
    static constexpr float BALLOON_OFFSET_Y = 200.0f;
    static constexpr float BALLOON_LIMIT_X = 130.0f;
    // Above everything when the parameter display is put on top.
    static constexpr int32_t LAST_RENDER_SORT_ORDER = 13;

    // The balloon shown now. It may have faded out and destroyed itself since: the handle then
    // reads as absent.
    Ref<CommonBlackTextWindow> m_window;
    bool m_enable = true;
    bool m_isLastLender = false;

    void LoadLayout(LayoutReader& reader) override;

    void PointerDown(int32_t num);
    void PointerUp(int32_t num);
    void SetSortLastRender() { m_isLastLender = true; }
    void Enable(bool flag) { m_enable = flag; }

    // Where the balloon goes for a finger at local (x, y): layout units from this object's
    // centre, y down. Rows of icons near the top put it below the finger, the bottom row above.
    static Vec2 GetBalloonPosition(int32_t num, Vec2 local);

  protected:
    void Awake() override;

  private:
    std::vector<std::string> iconPaths_;
};
