// The caption and the About dialog read the version from the executable's section table and
// version record alone: an executable far too large to read whole still gives its version.
#include "editor/ui/about_box.h"
#include "tests/editor_ui/form_fixture.h"
#include "tests/support/elf_fixture.h"

#include <QLabel>

using testsupport::FormTest;

TEST_F(FormTest, CaptionAndAboutReadOnlyTheVersionParts)
{
    if (!testsupport::WriteElfExecutable(dir / "Tolvane", testsupport::kTerabyteExecutable))
        GTEST_SKIP() << "the file system holds no file of a terabyte";
    Open();
    EXPECT_EQ(form->windowTitle(), "Tolvane by Ostrel   v. 1.4.6.11");
    editor::TAboutBox about(dir.path());
    EXPECT_EQ(testsupport::Named<QLabel>(about, "Version")->text(), "January 18, 2019, ver.1.4.6.11");
    EXPECT_TRUE(boxes.errors.empty());
}
