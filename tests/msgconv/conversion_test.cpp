// The whole-file conversions: order of lines, line ends, attributes and the files a failure leaves.
#include "msgconv/core/conversion.h"
#include "platform/errors.h"
#include "platform/files.h"
#include "tests/support/fifo_drain.h"
#include "tests/support/test_support.h"

#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

using testsupport::ReadFile;
using testsupport::WriteFile;

class msgconvConversion : public testing::Test {
protected:
    testsupport::TempDir dir;
    const std::string msg = dir / "pro_crit.msg";
    const std::string ini = dir / "pro_crit.ini";
};

using testsupport::ErrorOf;

TEST_F(msgconvConversion, EmptyMessageFileGivesTheHeaderOnly)
{
    WriteFile(msg, "");
    msgconv::ConvertMsgToIni(msg, ini);
    EXPECT_EQ(ReadFile(ini), "[Description]\r\n");
}

TEST_F(msgconvConversion, RoundTripWrapsTheHeaderIntoAMessageLine)
{
    WriteFile(msg, "{100}{}{Men}\n{101}{}{A man.}\r\n");
    msgconv::ConvertMsgToIni(msg, ini);
    EXPECT_EQ(ReadFile(ini), "[Description]\r\n100=Men\r\n101=A man.\r\n");

    msgconv::ConvertIniToMsg(ini, msg);
    EXPECT_EQ(ReadFile(msg), "{[Description]}\r\n{100}{}{Men}\r\n{101}{}{A man.}\r\n");

    msgconv::ConvertMsgToIni(msg, ini);
    EXPECT_EQ(ReadFile(ini), "[Description]\r\n[Description]\r\n100=Men\r\n101=A man.\r\n");
}

TEST_F(msgconvConversion, Byte26EndsTheInput)
{
    WriteFile(msg, "{100}{}{Men}\r\n\x1A{200}{}{Women}\r\n");
    msgconv::ConvertMsgToIni(msg, ini);
    EXPECT_EQ(ReadFile(ini), "[Description]\r\n100=Men\r\n");
}

TEST_F(msgconvConversion, MessageFileIsLeftReadOnlyAndRewrittenNextTime)
{
    WriteFile(ini, "[Description]\r\n100=Men\r\n");
    msgconv::ConvertIniToMsg(ini, msg);
    EXPECT_TRUE(platform::IsReadOnly(msg));

    WriteFile(ini, "100=Women\r\n");
    msgconv::ConvertIniToMsg(ini, msg);
    EXPECT_EQ(ReadFile(msg), "{100}{}{Women}\r\n");
    EXPECT_TRUE(platform::IsReadOnly(msg));

    msgconv::ConvertMsgToIni(msg, ini);  // a read-only message file is still read
    EXPECT_EQ(ReadFile(ini), "[Description]\r\n100=Women\r\n");
}

TEST_F(msgconvConversion, MissingInputLeavesTheOutputUntouched)
{
    WriteFile(msg, "{1}{}{old}\n");
    platform::SetFileAttr(msg, platform::kAttrReadOnly);
    const int msgMode = testsupport::FileMode(msg);
    EXPECT_EQ(ErrorOf([&] { msgconv::ConvertIniToMsg(ini, msg); }), "File not found");
    EXPECT_EQ(ReadFile(msg), "{1}{}{old}\n");
    EXPECT_EQ(testsupport::FileMode(msg), msgMode);

    std::filesystem::remove(msg);
    WriteFile(ini, "old=ini");
    EXPECT_EQ(ErrorOf([&] { msgconv::ConvertMsgToIni(msg, ini); }), "File not found");
    EXPECT_EQ(ReadFile(ini), "old=ini");
}

TEST_F(msgconvConversion, ReadOnlyIniFileIsRefusedAndUntouched)
{
    WriteFile(msg, "{100}{}{Men}\r\n");
    WriteFile(ini, "old=ini");
    platform::SetFileAttr(ini, platform::kAttrReadOnly);
    EXPECT_EQ(ErrorOf([&] { msgconv::ConvertMsgToIni(msg, ini); }), "File access denied");
    EXPECT_EQ(ReadFile(ini), "old=ini");
}

TEST_F(msgconvConversion, AFifoAsTheOutputIsRefusedWithoutWaitingAndTheInputKept)
{
    // Some 100 KB each: more than a pipe holds.
    std::string msgText;
    std::string iniText = "[Description]\r\n";
    for (int i = 0; i < 4000; ++i) {
        msgText += "{" + std::to_string(i) + "}{}{A critter of some name}\r\n";
        iniText += std::to_string(i) + "=A critter of some name\r\n";
    }
    const struct {
        const char* what;
        std::string input, inputText, output;
        std::function<void()> convert;
    } cases[] = {
        {"MSG ---> INI", msg, msgText, ini, [&] { msgconv::ConvertMsgToIni(msg, ini); }},
        {"INI ---> MSG", ini, iniText, msg, [&] { msgconv::ConvertIniToMsg(ini, msg); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove(msg);
        std::filesystem::remove(ini);
        WriteFile(c.input, c.inputText);
        ASSERT_EQ(::mkfifo(c.output.c_str(), 0666), 0);
        const auto result = testsupport::ErrorWhileDraining(c.output, c.convert);
        EXPECT_EQ(result.error, "File access denied");
        EXPECT_EQ(result.drained, 0u);
        EXPECT_TRUE(testsupport::IsFifo(c.output));
        EXPECT_EQ(ReadFile(c.input), c.inputText);
    }
}

}  // namespace
