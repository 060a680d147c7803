// The toolbox's doors into other subsystems: the web links and the tutorial overlay.
#include "novel/TutorialDispProc.h"
#include "util/Util.h"
#include "util/WebLinks.h"

void Util::OpenWeb(const std::string& url) { WebLinks::OpenWeb(url); }

TutorialDispProc* Util::CreateTutorial(GameData::EVENT_FLAG flag) { return TutorialDispProc::Create(flag); }
