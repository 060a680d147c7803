#pragma once
// The rank of a finished run on the result screen: the rank letter's picture and the score.
#include <array>
#include <cstdint>

#include "platform/engine/Component.h"
#include "util/EnumNames.h"

class Image;
class Text;

class ResultAlphabettDisp : public Component {
    SHINDO7_COMPONENT(ResultAlphabettDisp)
  public:
    enum class ALPHABETT_KIND : int32_t {
        RANK_S = 0,
        RANK_A = 1,
        RANK_B = 2,
        RANK_C = 3,
        RANK_D = 4,
        RANK_E = 5,
        RANK_F = 6,
    };
    static constexpr int32_t RANK_NUM = 7;
    // The pictures drawn by tools/images/gen_rank_images.py, in the order of the kinds.
    static constexpr std::array<const char*, RANK_NUM> RANK_SPRITES = {
        "images/result/rank_s", "images/result/rank_a", "images/result/rank_b",
        "images/result/rank_c", "images/result/rank_d", "images/result/rank_e",
        "images/result/rank_f"};

    std::array<const char*, RANK_NUM> m_alphabettSprits = RANK_SPRITES;
    Image* m_alphabettImg = nullptr;
    Text* m_Score = nullptr;
    ALPHABETT_KIND m_kind = ALPHABETT_KIND::RANK_F;

    void SetUp(ALPHABETT_KIND kind, int32_t score);

    template <class V>
    void VisitFields(V& v) {
        v("m_kind", m_kind);
    }

  protected:
    void Awake() override;
};

SHINDO7_ENUM_NAMES(ResultAlphabettDisp::ALPHABETT_KIND, "RANK_S", "RANK_A", "RANK_B", "RANK_C",
                   "RANK_D", "RANK_E", "RANK_F");
