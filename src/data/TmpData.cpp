/*
 * Returns every temporary value to its start, with item number -1.
 */
#include "data/TmpData.h"

void TmpData::Init() {
    m_strDyalNumber.clear();
    m_TopSafeArea = 0;
    m_BottomSafeArea = 0;
    m_useItemNumber = -1;
    m_useItemScrollPos = 0;
}
