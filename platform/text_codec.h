#pragma once
// Bytes from files become text only for display: UTF-8 when valid, else the single-byte (ANSI)
// code page of the user's language. The bytes themselves are never re-encoded.

#include <QString>
#include <string>
#include <string_view>

namespace platform {

// The ANSI code page of a locale name such as "ru_RU.UTF-8" or "sr_RS@latin", chosen by its
// language: 1250 Central European, 1251 Cyrillic, 1253 Greek, 1254 Turkish, 1255 Hebrew,
// 1256 Arabic, 1257 Baltic, 1258 Vietnamese, 874 Thai, 1252 for every other language and for "C".
int CodePageOfLocale(std::string_view locale);

// The code page of the user's locale: the first non-empty of LC_ALL, LC_CTYPE and LANG, as the
// C library takes it. Read from the environment once; after ReloadCodePage the next use reads it
// again.
int AnsiCodePage();
void ReloadCodePage();

QString DecodeForDisplay(const std::string& bytes);

// Lower-cases for a case-blind comparison as the ANSI code page does: a letter of the page becomes
// its small letter when the page holds that too (so "İ" becomes "i" in 1254); other characters,
// which only UTF-8 names bring, fold as Unicode does.
QString FoldCase(const QString& text);

// Text for the platform's byte-string services (error messages, integer text, paths): UTF-8.
std::string ToBytes(const QString& text);

}  // namespace platform
