/*
 * Works out which story conversation currently holds the player, using the event flags and the
 * dispatcher's state. Each table row pairs a test with the line to refuse with, and Find returns
 * the first row whose test passes, so the row order is the priority. Nothing is remembered between
 * lookups: a conversation stops being pending as soon as its flags change.
 */
#include "data/PendingTalk.h"

#include "data/GameData.h"
#include "definitions/WordStrings.h"

namespace {
using F = GameData::EVENT_FLAG;
using K = PendingTalk::KIND;
using L = PendingTalk::LOCK_LINE;
using S = PendingTalk::STATE;

// True from the moment start is set until done is set; with both set, or only done, it is false.
bool Started(const GameData& g, F start, F done) {
    return g.IsEventFlag(start) && !g.IsEventFlag(done);
}
}  // namespace

const std::vector<PendingTalk::ROW>& PendingTalk::GetTable() {
    // Built once and never changed, so the row pointers Find returns stay valid. The tests are
    // lambdas without captures, as isPending is a plain function pointer, and can use only their
    // two arguments.
    static const std::vector<ROW> table = {
        {K::KAKOGAWA_SYOKAI_WAIT, L::KAKOGAWA_SYOKAI, false, false,
         [](const GameData&, const S& s) { return s.kakogawaSyokaiWait; }},
        {K::KAKOGAWA_ZATUDAN, L::KAKOGAWA_ZATUDAN, false, false,
         [](const GameData& g, const S&) {
             // Two separate stretches share this row, and either one makes it pending.
             return Started(g, F::KAKOGAWA_ZATUDAN_START, F::KAKOGAWA_ZATUDAN_END) ||
                    Started(g, F::KAKOGAWA_RIDATU_QWAKE, F::KAKOGAWA_RIDATU);
         }},
        {K::DREAM_TALKED, L::YUME_NO_NAKA, true, false,
         [](const GameData& g, const S& s) {
             // This row and the next test the same flag in opposite ways, so one of them is
             // pending throughout the dream. Standing above the story rows, they also hide those:
             // a fire flag set during the dream is not found until inDream is false.
             return s.inDream && g.IsEventFlag(F::YUME_NO_NAKA_SHIKANO_KAIWA);
         }},
        {K::DREAM_SHIKANO, L::SHIKANO_KAIWA, true, true,
         [](const GameData& g, const S& s) {
             return s.inDream && !g.IsEventFlag(F::YUME_NO_NAKA_SHIKANO_KAIWA);
         }},
        {K::TAIHUU_FLOOD, L::TAIHUU_SHIKANO, true, true,
         [](const GameData& g, const S&) {
             return Started(g, F::TAIHUU_FLOOD_START, F::TAIHUU_SHIKANO_KAIWA);
         }},
        {K::TAIHUU_END, L::SHIKANO_LATER, true, true,
         [](const GameData& g, const S&) {
             return Started(g, F::TAIHUU_END, F::TAIHUU_END_SHIKANO_KAIWA);
         }},
        {K::KAJI_START, L::SHIKANO_KAIWA, true, true,
         [](const GameData& g, const S&) {
             return Started(g, F::KAJI_START, F::KAJI_START_SHIKANO_KAIWA);
         }},
        {K::KAJI_SPRINKLER, L::SHIKANO_LATER, true, true,
         [](const GameData& g, const S&) {
             // While the talk of the KAJI_START row is still open, that row is found first, even
             // with the sprinkler on.
             return g.IsEventFlag(F::KAJI_START) && Started(g, F::KAJI_SPRINKRER_ON, F::KAJI_END);
         }},
        {K::MOTHER_DEATH, L::MOTHER_DEATH, true, true,
         [](const GameData& g, const S&) {
             return Started(g, F::MOTHER_DEATH_WAIT_SHIKANO, F::MOTHER_DEATH_END_SHIKANO);
         }},
        {K::SHIKANO_DEATH, L::SHIKANO_KAIWA, true, true,
         [](const GameData& g, const S&) {
             // Here and in the row below the KAIWA flag begins the wait, whereas in the flood,
             // typhoon and fire start rows it ends it.
             return Started(g, F::SHIKANO_DEATH_KAIWA, F::SHIKANO_DEATH);
         }},
        {K::QWAKE_AFTER, L::SHIKANO_KAIWA, true, true,
         [](const GameData& g, const S&) {
             return Started(g, F::QWAKE_AFTER_SHIKANO_KAIWA, F::QWAKE_AFTER_SHIKANO_FINISH);
         }},
    };
    return table;
}

const PendingTalk::ROW* PendingTalk::Find(const GameData& g, const STATE& s, bool forPanel) {
    for (const ROW& r : GetTable()) {
        // Skips the two Kakogawa rows for the panel. With his first call waiting and the fire talk
        // open, a plain lookup gives KAKOGAWA_SYOKAI_WAIT and a panel lookup gives KAJI_START.
        if (forPanel && !r.refusesPanel) continue;
        if (r.isPending(g, s)) return &r;
    }
    return nullptr;
}

std::string PendingTalk::GetLockLineText(LOCK_LINE line) {
    switch (line) {
        case L::NONE:
            return {};
        case L::SUMAHO_NO_OPEN:
            return WordStrings::GetSumahoNoOpenText();
        case L::NO_CALL_ITEM_REST:
            return WordStrings::GetNoCallSelectItemOrRestText();
        case L::KAKOGAWA_SYOKAI:
            return WordStrings::GetNoOpenKakogawaSyokaiText();
        case L::TAIHUU_SHIKANO:
            return WordStrings::GetTaihuuNoKaiwaShikanoText();
        case L::SHIKANO_LATER:
            return WordStrings::GetTaihuuNoKaiwaShikanoText2();
        case L::TAIHUU_ITEM:
            return WordStrings::GetTaihuuItemErrorText();
        // Despite the getter's name, this line also serves the dream, Shikano's death and the
        // aftershock rows, so its wording must suit them all.
        case L::SHIKANO_KAIWA:
            return WordStrings::GetKajiShikanoKaiwaErrorText();
        case L::KAJI_ITEM:
            return WordStrings::GetKajiItemErrorText();
        case L::MOTHER_DEATH:
            return WordStrings::GetMotherDeathShikanoErrorText();
        case L::KAKOGAWA_ZATUDAN:
            return WordStrings::GetKakogawaZatudanErrorText();
        case L::YUME_NO_NAKA:
            return WordStrings::GetYumeNoNakaErrorMessage();
    }
    // Reached only by a number outside the enumeration, since the switch names every member.
    return {};
}
