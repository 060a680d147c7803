#pragma once
// The conversations the story holds the player to. While one is pending the phone stays shut,
// the other actions are refused with its lock line, and talking to Shikano plays it. One table
// serves the phone, the refusals and the conversation itself, so the three cannot drift apart.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/debug/EnumNames.h"

class GameData;

class PendingTalk {
  public:
    // The lines the phone and the actions are refused with (the numbers are the phone's own).
    enum class LOCK_LINE : int32_t {
        NONE = -1,
        SUMAHO_NO_OPEN = 0,     // before the phone tutorial
        NO_CALL_ITEM_REST = 1,  // the first call has not been made
        KAKOGAWA_SYOKAI = 2,    // Kakogawa's first call waits for an answer
        TAIHUU_SHIKANO = 3,     // the flood: Shikano first
        SHIKANO_LATER = 4,      // after the typhoon, the sprinkler
        TAIHUU_ITEM = 5,        // no items or rest in the flood
        SHIKANO_KAIWA = 6,      // Shikano must be talked to
        KAJI_ITEM = 7,          // no items or rest in the fire
        MOTHER_DEATH = 8,       // the mother's death: Shikano first
        KAKOGAWA_ZATUDAN = 9,   // Kakogawa is talking
        YUME_NO_NAKA = 10,      // nothing more to do in the dream
    };
    // The pending conversations, in the order they are looked for.
    enum class KIND : int32_t {
        NONE = 0,
        KAKOGAWA_SYOKAI_WAIT,  // Kakogawa's first call (played from the panel)
        KAKOGAWA_ZATUDAN,      // Kakogawa's small talk or his leaving in the aftershock
        DREAM_TALKED,          // the dream, Shikano already talked to
        DREAM_SHIKANO,         // the dream, Shikano not yet talked to
        TAIHUU_FLOOD,          // the flood has started
        TAIHUU_END,            // the typhoon is over
        KAJI_START,            // the fire has started
        KAJI_SPRINKLER,        // the sprinkler is on
        MOTHER_DEATH,          // the news of Shikano's mother
        SHIKANO_DEATH,         // Shikano's last words
        QWAKE_AFTER,           // after the great aftershock
        KIND_NUM,
    };
    // What the lookup needs beyond the record: the dispatcher's state.
    struct STATE {
        bool kakogawaSyokaiWait = false;
        bool inDream = false;
    };
    struct ROW {
        KIND kind;
        LOCK_LINE lockLine;
        // Also refuses the elevator panel (Kakogawa's intercom); Kakogawa's own conversations
        // are what the panel leads to.
        bool refusesPanel;
        // Talking to Shikano plays it (the others only refuse, with their line).
        bool playedByShikano;
        bool (*isPending)(const GameData& g, const STATE& s);
    };
    static const std::vector<ROW>& GetTable();
    // The first pending conversation, or nullptr.
    static const ROW* Find(const GameData& g, const STATE& s, bool forPanel = false);
    static std::string GetLockLineText(LOCK_LINE line);
};

SHINDO7_ENUM_NAMES(PendingTalk::KIND, "NONE", "KAKOGAWA_SYOKAI_WAIT", "KAKOGAWA_ZATUDAN",
                   "DREAM_TALKED", "DREAM_SHIKANO", "TAIHUU_FLOOD", "TAIHUU_END", "KAJI_START",
                   "KAJI_SPRINKLER", "MOTHER_DEATH", "SHIKANO_DEATH", "QWAKE_AFTER", "KIND_NUM");
