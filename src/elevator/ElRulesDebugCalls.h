#pragma once
// The runner's calls onto the turn rules:
//   ElActionData.CheckEvent                 the turn check; prints the code and the queued kind
//   ElActionData.CheckDenwaCall TEXT        a call or talk; prints whether it got through and its
//   scene ElActionResultProc.SetNovelSelect KIND ANSWER
//                                           the question and answer the next outcome reads
//   ElActionResultProc.CreateResultProc TYPE CHARA NUM [UNIQUE_ID SETUYAKU]
//                                           computes an outcome as the dispatcher would, applies
//                                           it, and prints its lines and its report text
void RegisterRulesDebugCalls();
