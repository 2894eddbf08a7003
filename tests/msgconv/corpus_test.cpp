// Real name tables (ASCII, UTF-8, code page 866; LF or CR LF) converted to INI and back.
#include "msgconv/core/conversion.h"
#include "tests/support/test_support.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <regex>
#include <vector>

namespace {

// The lines of a text file: split at LF, a CR before it dropped; a final LF opens no line.
std::vector<std::string> SplitLines(const std::string& bytes)
{
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < bytes.size()) {
        size_t end = bytes.find('\n', start);
        if (end == std::string::npos)
            end = bytes.size();
        std::string line = bytes.substr(start, end - start);
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        lines.push_back(line);
        start = end + 1;
    }
    return lines;
}

std::string JoinCrLf(const std::vector<std::string>& lines)
{
    std::string text;
    for (const auto& line : lines)
        text += line + "\r\n";
    return text;
}

std::vector<std::string> CorpusTables()
{
    const std::string corpus = testsupport::CorpusDir();
    if (corpus.empty())
        return {};
    std::vector<std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(corpus + "/msg"))
        if (entry.path().extension() == ".msg")
            files.push_back(entry.path().string());
    files.push_back(corpus + "/fo2/pro_crit.msg");
    return files;
}

// Every table converts line by line to key=text, bytes unchanged. Back to a message file the
// round trip keeps every message line as it was, with CR LF line ends, and turns the header
// into the message line {[Description]}.
TEST(msgconvCorpus, NameTablesConvertToIniAndBack)
{
    const auto tables = CorpusTables();
    if (tables.empty())
        GTEST_SKIP() << "no corpus";
    const std::regex messageLine(R"(\{([0-9]+)\}\{\}\{(.*)\})");
    for (const auto& table : tables) {
        SCOPED_TRACE(table);
        const std::vector<std::string> lines = SplitLines(testsupport::ReadFile(table));
        ASSERT_GT(lines.size(), 100u);

        std::vector<std::string> iniLines{"[Description]"};
        for (const auto& line : lines) {
            std::smatch m;
            if (line.empty()) {
                iniLines.push_back("");
                continue;
            }
            ASSERT_TRUE(std::regex_match(line, m, messageLine)) << line;
            iniLines.push_back(m[1].str() + "=" + m[2].str());
        }
        std::vector<std::string> msgLines{"{[Description]}"};
        msgLines.insert(msgLines.end(), lines.begin(), lines.end());

        testsupport::TempDir dir;
        msgconv::ConvertMsgToIni(table, dir / "pro_crit.ini");
        EXPECT_EQ(testsupport::ReadFile(dir / "pro_crit.ini"), JoinCrLf(iniLines));
        msgconv::ConvertIniToMsg(dir / "pro_crit.ini", dir / "pro_crit.msg");
        EXPECT_EQ(testsupport::ReadFile(dir / "pro_crit.msg"), JoinCrLf(msgLines));
    }
}

}  // namespace
