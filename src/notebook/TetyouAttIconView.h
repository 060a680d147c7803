#pragma once
// The phone's "new" mark for the notebook: lit while a word or a person waits to be looked at.
#include "platform/engine/Component.h"

class Image;

class TetyouAttIconView : public Component {
    SHINDO7_COMPONENT(TetyouAttIconView)
  public:
    Image* m_img = nullptr;
    // Called when the phone comes up and after the others menu closes.
    void IconUpdate();

  protected:
    void Awake() override;
};
