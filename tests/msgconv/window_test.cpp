// Marlisk's window, driven offscreen by clicks on its buttons.
#include "msgconv/ui/main_window.h"
#include "platform/dialogs.h"
#include "platform/files.h"
#include "platform/form_builder.h"
#include "tests/support/test_support.h"

#include <QFontInfo>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include <filesystem>

namespace {

using testsupport::ReadFile;
using testsupport::WriteFile;

// Members are built in declaration order, so dir exists before cwd takes its path, and both come
// before the form and its first click. They are destroyed in reverse order, so the form goes
// first.
class msgconvWindow : public testing::Test {
protected:
    void SetUp() override { form.show(); }

    // findChild matches by object name and yields null when no button has that name. Click turns
    // that into a failed ASSERT_NE, which ends only Click, not the calling test.
    QPushButton* Button(const char* name) { return form.findChild<QPushButton*>(QString::fromLatin1(name)); }
    void Click(const char* name)
    {
        QPushButton* button = Button(name);
        ASSERT_NE(button, nullptr) << name;
        QTest::mouseClick(button, Qt::LeftButton);
    }

    testsupport::TempDir dir;
    testsupport::ScopedCwd cwd{dir.path()};
    testsupport::BoxLog boxes;
    msgconv::TForm1 form;
};

TEST_F(msgconvWindow, HasTheFormLayout)
{
    EXPECT_EQ(form.windowTitle(), "Form1");
    // Position, outer frame size and font are compared exactly, so any change to the form's layout
    // shows up here.
    EXPECT_EQ(form.pos(), QPoint(238, 119));
    EXPECT_EQ(form.frameGeometry().size(), QSize(696, 480));
    EXPECT_EQ(form.font().family(), "MS Sans Serif");
    EXPECT_EQ(form.font().pixelSize(), 11);

    struct Expected {
        const char* name;
        const char* caption;
        QRect geometry;
    };
    const Expected buttons[] = {
        {"BitBtnMsgToIni", "MSG ---> INI", QRect(104, 112, 113, 25)},
        {"BitBtn2", "INI ---> MSG", QRect(384, 112, 113, 25)},
    };
    for (const auto& b : buttons) {
        SCOPED_TRACE(b.name);
        QPushButton* button = Button(b.name);
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->text(), b.caption);
        EXPECT_EQ(button->geometry(), b.geometry);
        EXPECT_EQ(button->font().family(), "Tahoma");
        EXPECT_EQ(button->font().pixelSize(), 13);
        EXPECT_TRUE(button->font().bold());
    }
    // Exactly two widgets may sit under the form, so any added child widget fails this check. The
    // next line fixes the tab order from the MSG ---> INI button to the other one.
    EXPECT_EQ(form.findChildren<QWidget*>().size(), 2);
    EXPECT_EQ(Button("BitBtnMsgToIni")->nextInFocusChain(), Button("BitBtn2"));
}

TEST_F(msgconvWindow, DrawsWithTheWindowsFacesWhenInstalled)
{
    // The test skips rather than fails without the font file. QFontInfo reports the face actually
    // resolved, which would otherwise be a substitute.
    if (!std::filesystem::exists(std::filesystem::path(platform::kWindowsFontFolder) / "tahomabd.ttf"))
        GTEST_SKIP() << "fonts-wine is not installed";
    EXPECT_EQ(QFontInfo(Button("BitBtnMsgToIni")->font()).family(), "Tahoma");
    EXPECT_EQ(QFontInfo(form.font()).family(), "MS Sans Serif");
}

TEST_F(msgconvWindow, ButtonsConvertInTheCurrentDirectory)
{
    // The input uses bare LF line ends. The output gets a [Description] header and CRLF, e.g.
    // "{100}{}{Men}" becomes "100=Men".
    WriteFile("pro_crit.msg", "{100}{}{Men}\n{200}{}{Women}\n");
    Click("BitBtnMsgToIni");
    EXPECT_EQ(ReadFile("pro_crit.ini"), "[Description]\r\n100=Men\r\n200=Women\r\n");

    // This INI has no section header, yet INI ---> MSG still turns "100=Boy" into "{100}{}{Boy}".
    WriteFile("pro_crit.ini", "100=Boy\r\n");
    Click("BitBtn2");
    EXPECT_EQ(ReadFile("pro_crit.msg"), "{100}{}{Boy}\r\n");
    // The written message file is left read-only, which the next click must still be able to read.
    EXPECT_TRUE(platform::IsReadOnly("pro_crit.msg"));

    Click("BitBtnMsgToIni");  // reads the read-only message file
    EXPECT_EQ(ReadFile("pro_crit.ini"), "[Description]\r\n100=Boy\r\n");
    EXPECT_TRUE(boxes.errors.empty());
    EXPECT_TRUE(boxes.messages.empty());
}

TEST_F(msgconvWindow, FailuresShowTheMessageAndLeaveTheOtherFileAlone)
{
    WriteFile("pro_crit.msg", "{1}{}{kept}\n");
    Click("BitBtn2");
    // A missing INI gives exactly one error box, captioned with the application title, and the
    // existing .msg keeps its bytes.
    EXPECT_EQ(boxes.errors, std::vector<std::string>{"File not found."});
    EXPECT_EQ(boxes.lastCaption, platform::ApplicationTitle());
    EXPECT_EQ(ReadFile("pro_crit.msg"), "{1}{}{kept}\n");

    boxes.Clear();
    platform::DeleteFile("pro_crit.msg");
    WriteFile("pro_crit.ini", "kept");
    Click("BitBtnMsgToIni");
    EXPECT_EQ(boxes.errors, std::vector<std::string>{"File not found."});
    EXPECT_EQ(ReadFile("pro_crit.ini"), "kept");

    boxes.Clear();
    WriteFile("pro_crit.msg", "{1}{}{new}\n");
    // A read-only target gives "File access denied." and keeps its old text. Resetting the
    // attribute to archive lets the same click succeed.
    platform::SetFileAttr("pro_crit.ini", platform::kAttrReadOnly);
    Click("BitBtnMsgToIni");
    EXPECT_EQ(boxes.errors, std::vector<std::string>{"File access denied."});
    EXPECT_EQ(ReadFile("pro_crit.ini"), "kept");

    boxes.Clear();
    platform::SetFileAttr("pro_crit.ini", platform::kAttrArchive);
    Click("BitBtnMsgToIni");  // the window stays usable after a failure
    EXPECT_TRUE(boxes.errors.empty());
    EXPECT_EQ(ReadFile("pro_crit.ini"), "[Description]\r\n1=new\r\n");
}

TEST_F(msgconvWindow, AnOutputLinkedToTheInputIsRefusedWithAMessage)
{
    WriteFile("pro_crit.msg", "{1}{}{kept}\n");
    // The link makes the INI name resolve to the message file itself. The refusal keeps both the
    // text and the link in place.
    std::filesystem::create_symlink("pro_crit.msg", "pro_crit.ini");
    Click("BitBtnMsgToIni");
    EXPECT_EQ(boxes.errors, std::vector<std::string>{
                                "\"pro_crit.ini\" is the same file as \"pro_crit.msg\": nothing was converted."});
    EXPECT_EQ(ReadFile("pro_crit.msg"), "{1}{}{kept}\n");
    EXPECT_TRUE(std::filesystem::is_symlink("pro_crit.ini"));
}

}  // namespace
