#include "cli/job_plan.h"

#include <gtest/gtest.h>

namespace {

TEST(PlanJobs, PairsInputsWithOutputs) {
    struct Case {
        std::vector<std::string> arguments;
        std::optional<std::string> output;
        std::vector<std::pair<std::string, std::string>> jobs;  // empty: a usage error
    };
    const std::vector<Case> cases = {
        {{"a.w2b"}, std::nullopt, {{"a.w2b", "a.ans"}}},
        {{"a.w2b", "out.ANS"}, std::nullopt, {{"a.w2b", "out.ANS"}}},
        {{"a.w2b", "b.w2b"}, std::nullopt, {{"a.w2b", "a.ans"}, {"b.w2b", "b.ans"}}},
        {{"a.w2b"}, "x.bin", {{"a.w2b", "x.bin"}}},
        {{"a.w2b", "b.w2b", "c.ans"}, std::nullopt, {}},
        {{"a.ans"}, std::nullopt, {}},
        {{"a.w2b", "b.w2b"}, "x.ans", {}},
        {{"a.w2b", "b.ans"}, "x.ans", {}},
        {{"bank.xans"}, std::nullopt, {}},
        {{}, std::nullopt, {}},
    };
    for (const Case& c : cases) {
        std::vector<ConversionJob> jobs;
        std::string error;
        const bool planned = PlanJobs(c.arguments, c.output, jobs, error);
        EXPECT_EQ(planned, !c.jobs.empty()) << ::testing::PrintToString(c.arguments);
        EXPECT_EQ(error.empty(), planned);
        std::vector<std::pair<std::string, std::string>> got;
        for (const ConversionJob& job : jobs) {
            got.emplace_back(job.input, job.output);
        }
        EXPECT_EQ(got, c.jobs) << ::testing::PrintToString(c.arguments);
    }
}

}  // namespace
