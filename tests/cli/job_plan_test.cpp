/*
 * Checks how command-line arguments, an explicit output and an output folder are turned into pairs
 * of input and output, and which combinations are refused. A table covers the pairing, and
 * separate tests pin the message for two inputs that share one output.
 */
#include "cli/job_plan.h"

#include <gtest/gtest.h>

#include "platform/files.h"

namespace {

// The folder's name, the system's separator and the file name.
std::string InFolder(const std::string& folder, const std::string& name) {
    return folder + platform::kPathSeparator + name;
}

using Pairs = std::vector<std::pair<std::string, std::string>>;

TEST(PlanJobs, PairsInputsWithOutputs) {
    struct Case {
        std::vector<std::string> arguments;
        std::optional<std::string> output;
        std::optional<std::string> folder;
        Pairs jobs;  // empty: a usage error
    };
    // A last argument ending in ".ans", in any case, is the output when one input precedes it; "b"
    // is a second input. A lone "-" has no name to derive an output from, so it needs one given.
    // With a folder, only the file name is kept: "a/x.w2b" becomes "x.ans" inside "out".
    const std::vector<Case> cases = {
        {{"a.w2b"}, std::nullopt, std::nullopt, {{"a.w2b", "a.ans"}}},
        {{"a.w2b", "out.ANS"}, std::nullopt, std::nullopt, {{"a.w2b", "out.ANS"}}},
        {{"a.w2b", "b"}, std::nullopt, std::nullopt, {{"a.w2b", "a.ans"}, {"b", "b.ans"}}},
        {{"sub/ab", "sub/x"},
         std::nullopt,
         std::nullopt,
         {{"sub/ab", "sub/ab.ans"}, {"sub/x", "sub/x.ans"}}},
        {{"a.w2b"}, "x.bin", std::nullopt, {{"a.w2b", "x.bin"}}},
        {{"-"}, "-", std::nullopt, {{"-", "-"}}},
        {{"-", "out.ans"}, std::nullopt, std::nullopt, {{"-", "out.ans"}}},
        {{"a.w2b", "-"}, std::nullopt, std::nullopt, {{"a.w2b", "-"}}},
        {{"a/x.w2b", "b/y.bulk"},
         std::nullopt,
         "out",
         {{"a/x.w2b", InFolder("out", "x.ans")}, {"b/y.bulk", InFolder("out", "y.ans")}}},
        {{"a/x.w2b", "b.ans"}, std::nullopt, "out/", {}},
        {{"-"}, std::nullopt, std::nullopt, {}},
        {{"-", "a.w2b"}, std::nullopt, std::nullopt, {}},
        {{"a.w2b", "b.w2b", "c.ans"}, std::nullopt, std::nullopt, {}},
        {{"a.ans"}, std::nullopt, std::nullopt, {}},
        {{"a.w2b", "b.w2b"}, "x.ans", std::nullopt, {}},
        {{"bank.xans"}, std::nullopt, std::nullopt, {{"bank.xans", "bank.ans"}}},
        {{}, std::nullopt, std::nullopt, {}},
        // Two inputs that would write one file.
        {{"k.w2b", "k.W2B"}, std::nullopt, std::nullopt, {}},
        {{"k.w2b", "./sub/../k.bulk"}, std::nullopt, std::nullopt, {}},
        {{"a/k.w2b", "b/k.w2b"}, std::nullopt, "out", {}},
    };
    for (const Case& c : cases) {
        CommandOptions options;
        options.arguments = c.arguments;
        options.output = c.output;
        options.outputFolder = c.folder;
        const JobPlan plan = PlanJobs(options);
        // A plan has an error exactly when the case lists no jobs, and the comparison below then
        // also requires the refused plan to hold none.
        EXPECT_EQ(plan.error.empty(), !c.jobs.empty())
            << ::testing::PrintToString(c.arguments) << plan.error;
        Pairs got;
        for (const ConversionJob& job : plan.jobs) {
            got.emplace_back(job.input, job.output);
        }
        EXPECT_EQ(got, c.jobs) << ::testing::PrintToString(c.arguments);
    }
}

TEST(PlanJobs, ASharedOutputNamesBothInputs) {
    CommandOptions options;
    // Both extensions are replaced, so each input leads to "k.ans".
    options.arguments = {"k.w2b", "k.W2B"};
    EXPECT_EQ(PlanJobs(options).error,
              "k.ans: k.w2b and k.W2B would both be written to this output");
}

// Windows' file names ignore case: K.ans and k.ans are one file there, two elsewhere.
TEST(PlanJobs, OutputsThatDifferInCaseAloneAreSharedWhereNamesIgnoreCase) {
    // The outputs are "K.ans" and "k.ans"; where they clash, the message names the later one.
    CommandOptions options;
    options.arguments = {"K.w2b", "k.w2b"};
#ifdef _WIN32
    EXPECT_EQ(PlanJobs(options).error,
              "k.ans: K.w2b and k.w2b would both be written to this output");
#else
    EXPECT_EQ(PlanJobs(options).error, "");
#endif
}

}  // namespace
