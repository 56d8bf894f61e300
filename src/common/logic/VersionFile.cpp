/*
 * Searches a version list that arrives in pieces, turning UTF-16 and UTF-32 into UTF-8 on the way.
 * Feed passes bytes to Decode, which settles the encoding and hands characters to Take, by way of
 * Code for the wider encodings; Take gathers a line and EndLine tries it with VersionInLine.
 * m_state leaves READING once, for FOUND or GAVE_UP, and further input is then ignored. Finish
 * must follow the last Feed, since it closes the last line and ends a search without result as
 * GAVE_UP.
 */
#include "common/logic/VersionFile.h"

#include <utility>

namespace
{
const std::string_view kVersionTrim = " ,\t\r\n";
const char32_t kReplacement = 0xFFFD;
}  // namespace

VersionFile::VersionFile(std::string name) : m_name(std::move(name)) {}

bool VersionFile::Feed(std::string_view bytes)
{
    if (m_state != State::READING)
        return false;
    // m_total stays within kMaxFileBytes, so this cannot wrap; a file of exactly the limit is
    // still accepted.
    const std::size_t room = kMaxFileBytes - m_total;
    const bool tooLong = bytes.size() > room;
    if (tooLong)
        bytes = bytes.substr(0, room);
    m_total += bytes.size();
    Decode(bytes);
    // What lies beyond the limit is never looked at, so nothing found before
    // it may stand for the whole file.
    if (tooLong && m_state == State::READING)
        m_state = State::GAVE_UP;
    return m_state == State::READING;
}

std::optional<std::string> VersionFile::Finish()
{
    if (m_state == State::READING)
    {
        // A file under four bytes has no encoding settled yet. The empty Decode then runs what
        // waited in m_pending, so a whole file of "a,1" is still read.
        DetectEncoding(true);
        Decode({});
        if (m_state == State::READING && !m_line.empty())
            EndLine();
        if (m_state == State::READING)
            m_state = State::GAVE_UP;
    }
    return m_state == State::FOUND ? m_version : std::nullopt;
}

std::optional<std::string> VersionFile::Find(std::string_view file, std::string_view name)
{
    VersionFile reader{std::string(name)};
    reader.Feed(file);
    return reader.Finish();
}

// The name may stand anywhere in the line: the text before it is cut, the field it begins is
// dropped and the next one is trimmed, so "GlimClock, 3.2 ,x" gives "3.2". An empty version counts
// as none, and the search goes on to later lines.
std::optional<std::string> VersionFile::VersionInLine(std::string_view line, std::string_view name)
{
    const std::size_t at = line.find(name);
    if (at == std::string_view::npos)
        return std::nullopt;
    std::string rest(line.substr(at));
    TakeCsvField(rest);
    std::string version = TakeCsvField(rest);
    TrimLeadingChars(version, kVersionTrim);
    TrimTrailingChars(version, kVersionTrim);
    if (version.empty())
        return std::nullopt;
    return version;
}

// The byte-order marks the toolkit's automatic decoder knows; without one the
// file is UTF-8. UTF-32LE's mark begins with UTF-16LE's, so it comes first.
void VersionFile::DetectEncoding(bool atEnd)
{
    // Four bytes are the longest mark, so waiting for them recognises a mark split between two
    // pieces.
    if (m_encoding != Encoding::UNKNOWN || (m_pending.size() < 4 && !atEnd))
        return;
    // Lengths are given because the zero bytes in some marks would end a plain C string early.
    static const std::pair<std::string_view, Encoding> kMarks[] = {
        {std::string_view("\x00\x00\xFE\xFF", 4), Encoding::UTF32BE},
        {std::string_view("\xFF\xFE\x00\x00", 4), Encoding::UTF32LE},
        {std::string_view("\xEF\xBB\xBF", 3), Encoding::UTF8},
        {std::string_view("\xFE\xFF", 2), Encoding::UTF16BE},
        {std::string_view("\xFF\xFE", 2), Encoding::UTF16LE},
    };
    m_encoding = Encoding::UTF8;
    for (const auto& [mark, encoding] : kMarks)
        if (std::string_view(m_pending).substr(0, mark.size()) == mark)
        {
            m_encoding = encoding;
            m_pending.erase(0, mark.size());
            break;
        }
}

void VersionFile::Decode(std::string_view bytes)
{
    m_pending.append(bytes.data(), bytes.size());
    DetectEncoding(false);
    if (m_encoding == Encoding::UNKNOWN)
        return;

    // This view looks into m_pending, which must stay unchanged until the erase below. Bytes that
    // do not fill a unit wait there for the next call: five bytes of UTF-16 leave one.
    const std::string_view in = m_pending;
    const auto byte = [&](std::size_t i) { return static_cast<char32_t>(static_cast<unsigned char>(in[i])); };
    std::size_t used = 0;
    switch (m_encoding)
    {
        case Encoding::UTF8:
            // Bytes pass as they are: only ASCII matters to the search, and a
            // version with anything else in it is no number anyway.
            for (; used < in.size() && m_state == State::READING; ++used)
                Take(in[used]);
            break;
        case Encoding::UTF16LE:
        case Encoding::UTF16BE:
            for (; used + 2 <= in.size() && m_state == State::READING; used += 2)
            {
                const bool le = m_encoding == Encoding::UTF16LE;
                const char16_t unit = static_cast<char16_t>(le ? byte(used) | byte(used + 1) << 8
                                                               : byte(used) << 8 | byte(used + 1));
                if (m_highSurrogate)
                {
                    // The high half waits in a member, so a pair may be split between calls:
                    // 0xD83D, then 0xDE00, gives 0x1F600. Without a low half it becomes a
                    // replacement, and the present unit is then read on its own.
                    const char16_t high = std::exchange(m_highSurrogate, 0);
                    if (unit >= 0xDC00 && unit <= 0xDFFF)
                    {
                        Code(0x10000 + ((char32_t(high) - 0xD800) << 10) + (unit - 0xDC00));
                        continue;
                    }
                    Code(kReplacement);
                }
                if (unit >= 0xD800 && unit <= 0xDBFF)
                    m_highSurrogate = unit;
                else
                    Code(unit >= 0xDC00 && unit <= 0xDFFF ? kReplacement : unit);
            }
            break;
        case Encoding::UTF32LE:
        case Encoding::UTF32BE:
            for (; used + 4 <= in.size() && m_state == State::READING; used += 4)
            {
                const char32_t c = m_encoding == Encoding::UTF32LE
                                       ? byte(used) | byte(used + 1) << 8 | byte(used + 2) << 16 |
                                             byte(used + 3) << 24
                                       : byte(used) << 24 | byte(used + 1) << 16 |
                                             byte(used + 2) << 8 | byte(used + 3);
                Code(c);
            }
            break;
        case Encoding::UNKNOWN:
            break;
    }
    m_pending.erase(0, used);
}

// Passes one code point on as UTF-8: 0x20AC becomes E2 82 AC. Surrogates and values past 0x10FFFF
// are replaced first, which keeps the result within four bytes.
void VersionFile::Code(char32_t c)
{
    if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))
        c = kReplacement;
    if (c < 0x80)
    {
        Take(static_cast<char>(c));
        return;
    }
    char out[4];
    int n;
    if (c < 0x800)
    {
        out[0] = static_cast<char>(0xC0 | c >> 6);
        n = 2;
    }
    else if (c < 0x10000)
    {
        out[0] = static_cast<char>(0xE0 | c >> 12);
        n = 3;
    }
    else
    {
        out[0] = static_cast<char>(0xF0 | c >> 18);
        n = 4;
    }
    for (int i = 1; i < n; ++i)
        out[i] = static_cast<char>(0x80 | ((c >> (6 * (n - 1 - i))) & 0x3F));
    for (int i = 0; i < n; ++i)
        Take(out[i]);
}

void VersionFile::Take(char c)
{
    if (m_state != State::READING)
        return;
    // The flag lasts for one character, even across calls, so CR LF ends a single line when split
    // between pieces.
    const bool afterCR = std::exchange(m_afterCR, false);
    if (c == '\n' && afterCR)
        return;
    if (c == '\r' || c == '\n')
    {
        m_afterCR = c == '\r';
        EndLine();
        return;
    }
    if (m_line.size() >= kMaxLineBytes)
    {
        m_state = State::GAVE_UP;
        std::string().swap(m_line);
        return;
    }
    m_line.push_back(c);
}

void VersionFile::EndLine()
{
    std::optional<std::string> version = VersionInLine(m_line, m_name);
    m_line.clear();
    if (version)
    {
        m_version = std::move(version);
        m_state = State::FOUND;
    }
}

std::string TakeCsvField(std::string& s)
{
    std::string field;
    bool inQuotes = false;
    char prev = ' ';
    bool prevInQuotes = false;
    std::size_t i = 0;
    while (i < s.size())
    {
        const char c = s[i++];
        if (c == '"')
        {
            // A quote right after a closing one is kept and opens the quotes again: "a""b" yields
            // a"b. In an empty "" the first quote left prevInQuotes true, so nothing is added.
            if (prev == '"' && !prevInQuotes)
                field.push_back('"');
            inQuotes = !inQuotes;
        }
        else if (c == ',' && !inQuotes)
            break;
        else
            field.push_back(c);
        prev = c;
        prevInQuotes = inQuotes;
    }
    s.erase(0, i);
    return field;
}

void TrimLeadingChars(std::string& s, std::string_view set)
{
    // With nothing but characters of the set, the search gives npos and the whole string goes.
    s.erase(0, s.find_first_not_of(set));
}

void TrimTrailingChars(std::string& s, std::string_view set)
{
    const std::size_t last = s.find_last_not_of(set);
    s.erase(last == std::string::npos ? 0 : last + 1);
}
