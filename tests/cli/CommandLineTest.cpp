#include "CommandLine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

namespace kam {
namespace {

struct RunResult {
    int ExitCode;
    std::string Out;
    std::string Err;
};

RunResult RunKamdata(const std::vector<std::string>& arguments) {
    std::ostringstream out;
    std::ostringstream err;
    CommandLine commandLine(out, err);
    const int code = commandLine.Run(arguments);
    return {code, out.str(), err.str()};
}

TEST(CommandLineTest, VersionPrintsTheProgramVersion) {
    const RunResult result = RunKamdata({"--version"});
    EXPECT_EQ(result.ExitCode, 0);
    EXPECT_EQ(result.Out, "kamdata 3.01.05.18\n");
    EXPECT_TRUE(result.Err.empty());
}

TEST(CommandLineTest, HelpListsTheCommands) {
    const RunResult result = RunKamdata({"--help"});
    EXPECT_EQ(result.ExitCode, 0);
    EXPECT_NE(result.Out.find("elements"), std::string::npos);
    EXPECT_NE(result.Out.find("--version"), std::string::npos);
}

TEST(CommandLineTest, UsageErrorsGiveOneLineOnStderrAndExitCode2) {
    const std::vector<std::vector<std::string>> cases = {{"frobnicate"},
                                                         {"--frobnicate"},
                                                         {"elements", "--language"},
                                                         {"elements", "--language", "de"},
                                                         {"elements", "extra"}};
    for (const auto& arguments : cases) {
        const RunResult result = RunKamdata(arguments);
        EXPECT_EQ(result.ExitCode, 2) << arguments.front();
        EXPECT_TRUE(result.Out.empty()) << arguments.front();
        EXPECT_EQ(std::count(result.Err.begin(), result.Err.end(), '\n'), 1) << result.Err;
    }
}

TEST(CommandLineTest, NoArgumentsShowsHelpAsAUsageErrorOnStderr) {
    const RunResult result = RunKamdata({});
    EXPECT_EQ(result.ExitCode, 2);
    EXPECT_EQ(result.Out, "");
    EXPECT_NE(result.Err.find("Usage: kamdata COMMAND"), std::string::npos) << result.Err;
}

TEST(CommandLineTest, ElementsListsTheTableInTheChosenLanguage) {
    const RunResult english = RunKamdata({"elements"});
    ASSERT_EQ(english.ExitCode, 0);
    EXPECT_EQ(std::count(english.Out.begin(), english.Out.end(), '\n'), 105);
    EXPECT_NE(english.Out.find("37\tSr\tStrontium\tF, M*, S\n"), std::string::npos);

    const RunResult russian = RunKamdata({"elements", "--language", "ru"});
    ASSERT_EQ(russian.ExitCode, 0);
    EXPECT_NE(russian.Out.find("54\tCs\tЦезий\tF*, M, S\n"), std::string::npos);
}

TEST(CommandLineTest, EveryCommandTellsItsUsageOnHelp) {
    for (const std::vector<std::string>& arguments : {std::vector<std::string>{"dose", "--help"},
                                                      {"spectrum", "Cs-137", "-h"},
                                                      {"table", "--help"},
                                                      {"list", "-h"}}) {
        const RunResult result = RunKamdata(arguments);
        EXPECT_EQ(result.ExitCode, 0) << arguments[0];
        EXPECT_EQ(result.Out.rfind("Usage: kamdata " + arguments[0] + " ", 0), 0u) << result.Out;
        EXPECT_TRUE(result.Err.empty());
    }
}

// A stream buffer that takes nothing, as a full disk does.
class FullDevice : public std::streambuf {
protected:
    int_type overflow(int_type) override { return traits_type::eof(); }
    std::streamsize xsputn(const char*, std::streamsize) override { return 0; }
};

TEST(CommandLineTest, AnAnswerThatCannotBeWrittenFails) {
    for (const std::vector<std::string>& arguments :
         {std::vector<std::string>{"elements"}, {"--help"}, {"--version"}, {"list", "--help"}}) {
        FullDevice device;
        std::ostream out(&device);
        std::ostringstream err;
        CommandLine commandLine(out, err);
        EXPECT_EQ(commandLine.Run(arguments), CommandLine::ExitFailure) << arguments[0];
        EXPECT_NE(err.str().find("kamdata: the output could not be written"), std::string::npos)
            << arguments[0];
    }
}

} // namespace
} // namespace kam
