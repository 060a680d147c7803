#pragma once
// Measures the screen's safe area once, when its scene starts, and stores the unsafe strips at
// the top and bottom in layout units (TmpData), for the bars that must stay clear of notches
// and rounded corners.
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

class Screen;

class SafeAreaCanvas : public Component {
    SHINDO7_COMPONENT(SafeAreaCanvas)
  public:
    struct Insets {
        float top = 0;
        float bottom = 0;
    };
    // The strips of the layout area that fall outside the safe area. The layout area is fitted
    // and centred on the screen, so a notch inside the letterbox costs nothing.
    static Insets CalcInsets(const Screen& screen);

  protected:
    void Awake() override;
};
