#pragma once
// Helpers for the tests of the code page: the locale that chooses it, and text encoded in one.

#include "platform/text_codec.h"

#include <gtest/gtest.h>

#include <QStringEncoder>

#include <cstdlib>
#include <optional>
#include <string>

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
    ScopedLocale(std::optional<std::string> lcAll, std::optional<std::string> lcCtype,
                 std::optional<std::string> lang)
    {
        Set("LC_ALL", lcAll);
        Set("LC_CTYPE", lcCtype);
        Set("LANG", lang);
        platform::ReloadCodePage();
    }
    // LANG alone, as a user's session gives it.
    explicit ScopedLocale(const std::string& lang) : ScopedLocale(std::nullopt, std::nullopt, lang) {}

    ~ScopedLocale()
    {
        for (const Saved& saved : saved_)
            Put(saved.name, saved.value);
        platform::ReloadCodePage();
    }
    ScopedLocale(const ScopedLocale&) = delete;
    ScopedLocale& operator=(const ScopedLocale&) = delete;

private:
    struct Saved {
        const char* name = nullptr;
        std::optional<std::string> value;
    };

    void Set(const char* name, const std::optional<std::string>& value)
    {
        const char* old = std::getenv(name);
        saved_[count_++] = {name, old ? std::optional<std::string>(old) : std::nullopt};
        Put(name, value);
    }
    static void Put(const char* name, const std::optional<std::string>& value)
    {
        if (value)
            ::setenv(name, value->c_str(), 1);
        else
            ::unsetenv(name);
    }

    Saved saved_[3];
    int count_ = 0;
};

}  // namespace testsupport
