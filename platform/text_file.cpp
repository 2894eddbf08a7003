#include "platform/text_file.h"

namespace platform {

namespace {

constexpr size_t kChunkSize = 65536;
constexpr char kEndOfText = '\x1A';

}  // namespace

TextReader::TextReader(const std::string& path) : file_(ByteFile::OpenRead(path))
{
    Lookahead();
}

bool TextReader::Refill()
{
    buffer_.clear();
    pos_ = 0;
    if (endOfText_)
        return false;
    buffer_.resize(kChunkSize);
    buffer_.resize(file_.ReadSome(buffer_.data(), kChunkSize));
    const auto eot = buffer_.find(kEndOfText);
    if (eot != std::string::npos)
        buffer_.resize(eot);
    if (buffer_.empty() || eot != std::string::npos)
        endOfText_ = true;
    return !buffer_.empty();
}

void TextReader::Lookahead()
{
    while (pos_ >= buffer_.size() && !endOfText_)
        Refill();
}

std::string TextReader::ReadLine()
{
    std::string line;
    for (;;) {
        if (pos_ >= buffer_.size() && !Refill())
            return line;  // the last line has no line end; a CR before the end stays
        const auto lf = buffer_.find('\n', pos_);
        if (lf == std::string::npos) {
            line.append(buffer_, pos_, std::string::npos);
            pos_ = buffer_.size();
            continue;
        }
        line.append(buffer_, pos_, lf - pos_);
        pos_ = lf + 1;
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        Lookahead();
        return line;
    }
}

TextWriter::TextWriter(const std::string& path) : file_(ByteFile::Create(path)) {}

TextWriter::TextWriter(ByteFile file) : file_(std::move(file)) {}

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
