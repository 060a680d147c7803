/*
 * Checks how quiz questions are looked up by id in a table that is first empty, then holds two
 * rows.
 */
#include <gtest/gtest.h>

#include "data/ParamInputData.h"

namespace {
TEST(QuizDataTest, QuestionsByIdWithTheFirstAsFallback) {
    ParamInputData quiz;
    auto master = std::make_shared<ParamInputMasterData>();
    quiz.m_data = master;
    // An empty table: no questions, and an empty row that changes nothing.
    EXPECT_EQ(quiz.GetDataNum(), 0);
    EXPECT_EQ(quiz.GetParamInputMasterData(0).id, -1);
    EXPECT_LT(quiz.GetParamInputMasterData(0).Plus00Num, 0);
    EXPECT_LT(quiz.GetParamInputMasterData(0).Down01Num, 0);

    ParamInputEntry q0;
    q0.id = 0;
    q0.ShitumonText = "朝ごはんは、いつもどうしている？";
    ParamInputEntry q1 = q0;
    q1.id = 1;
    q1.ShitumonText = "お酒は飲む？";
    // The table is filled after the record received it, and the record sees the rows because both
    // share it.
    master->m_ParamInputMasterData = {q0, q1};
    EXPECT_EQ(quiz.GetDataNum(), 2);
    EXPECT_EQ(quiz.GetParamInputMasterData(1).ShitumonText, "お酒は飲む？");
    // Ids 2 and -1 match no row, so both give question 0.
    EXPECT_EQ(quiz.GetParamInputMasterData(2).ShitumonText, "朝ごはんは、いつもどうしている？");
    EXPECT_EQ(quiz.GetParamInputMasterData(-1).id, 0);
}
}  // namespace
