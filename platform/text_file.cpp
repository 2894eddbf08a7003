#include "platform/text_file.h"

namespace platform {

namespace {

constexpr size_t kChunkSize = 65536;
constexpr char kEndOfText = '\x1A';

}  // namespace

TextReader::TextReader(const std::string& path)
    : file_(ByteFile::OpenRead(path)), chunk_(std::make_unique_for_overwrite<char[]>(kChunkSize))
{
    Lookahead();
}

bool TextReader::Refill()
{
    buffer_ = {};
    if (endOfText_)
        return false;
    buffer_ = std::string_view(chunk_.get(), file_.ReadSome(chunk_.get(), kChunkSize));
    const auto eot = buffer_.find(kEndOfText);
    if (eot != std::string_view::npos)
        buffer_ = buffer_.substr(0, eot);
    if (buffer_.empty() || eot != std::string_view::npos)
        endOfText_ = true;
    return !buffer_.empty();
}

void TextReader::Lookahead()
{
    while (buffer_.empty() && !endOfText_)
        Refill();
}

void TextReader::PassLine(std::string* line)
{
    for (;;) {
        if (buffer_.empty() && !Refill())
            return;  // the last line has no line end; a CR before the end stays
        const auto lf = buffer_.find('\n');
        if (line)
            line->append(buffer_.substr(0, lf));
        if (lf == std::string_view::npos) {
            buffer_ = {};
            continue;
        }
        buffer_.remove_prefix(lf + 1);
        if (line && !line->empty() && line->back() == '\r')
            line->pop_back();
        Lookahead();
        return;
    }
}

std::string TextReader::ReadLine()
{
    std::string line;
    PassLine(&line);
    return line;
}

void TextReader::SkipLine() { PassLine(nullptr); }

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
