/*
 * Chooses the user's ANSI code page from the locale environment variables, falling back to 1252
 * when none names a known language. The page is loaded lazily into a cached CodePage holding the
 * converter name and a lowercase table for each of its characters. DecodeForDisplay tries UTF-8
 * first and falls back to that page. FoldCase lowers characters through the table, so a page
 * character only lowers to a letter the page can also hold. ReloadCodePage drops the cache, and
 * the next call reads the environment again.
 */
#include "platform/text_codec.h"

#include "platform/ascii.h"

#include <QStringDecoder>
#include <QStringEncoder>

#include <cstdlib>
#include <memory>
#include <unordered_map>

namespace platform {

namespace {

constexpr int kDefaultCodePage = 1252;

// Languages (with a script modifier where the script decides) and the ANSI code page they use.
struct LanguagePage {
    std::string_view language;
    int codePage;
};
constexpr LanguagePage kLanguagePages[] = {
    {"sq", 1250}, {"bs", 1250},  {"cs", 1250}, {"hr", 1250},          {"hu", 1250},          {"pl", 1250},
    {"ro", 1250}, {"sh", 1250},  {"sk", 1250}, {"sl", 1250},          {"sr@latin", 1250},    {"tk", 1250},
    {"ba", 1251}, {"be", 1251},  {"bg", 1251}, {"bs@cyrillic", 1251}, {"cv", 1251},          {"kk", 1251},
    {"ky", 1251}, {"mk", 1251},  {"mn", 1251}, {"os", 1251},          {"ru", 1251},          {"sah", 1251},
    {"sr", 1251}, {"tg", 1251},  {"tt", 1251}, {"uk", 1251},          {"uz@cyrillic", 1251}, {"el", 1253},
    {"az", 1254}, {"tr", 1254},  {"uz", 1254}, {"he", 1255},          {"iw", 1255},          {"yi", 1255},
    {"ar", 1256}, {"ckb", 1256}, {"fa", 1256}, {"ps", 1256},          {"sd", 1256},          {"ug", 1256},
    {"ur", 1256}, {"et", 1257},  {"lt", 1257}, {"lv", 1257},          {"vi", 1258},          {"th", 874},
};

int LookUpLanguage(std::string_view language)
{
    for (const LanguagePage& entry : kLanguagePages)
        if (entry.language == language)
            return entry.codePage;
    // Zero means no match; every code page in the table is non-zero.
    return 0;
}

// The code page with what decoding and folding need of it.
struct CodePage {
    int number = kDefaultCodePage;
    QByteArray name;                               // as ICU knows it: "windows-1251"
    std::unordered_map<char16_t, char16_t> lower;  // every character of the page -> its small letter
};

CodePage LoadCodePage(int number)
{
    CodePage page;
    page.number = number;
    // For example, 1251 becomes "windows-1251".
    page.name = "windows-" + QByteArray::number(number);
    QStringDecoder decoder(page.name.constData());
    QStringEncoder encoder(page.name.constData());
    if (!decoder.isValid() || !encoder.isValid())
        return page;  // no converter for it: the Unicode fold alone
    QString characters[256];
    // Each byte is decoded alone after a reset, so no partial sequence carries over; a byte that
    // fails or gives more than one unit stays empty and is left out of the table.
    for (int byte = 0; byte < 256; ++byte) {
        const char raw = static_cast<char>(byte);
        decoder.resetState();
        const QString c = decoder.decode(QByteArrayView(&raw, 1));
        if (!decoder.hasError() && c.size() == 1)
            characters[byte] = c;
    }
    for (const QString& c : characters) {
        if (c.isEmpty())
            continue;
        // The simple lowercase: "İ" lowers to "i" and a combining dot, of which the "i" counts.
        const QString small = c.toLower().left(1);
        encoder.resetState();
        const QByteArray back = encoder.encode(small);
        // The lowercase is kept only when it encodes back to one byte that decodes to that same
        // character; otherwise the character folds to itself.
        const bool inPage =
            !encoder.hasError() && back.size() == 1 && characters[static_cast<unsigned char>(back[0])] == small;
        page.lower[c[0].unicode()] = inPage ? small[0].unicode() : c[0].unicode();
    }
    return page;
}

CodePage LoadUsersCodePage()
{
    // LC_ALL overrides LC_CTYPE, which overrides LANG; the first non-empty one decides.
    for (const char* variable : {"LC_ALL", "LC_CTYPE", "LANG"}) {
        const char* value = std::getenv(variable);
        if (value && *value)
            return LoadCodePage(CodePageOfLocale(value));
    }
    return LoadCodePage(kDefaultCodePage);
}

std::unique_ptr<CodePage>& CachedCodePage()
{
    // Filled on first use and emptied by ReloadCodePage.
    static std::unique_ptr<CodePage> page;
    return page;
}

const CodePage& UsersCodePage()
{
    std::unique_ptr<CodePage>& page = CachedCodePage();
    if (!page)
        page = std::make_unique<CodePage>(LoadUsersCodePage());
    return *page;
}

}  // namespace

int CodePageOfLocale(std::string_view locale)
{
    // language[_territory][.codeset][@modifier]
    const std::string_view language = locale.substr(0, locale.find_first_of("_.@"));
    const size_t at = locale.find('@');
    if (at != std::string_view::npos) {
        const std::string withScript = AsciiLower(language) + "@" + AsciiLower(locale.substr(at + 1));
        if (const int page = LookUpLanguage(withScript))
            return page;
    }
    const int page = LookUpLanguage(AsciiLower(language));
    return page ? page : kDefaultCodePage;
}

int AnsiCodePage() { return UsersCodePage().number; }

void ReloadCodePage() { CachedCodePage().reset(); }

QString DecodeForDisplay(const std::string& bytes)
{
    const QByteArrayView view(bytes.data(), qsizetype(bytes.size()));
    // Any invalid UTF-8 sequence sets hasError, and the whole text is then decoded with the code
    // page instead.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(view);
    if (!utf8.hasError())
        return text;
    QStringDecoder ansi(UsersCodePage().name.constData());
    // Latin-1 maps every byte to one character, so nothing is lost when the page has no converter.
    if (!ansi.isValid())
        return QString::fromLatin1(view);
    return ansi.decode(view);
}

QString FoldCase(const QString& text)
{
    const auto& lower = UsersCodePage().lower;
    QString folded = text;
    for (QChar& c : folded) {
        const auto found = lower.find(c.unicode());
        // A character missing from the page's table falls back to QChar's own toLower.
        c = found != lower.end() ? QChar(found->second) : c.toLower();
    }
    return folded;
}

// Always gives UTF-8, whatever the code page.
std::string ToBytes(const QString& text) { return text.toStdString(); }

}  // namespace platform
