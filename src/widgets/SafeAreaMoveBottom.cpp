/*
 * Moves its object up by the stored bottom strip; y grows downward, so it subtracts.
 */
#include "widgets/SafeAreaMoveBottom.h"

#include "data/TmpData.h"
#include "platform/engine/Object.h"
#include "util/Util.h"

void SafeAreaMoveBottom::Start() {
    if (const TmpData* tmp = Util::GetTmpData()) {
        GetObject().GetTransform().localPosition.y -= tmp->GetBottomSafeArea();
    }
}
