/*
 * Moves its object down by the stored top strip; without TmpData it stays put.
 */
#include "widgets/SafeAreaMoveTop.h"

#include "data/TmpData.h"
#include "platform/engine/Object.h"
#include "util/Util.h"

void SafeAreaMoveTop::Start() {
    if (const TmpData* tmp = Util::GetTmpData())
        GetObject().GetTransform().localPosition.y += tmp->GetTopSafeArea();
}
