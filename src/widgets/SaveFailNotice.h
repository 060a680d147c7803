#pragma once
// Tells the player, on any screen, that the saves are not reaching the disk (a folder that
// cannot be written, a full disk): a strip at the top with the folder, shown when saving starts
// to fail and closed by a tap. It shows again only after a save has succeeded and a later one
// failed, so a failing disk does not cover the game at every save.
#include <string>

#include "platform/engine/Component.h"

class Button;
class Text;

class SaveFailNotice : public Component {
    SHINDO7_COMPONENT(SaveFailNotice)
  public:
    static constexpr const char* RESOURCE = "prefab/common/SaveFailNotice";
    static constexpr const char* TAG = "SaveFailNotice";

    // Creates the notice for the application run (once; it outlives scene loads).
    static SaveFailNotice* Install(World& world);
    bool IsShown() const;
    // The text the notice shows for saves going to this place.
    static std::string BodyText(const std::string& location);

  protected:
    void Awake() override;
    void Update() override;

  private:
    Object* panel_ = nullptr;
    Text* body_ = nullptr;
    bool wasFailing_ = false;
};
