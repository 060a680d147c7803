#include "phone/ActionListPlate.h"

CharaDefine::CHARA_KIND ActionListPlate::ConvActionToCharaKind(ACTION_LIST_KIND kind) {
    using K = ACTION_LIST_KIND;
    using C = CharaDefine::CHARA_KIND;
    switch (kind) {
        case K::DENWA_IMOUTO: return C::SISTER;
        case K::DENWA_BANDOU: return C::BANDO_TUYOSHI;
        case K::DENWA_AMANO: return C::AMANO_SHINNICHI;
        case K::KAIWA_SHIKANO: return C::SHIKANO_YUKO;
        case K::KAIWA_KAKOGAWA: return C::KAKOGAWA_NOBUO;
        default: return C::NONE;
    }
}
