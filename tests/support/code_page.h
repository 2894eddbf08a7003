#pragma once
// Helpers for the tests of the code page: the locale that chooses it, and text encoded in one.

#include "platform/text_codec.h"
#include "tests/support/scoped_environment.h"

#include <gtest/gtest.h>

#include <QStringEncoder>

#include <optional>
#include <string>
#include <utility>

namespace testsupport {

// The bytes of `text` in the codec ("windows-1251"); every character must be in it.
inline std::string Encoded(const char* codec, const QString& text)
{
    QStringEncoder encoder(codec);
    const QByteArray bytes = encoder.encode(text);
    EXPECT_FALSE(encoder.hasError()) << codec;
    return bytes.toStdString();
}

// Sets the locale variables that choose the ANSI code page while it lives, then puts them back.
class ScopedLocale {
public:
    // Each variable is set to its value, or unset for std::nullopt.
    ScopedLocale(std::optional<std::string> lcAll, std::optional<std::string> lcCtype, std::optional<std::string> lang)
        : environment_{{"LC_ALL", std::move(lcAll)}, {"LC_CTYPE", std::move(lcCtype)}, {"LANG", std::move(lang)}}
    {
        platform::ReloadCodePage();
    }
    // LANG alone, as a user's session gives it.
    explicit ScopedLocale(const std::string& lang) : ScopedLocale(std::nullopt, std::nullopt, lang) {}

    // The cache is dropped here; the next use reads the variables, which are back by then.
    ~ScopedLocale() { platform::ReloadCodePage(); }

private:
    ScopedEnvironment environment_;
};

}  // namespace testsupport
