#pragma once
// Moved below every game layer; this name stays for code written against it.
#include "platform/debug/DebugCalls.h"
