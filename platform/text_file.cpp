#include "platform/text_file.h"

namespace platform {

TextReader::TextReader(const std::string& path) : text_(ReadAllBytes(path))
{
    const auto eot = text_.find('\x1A');
    if (eot != std::string::npos)
        text_.resize(eot);
}

std::string TextReader::ReadLine()
{
    if (Eof())
        return {};
    const auto lf = text_.find('\n', pos_);
    const size_t end = lf == std::string::npos ? text_.size() : lf;
    size_t stop = end;
    if (lf != std::string::npos && stop > pos_ && text_[stop - 1] == '\r')
        --stop;
    std::string line = text_.substr(pos_, stop - pos_);
    pos_ = lf == std::string::npos ? text_.size() : end + 1;
    return line;
}

TextWriter::TextWriter(const std::string& path) : file_(ByteFile::Create(path)) {}

TextWriter::~TextWriter()
{
    if (!open_)
        return;
    try {
        Close();
    } catch (...) {
        // The error of an abandoned file was already raised by the write that failed.
    }
}

void TextWriter::WriteLine(const std::string& line)
{
    buffer_ += line;
    buffer_ += "\r\n";
    if (buffer_.size() >= 65536)
        Flush();
}

void TextWriter::Flush()
{
    std::string pending;
    pending.swap(buffer_);
    file_.Write(pending.data(), pending.size());
}

void TextWriter::Close()
{
    if (!open_)
        return;
    open_ = false;
    Flush();
    file_.Close();
}

}  // namespace platform
