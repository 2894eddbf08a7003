#pragma once
// Bytes from files become text only for display: UTF-8 when valid, else Windows-1252.

#include <QString>
#include <string>

namespace platform {

QString DecodeForDisplay(const std::string& bytes);

// Text for the platform's byte-string services (error messages, integer text, paths): UTF-8.
std::string ToBytes(const QString& text);

}  // namespace platform
