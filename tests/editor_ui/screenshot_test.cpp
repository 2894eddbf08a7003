// Pictures of the window and the About dialog for a look by eye: written only when the
// environment variable TOLVANE_SCREENSHOT names a folder (see the README's developer notes).
#include "tests/editor_ui/form_fixture.h"

#include "editor/ui/about_box.h"
#include "sample/lib/sample_folder.h"

#include <QAction>
#include <QTimer>

using testsupport::FormTest;

TEST_F(FormTest, Screenshot)
{
    const QString folder = qEnvironmentVariable("TOLVANE_SCREENSHOT");
    if (folder.isEmpty())
        GTEST_SKIP() << "TOLVANE_SCREENSHOT is not set";
    CopyExecutable("Tolvane");
    sample::BuildSampleProgramFolder(dir.path());
    Open();
    QTest::qWait(300);
    EXPECT_TRUE(form->grab().save(folder + "/tolvane-window.png"));

    QTimer::singleShot(300, [&] {
        QWidget* about = QApplication::activeModalWidget();
        ASSERT_NE(about, nullptr);
        EXPECT_TRUE(about->grab().save(folder + "/tolvane-about.png"));
        about->close();
    });
    Get<QAction>("About1")->trigger();
}
