#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

// The vendor's version file: one line per program, the first line holding the
// program's name gives its version as the second comma-separated field.
//
// The reader takes the file as it arrives, in pieces of any size, and says
// when it has seen enough. It never holds more than one line, and gives up
// (no version) on a file or a line too long to be the file it expects.
class VersionFile
{
public:
    static constexpr std::size_t kMaxFileBytes = 1024 * 1024;
    static constexpr std::size_t kMaxLineBytes = 64 * 1024;

    explicit VersionFile(std::string name);

    // The next bytes of the file; false once more bytes would change nothing.
    bool Feed(std::string_view bytes);
    // The end of the file (or of what could be read of it): the last line
    // counts even without a line end. The version, if one was found.
    std::optional<std::string> Finish();

    // The whole file at once.
    static std::optional<std::string> Find(std::string_view file, std::string_view name);
    // The version one line gives for the name, if it gives one.
    static std::optional<std::string> VersionInLine(std::string_view line, std::string_view name);

private:
    enum class Encoding { UNKNOWN, UTF8, UTF16LE, UTF16BE, UTF32LE, UTF32BE };
    enum class State { READING, FOUND, GAVE_UP };

    void DetectEncoding(bool atEnd);
    void Decode(std::string_view bytes);
    void Code(char32_t c);
    void Take(char c);
    void EndLine();

    std::string m_name;
    State m_state = State::READING;
    std::size_t m_total = 0;
    Encoding m_encoding = Encoding::UNKNOWN;
    std::string m_pending;  // bytes not yet decoded: the start of the file, or part of a code unit
    char16_t m_highSurrogate = 0;
    std::string m_line;
    bool m_afterCR = false;
    std::optional<std::string> m_version;
};

// Removes the first comma-separated field, and the comma that ends it, from
// the front of s and returns it. Double quotes enclose commas and are
// dropped; a quote right after a closing quote stands for itself.
std::string TakeCsvField(std::string& s);
// Removes from the front (the end) of s every character that is in set.
void TrimLeadingChars(std::string& s, std::string_view set);
void TrimTrailingChars(std::string& s, std::string_view set);
