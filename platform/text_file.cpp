#include "platform/text_file.h"

#include <utility>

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

std::string TextReader::ReadLine()
{
    std::string line;
    for (bool lineEnd = false; !lineEnd;)
        line += ReadPiece(lineEnd);
    Lookahead();
    return line;
}

std::string_view TextReader::ReadPiece(bool& lineEnd)
{
    lineEnd = false;
    if (buffer_.empty() && !Refill()) {
        lineEnd = true;  // the last line has no line end; a CR before the end stays
        return std::exchange(pendingCr_, false) ? "\r" : std::string_view();
    }
    if (std::exchange(pendingCr_, false)) {
        if (buffer_.front() != '\n')
            return "\r";
        buffer_.remove_prefix(1);  // CR LF across two chunks
        lineEnd = true;
        return {};
    }
    const auto lf = buffer_.find('\n');
    std::string_view piece = buffer_.substr(0, lf);
    buffer_ = lf == std::string_view::npos ? std::string_view() : buffer_.substr(lf + 1);
    lineEnd = lf != std::string_view::npos;
    if (!piece.empty() && piece.back() == '\r') {
        piece.remove_suffix(1);
        pendingCr_ = !lineEnd;  // at the end of the chunk the next byte decides
    }
    return piece;
}

void TextReader::SkipLine()
{
    for (bool lineEnd = false; !lineEnd;)
        ReadPiece(lineEnd);
    Lookahead();
}

TextWriter::TextWriter(const std::string& path) : file_(ByteFile::Create(path)) {}

TextWriter::TextWriter(ByteFile file) : file_(std::move(file)) {}

TextWriter::TextWriter(WholeFileReplacement replacement) : replacement_(std::move(replacement)) {}

TextWriter::~TextWriter()
{
    // An unfinished replacement is dropped with its scratch file.
    if (!open_ || replacement_)
        return;
    try {
        Close();
    } catch (...) {
        // The error of an abandoned file was already raised by the write that failed.
    }
}

void TextWriter::Write(std::string_view text)
{
    buffer_ += text;
    if (buffer_.size() >= 65536)
        Flush();
}

void TextWriter::Flush()
{
    // The buffer keeps its room for the next lines; what a failed write leaves is dropped, never
    // written twice.
    try {
        Out().Write(buffer_.data(), buffer_.size());
    } catch (...) {
        buffer_.clear();
        throw;
    }
    buffer_.clear();
}

void TextWriter::Close()
{
    if (!open_)
        return;
    open_ = false;
    Flush();
    if (replacement_)
        replacement_->Commit();
    else
        file_.Close();
}

}  // namespace platform
