#pragma once
// The day card is a widget now; this name stays for code written against it.
#include "widgets/CommonDaysTitleCanvas.h"
