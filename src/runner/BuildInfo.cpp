/*
 * Bakes the build's SHINDO7_BUILD_ID macro into the binary, with a fallback.
 */
#include "runner/BuildInfo.h"

#ifndef SHINDO7_BUILD_ID
#define SHINDO7_BUILD_ID "unknown"
#endif

const char* BuildInfo::Id() {
    return SHINDO7_BUILD_ID;
}
