// The Windows fonts the forms name: the faces of fonts-wine when they are there, else substitutes.
#include "platform/form_builder.h"
#include "tests/support/test_support.h"

#include <gtest/gtest.h>

#include <QFileInfo>
#include <QFontInfo>

using namespace platform;

TEST(WindowsFonts, TheFormsGetTheirOwnFacesOrASubstitute)
{
    InstallFontSubstitutes();
    const bool present = QFileInfo::exists(QString::fromLatin1(kWindowsFontFolder) + "/tahoma.ttf");
    for (const char* family : {"MS Sans Serif", "Tahoma"}) {
        SCOPED_TRACE(family);
        QFont font(QString::fromLatin1(family));
        font.setPixelSize(11);
        const QFontInfo shown(font);
        if (present)
            EXPECT_EQ(shown.family(), family);
        else
            EXPECT_TRUE(QFont::substitutes(family).contains(shown.family())) << shown.family().toStdString();
    }
    testsupport::TempDir empty;
    EXPECT_EQ(LoadWindowsFonts(empty.path()), 0);  // nothing to load: the substitutes stay
}
