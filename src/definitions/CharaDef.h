#pragma once
#include <cstdint>

#include "platform/debug/EnumNames.h"

namespace CharaDefine {

// The people the player deals with.
enum class CHARA_KIND : int32_t {
    NONE = 0,
    SHIKANO_YUKO = 1,
    SISTER = 2,
    BANDO_TUYOSHI = 3,
    AMANO_SHINNICHI = 4,
    KAKOGAWA_NOBUO = 5,
    NUM = 6,
};

class CharaDef {
  public:
    using CHARA_KIND = CharaDefine::CHARA_KIND;
    // Display names; surname and given name are separated by an ideographic space.
    static constexpr const char* SHIKANO_YUKO_NAME = "鹿野　結子";
    static constexpr const char* SISTER_NAME = "妹";
    static constexpr const char* BANDO_TUYOSHI_NAME = "坂東　毅";
    static constexpr const char* AMANO_SHINNICHI_NAME = "天野　新一";
    static constexpr const char* KAKOGAWA_NOBUO_NAME = "加古川　信雄";
};

}  // namespace CharaDefine

using CharaDef = CharaDefine::CharaDef;

SHINDO7_ENUM_NAMES(CharaDefine::CHARA_KIND, "NONE", "SHIKANO_YUKO", "SISTER", "BANDO_TUYOSHI",
                   "AMANO_SHINNICHI", "KAKOGAWA_NOBUO", "NUM");
