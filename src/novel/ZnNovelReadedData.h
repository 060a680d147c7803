#pragma once
// A record, so it lives in data/ now; this name stays for code written against it.
#include "data/ZnNovelReadedData.h"
