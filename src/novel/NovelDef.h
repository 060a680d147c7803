#pragma once
// Moved to definitions/; this name stays for code written against it.
#include "definitions/NovelDef.h"
