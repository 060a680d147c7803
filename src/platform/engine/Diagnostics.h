#pragma once
// The one place the game's reports go. Each is a line "shindo7: <message>" on standard error;
// while a world is alive it is also kept in that world's notices (World::GetNotices), where a
// test reads what was said. A fault of the world itself (a broken layout, a miswired scene)
// goes through World::ReportError, which keeps it as one of the world's errors and says it here.
#include <string>

namespace Diagnostics {

void Print(const std::string& message);

}  // namespace Diagnostics
