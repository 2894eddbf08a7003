// Names shown and searched in the code page of the user's language.
#include "platform/text_codec.h"
#include "tests/support/code_page.h"

#include <gtest/gtest.h>

using namespace platform;
using testsupport::Encoded;
using testsupport::ScopedLocale;

// Each locale maps by its language, ignoring letter case, with the modifier deciding the script.
// "RU_ru" gives 1251. "uz_UZ" gives 1254 but "uz_UZ@cyrillic" gives 1251, and "sr_RS@latin" gives
// 1250 where "sr_RS" gives 1251. Any language without a listed page gives 1252, as do "C",
// "POSIX", an empty name and a bare word such as "russian".
TEST(CodePage, ChosenByTheLanguageOfTheLocale)
{
    const struct {
        const char* locale;
        int codePage;
    } cases[] = {
        {"ru_RU.UTF-8", 1251},  {"uk_UA.UTF-8", 1251},    {"be_BY", 1251},
        {"bg_BG.CP1251", 1251}, {"mk_MK", 1251},          {"sr_RS", 1251},
        {"kk_KZ.UTF-8", 1251},  {"uz_UZ@cyrillic", 1251}, {"sr_RS@latin", 1250},
        {"pl_PL.UTF-8", 1250},  {"cs_CZ", 1250},          {"sk_SK", 1250},
        {"hu_HU", 1250},        {"sl_SI", 1250},          {"hr_HR", 1250},
        {"ro_RO", 1250},        {"sq_AL", 1250},          {"el_GR.UTF-8", 1253},
        {"tr_TR.UTF-8", 1254},  {"az_AZ", 1254},          {"uz_UZ", 1254},
        {"he_IL", 1255},        {"ar_EG.UTF-8", 1256},    {"fa_IR", 1256},
        {"ur_PK", 1256},        {"lt_LT", 1257},          {"lv_LV", 1257},
        {"et_EE", 1257},        {"vi_VN", 1258},          {"th_TH.UTF-8", 874},
        {"RU_ru", 1251},        {"en_US.UTF-8", 1252},    {"de_DE@euro", 1252},
        {"fr_FR", 1252},        {"ja_JP.UTF-8", 1252},    {"C", 1252},
        {"C.UTF-8", 1252},      {"POSIX", 1252},          {"", 1252},
        {"russian", 1252},
    };
    for (const auto& c : cases) {
        // The loop shares one assertion, so the trace names the locale that failed.
        SCOPED_TRACE(c.locale);
        EXPECT_EQ(CodePageOfLocale(c.locale), c.codePage);
    }
}

TEST(CodePage, FirstNonEmptyOfLcAllLcCtypeAndLangAndReadOnce)
{
    // An empty variable is skipped like an unset one. In the third case LC_ALL and LC_CTYPE are
    // both "", so LANG decides and gives 1251.
    const struct {
        std::optional<std::string> lcAll, lcCtype, lang;
        int codePage;
    } cases[] = {
        {"el_GR.UTF-8", "pl_PL.UTF-8", "ru_RU.UTF-8", 1253},
        {std::nullopt, "pl_PL.UTF-8", "ru_RU.UTF-8", 1250},
        {"", "", "ru_RU.UTF-8", 1251},
        {"", std::nullopt, std::nullopt, 1252},
        {std::nullopt, std::nullopt, std::nullopt, 1252},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.codePage);
        // Each case expects its own page without calling ReloadCodePage, so the test relies on
        // ScopedLocale bringing its variables into effect.
        const ScopedLocale locale(c.lcAll, c.lcCtype, c.lang);
        EXPECT_EQ(AnsiCodePage(), c.codePage);
    }

    const ScopedLocale russian("ru_RU.UTF-8");
    ASSERT_EQ(AnsiCodePage(), 1251);
    ::setenv("LANG", "el_GR.UTF-8", 1);  // put back by `russian`
    // The page is read once and kept, so changing LANG alone still leaves 1251.
    EXPECT_EQ(AnsiCodePage(), 1251);
    // ReloadCodePage reads the variables again, and the Greek LANG now gives 1253.
    ReloadCodePage();
    EXPECT_EQ(AnsiCodePage(), 1253);
}

TEST(CodePage, Utf8WhenValidElseTheUsersCodePage)
{
    const QString russian = QString::fromUtf8("Радскорпион Ёж");
    const std::string cp1251 = Encoded("windows-1251", russian);
    {
        const ScopedLocale locale("ru_RU.UTF-8");
        // The windows-1251 bytes are not accepted as UTF-8, so they are read in the Russian
        // locale's page 1251 and give the text back unchanged.
        EXPECT_EQ(DecodeForDisplay(cp1251), russian);
        EXPECT_EQ(DecodeForDisplay(russian.toStdString()), russian);
        // Plain ASCII reads the same either way.
        EXPECT_EQ(DecodeForDisplay("Ghoul"), "Ghoul");
    }
    {
        const ScopedLocale locale("en_US.UTF-8");
        // Under en_US the same bytes are read in page 1252 and come out as Latin letters, not as
        // the Russian text.
        EXPECT_EQ(DecodeForDisplay(cp1251), QString::fromUtf8("Ðàäñêîðïèîí ¨æ"));
        // Valid UTF-8 is taken as UTF-8 whatever the locale's page.
        EXPECT_EQ(DecodeForDisplay(russian.toStdString()), russian);
        // The page's own letters above 0x7F, the range 0x80 to 0x9F included.
        EXPECT_EQ(DecodeForDisplay("\x80 \x8A\x9F \xC4\xE9"), QString::fromUtf8("€ ŠŸ Äé"));
    }
    {
        const ScopedLocale locale("pl_PL.UTF-8");
        // The Polish locale reads these bytes in page 1250.
        EXPECT_EQ(DecodeForDisplay("\xA3\xF3\xBF\xEA\x9C"), QString::fromUtf8("Łóżęś"));
    }
}

TEST(CodePage, CaseFoldsAsTheCodePageDoes)
{
    const struct {
        const char* locale;
        const char* text;
        const char* folded;
    } cases[] = {
        {"ru_RU.UTF-8", "КОГОТЬ Смерти ЁЖ Ў", "коготь смерти ёж ў"},
        {"en_US.UTF-8", "GHOUL Åsa ŠŽŒŸ", "ghoul åsa šžœÿ"},
        {"tr_TR.UTF-8", "İZMİR Iğdır", "izmir iğdır"},  // the page's small letter of "İ" is "i"
        {"en_US.UTF-8", "ГЕРОЙ", "герой"},              // letters from outside the page fold too
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const ScopedLocale locale(c.locale);
        EXPECT_EQ(FoldCase(QString::fromUtf8(c.text)), QString::fromUtf8(c.folded));
    }
}
