/*
 * Finds one program's version in a comma-separated list that may arrive whole or in pieces and in
 * several encodings. A VersionFile is built with the program's name, takes bytes through Feed
 * until that returns false, and gives the version or nothing from Finish; Find does the same for a
 * complete text. The field and trimming helpers are tested first, since the line cases rest on the
 * same rules for quotes, commas and blanks. Later tests cover line ends, byte-order marks, the
 * size limits and random bytes.
 */
#include "common/logic/VersionFile.h"

#include <gtest/gtest.h>

#include <string>

using namespace std::string_literals;

namespace
{
const char* const kName = "GlimClock";

// Puts quotes around a version, so an empty one would read as "" and differ from none, and stray
// blanks or a CR show up in a failure message.
std::string Show(const std::optional<std::string>& v)
{
    return v ? "\"" + *v + "\"" : "none";
}

// UTF-16 or UTF-32 of an ASCII text, with its byte-order mark.
std::string Wide(const std::string& ascii, int width, bool littleEndian)
{
    std::string out;
    // Writes one code unit of the given width. Little-endian starts with the lowest byte: 0xFEFF
    // at width 2 uses shifts 0 and 8 and gives FF FE. Big-endian at width 4 uses shifts 24, 16, 8
    // and 0 and gives 00 00 FE FF.
    const auto unit = [&](unsigned long u) {
        for (int i = 0; i < width; ++i)
        {
            const int shift = littleEndian ? 8 * i : 8 * (width - 1 - i);
            out.push_back(static_cast<char>((u >> shift) & 0xFF));
        }
    };
    // The mark goes through the same path as the text, so its byte order matches. A caller that
    // wants 16-bit text without it drops the first two bytes.
    unit(0xFEFF);
    for (char c : ascii)
        unit(static_cast<unsigned char>(c));
    return out;
}
}  // namespace

TEST(VersionFile, TakeCsvFieldTakesOneFieldAndItsComma)
{
    const struct
    {
        std::string in, field, rest;
    } cases[] = {
        {"GlimClock,3.3", "GlimClock", "3.3"},
        {"3.3", "3.3", ""},
        {"", "", ""},
        {",3.3", "", "3.3"},
        {"a,b,c", "a", "b,c"},
        {"\"3.3\",2024", "3.3", "2024"},           // quotes dropped
        {"\"a,b\",c", "a,b", "c"},                 // a comma inside quotes belongs to the field
        {"\"a\"\"b\",c", "a\"b", "c"},             // doubled quote: a literal one
        {"\"\",x", "", "x"},                       // empty quoted field
        {"\"\"\"\",x", "\"", "x"},                 // just a literal quote
        {"a\"b,c\",d", "ab,c", "d"},               // quotes may open mid-field
        {"\"open, never closed", "open, never closed", ""},
        {" 3.3 ,x", " 3.3 ", "x"},                 // spaces kept: trimming is the caller's
    };
    for (const auto& c : cases)
    {
        // TakeCsvField shortens its argument to what follows the comma, so it works on a copy and
        // c.in stays whole for the message. For a"b,c",d the quote opens after the a and shields
        // the first comma: the field is ab,c and d remains.
        std::string s = c.in;
        EXPECT_EQ(c.field, TakeCsvField(s)) << c.in;
        EXPECT_EQ(c.rest, s) << c.in;
    }
}

TEST(VersionFile, TrimsRemoveOnlyCharactersOfTheSetAtTheirEnd)
{
    const struct
    {
        std::string in, leading, trailing;
    } cases[] = {
        {" ,\t3.3\r\n", "3.3\r\n", " ,\t3.3"},
        {"3.3", "3.3", "3.3"},
        {"", "", ""},
        {" \t, ", "", ""},
        {" 3 . 3 ", "3 . 3 ", " 3 . 3"},
    };
    for (const auto& c : cases)
    {
        std::string s = c.in;
        TrimLeadingChars(s, " ,\t\r\n");
        EXPECT_EQ(c.leading, s) << "leading of [" << c.in << "]";
        // Starts again from the input, so each trim is tested alone. Of " ,\t3.3\r\n" the leading
        // trim takes three characters and the trailing one two.
        s = c.in;
        TrimTrailingChars(s, " ,\t\r\n");
        EXPECT_EQ(c.trailing, s) << "trailing of [" << c.in << "]";
    }
}

// A line counts if it holds the name anywhere, in the same case, and a field with something left
// after trimming follows the comma. A line that fails either test is passed over and the search
// goes on, so a bad entry does not hide a good one below it.
TEST(VersionFile, FirstLineWithTheNameAndAVersionGivesIt)
{
    const struct
    {
        const char* what;
        std::string file;
        std::optional<std::string> version;
    } cases[] = {
        {"plain", "GlimClock,3.3", "3.3"},
        {"with spaces and a date after", "GlimClock, 3.3, 2024-03-01\n", "3.3"},
        {"quoted version and a trailing comma", "GlimClock,\"3.3\",\n", "3.3"},
        {"after other programs", "OtherTool, 1.4\nGlimClock, 3.3\n", "3.3"},
        {"first matching line wins", "GlimClock, 3.3\nGlimClock, 4.0\n", "3.3"},
        {"space instead of a comma: next line", "GlimClock 3.3\nGlimClock, 3.4\n", "3.4"},
        {"space instead of a comma only", "GlimClock 3.3\n", std::nullopt},
        {"name as a substring: the first such line", "GlimClockPro, 9.1\nGlimClock, 3.3\n", "9.1"},
        {"text before the name", "Products: GlimClock, 3.3", "3.3"},
        {"quoted name swallows the comma", "\"GlimClock\",\"3.3\"\n", std::nullopt},
        {"quoted name, then a good line", "\"GlimClock\",\"3.3\"\nGlimClock,3.5\n", "3.5"},
        {"case matters", "glimclock, 3.3\nGLIMCLOCK, 3.3\n", std::nullopt},
        {"empty version skipped", "GlimClock,\nGlimClock, ,\nGlimClock,3.3\n", "3.3"},
        {"blank lines and headings", "\n\n# versions\n\nGlimClock,3.3\n", "3.3"},
        {"tabs trimmed", "GlimClock,\t3.3\t,x", "3.3"},
        {"inner spaces kept", "GlimClock, 3 .3", "3 .3"},
        {"name absent", "OtherTool, 1.4\n", std::nullopt},
        {"empty file", "", std::nullopt},
        {"name alone", "GlimClock", std::nullopt},
    };
    // The quoted-name row shows that fields are taken from the name onwards, not from the start of
    // the line. From there the text is GlimClock","3.3" and the quote after the name opens a
    // quoted part that holds the comma. The next quote closes it, no separating comma is left, and
    // so there is no version field.
    for (const auto& c : cases)
        EXPECT_EQ(Show(c.version), Show(VersionFile::Find(c.file, kName))) << c.what;
}

TEST(VersionFile, LineEndsAreLfCrLfOrCr)
{
    const std::string lines[] = {"OtherTool, 1.4", "GlimClock 3.0", "GlimClock, 3.3, 2024-03-01"};
    for (const std::string& eol : {"\n"s, "\r\n"s, "\r"s})
    {
        std::string file;
        for (const std::string& l : lines)
            file += l + eol;
        EXPECT_EQ("\"3.3\"", Show(VersionFile::Find(file, kName))) << "line end " << eol.size();
    }
    // CR LF split by the end of a piece is still one line end.
    VersionFile reader(kName);
    // The reader has to remember across calls that the last byte was a CR, both before the line
    // that counts and after it.
    reader.Feed("GlimClock 1\r");
    reader.Feed("\nGlimClock,3.3\r");
    reader.Feed("\n");
    EXPECT_EQ("\"3.3\"", Show(reader.Finish()));
    // The version does not carry a stray CR into the next line.
    EXPECT_EQ("\"3.3\"", Show(VersionFile::Find("GlimClock,3.3\r\rGlimClock,4\r", kName)));
}

TEST(VersionFile, DecodesByItsByteOrderMark)
{
    const std::string text = "OtherTool, 1.4\r\nGlimClock, 3.3\r\n";
    const struct
    {
        const char* what;
        std::string file;
    } cases[] = {
        {"UTF-8 without mark", text},
        {"UTF-8 with mark", "\xEF\xBB\xBF" + text},
        {"UTF-8 with mark, name first", "\xEF\xBB\xBFGlimClock,3.3"},
        {"UTF-16LE", Wide(text, 2, true)},
        {"UTF-16BE", Wide(text, 2, false)},
        {"UTF-32LE", Wide(text, 4, true)},
        {"UTF-32BE", Wide(text, 4, false)},
        {"UTF-8 with other scripts", "Zeitmesser \xC3\xBC" "ber alles, 2.0\nGlimClock, 3.3 \xE2\x80\x94 new\n"},
    };
    for (const auto& c : cases)
    {
        const std::optional<std::string> version = VersionFile::Find(c.file, kName);
        // The dash does not end a field, so this version runs on to the end of its line. It also
        // shows that characters beyond ASCII come out as UTF-8.
        if (std::string(c.what) == "UTF-8 with other scripts")
            EXPECT_EQ("\"3.3 \xE2\x80\x94 new\"", Show(version)) << c.what;
        else
            EXPECT_EQ("\"3.3\"", Show(version)) << c.what;
        // The same file, a byte at a time, as a slow server would send it.
        VersionFile reader(kName);
        // Splits marks, wide units and multi-byte characters between calls, so half-read ones must
        // be kept until the rest comes. Feed's result is ignored here: bytes that follow a found
        // version leave it as it is.
        for (char b : c.file)
            reader.Feed(std::string(1, b));
        EXPECT_EQ(Show(version), Show(reader.Finish())) << c.what << ", byte by byte";
    }
    // UTF-16 without a mark is not recognised: the zero bytes split the name.
    std::string noMark = Wide("GlimClock,3.3\n", 2, true).substr(2);
    EXPECT_EQ("none", Show(VersionFile::Find(noMark, kName)));
    // Beyond the basic plane, and broken surrogates, decode without harm.
    const std::string odd = "\xFF\xFE"s + "\x3D\xD8\x00\xDE"s +  // U+1F600
                            "\x00\xDC"s +                       // lone low surrogate
                            "\x00\xD8"s +                       // high surrogate, then no low
                            Wide("GlimClock,3.3\n", 2, true).substr(2);
    // The lone high surrogate stands directly before the G of the name. The version is found only
    // if the decoder gives up the broken half without swallowing the unit after it.
    EXPECT_EQ("\"3.3\"", Show(VersionFile::Find(odd, kName)));
    // A mark and nothing else.
    EXPECT_EQ("none", Show(VersionFile::Find("\xFF\xFE", kName)));
    EXPECT_EQ("none", Show(VersionFile::Find("\xEF\xBB\xBF", kName)));
}

// Both limits are inclusive, and passing one before a version is found ends the search for good.
// An overlong line is not just skipped: the good line after it goes unread. A version found
// earlier stands, whatever follows.
TEST(VersionFile, GivesUpOnAFileOrALineTooLongToBeTheVersionFile)
{
    const std::size_t kFile = VersionFile::kMaxFileBytes;
    const std::size_t kLine = VersionFile::kMaxLineBytes;
    // These are 14 bytes, so the filler of kFile - 14 line ends reaches the limit exactly. With
    // one more, only the closing line end lies beyond it, and that is enough to give no version.
    const std::string good = "GlimClock,3.3\n";
    const struct
    {
        const char* what;
        std::string file;
        std::optional<std::string> version;
    } cases[] = {
        {"version before a long tail", good + std::string(kFile, 'x'), "3.3"},
        {"filler lines fill the limit exactly", std::string(kFile - good.size(), '\n') + good, "3.3"},
        {"one byte over the limit", std::string(kFile - good.size() + 1, '\n') + good, std::nullopt},
        {"line at the limit", std::string(kLine, 'x') + "\n" + good, "3.3"},
        {"line one byte over the limit", std::string(kLine + 1, 'x') + "\n" + good, std::nullopt},
        {"long line holding the name", "GlimClock,3.3" + std::string(kLine, ' ') + "\n", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Show(c.version), Show(VersionFile::Find(c.file, kName))) << c.what;
}

TEST(VersionFile, SaysWhenReadingOnWouldChangeNothing)
{
    VersionFile found(kName);
    EXPECT_TRUE(found.Feed("OtherTool, 1.4\n"));
    // The line end settles the answer within this piece, though an unfinished line follows. The
    // 4.0 fed next is ignored.
    EXPECT_FALSE(found.Feed("GlimClock, 3.3\nmore"));
    EXPECT_FALSE(found.Feed("GlimClock, 4.0\n"));
    EXPECT_EQ("\"3.3\"", Show(found.Finish()));

    // An endless stream stops at the limit, in however many pieces it comes.
    VersionFile endless(kName);
    const std::string piece(4096, 'x');
    std::size_t fed = 0;
    // Only accepted pieces are counted, so fed is the total before the refusal. The pieces hold no
    // line end, so the line limit stops them.
    while (endless.Feed(piece))
        fed += piece.size();
    EXPECT_LE(fed, VersionFile::kMaxLineBytes);
    EXPECT_EQ("none", Show(endless.Finish()));

    VersionFile lines(kName);
    fed = 0;
    const std::string line = "OtherTool, 1.4\n";
    while (lines.Feed(line))
        fed += line.size();
    EXPECT_LE(fed, VersionFile::kMaxFileBytes);
    // Together with the check above this pins the stop to one line: a line is 15 bytes, so fed is
    // within the limit and fed + 15 is beyond it. Stopping early would fail here, stopping late
    // above.
    EXPECT_GT(fed, VersionFile::kMaxFileBytes - line.size());
    EXPECT_EQ("none", Show(lines.Finish()));
}

TEST(VersionFile, BinaryGarbageGivesNoVersion)
{
    std::string garbage;
    // A fixed start value gives the same bytes on each run, so a failure can be repeated. Unsigned
    // arithmetic wraps by definition, which the multiplication relies on.
    unsigned state = 12345;
    for (int i = 0; i < 200000; ++i)
    {
        state = state * 1103515245 + 12345;
        // Takes bits 16 to 23, because the low bits of such a generator repeat quickly; the lowest
        // one merely alternates.
        garbage.push_back(static_cast<char>(state >> 16));
    }
    // The same bytes are read as UTF-8, UTF-16 in both byte orders and big-endian UTF-32. The s
    // suffix keeps the zero bytes of the last mark, which would otherwise end the string at once.
    for (const std::string& prefix : {""s, "\xFF\xFE"s, "\xFE\xFF"s, "\x00\x00\xFE\xFF"s})
        EXPECT_EQ("none", Show(VersionFile::Find(prefix + garbage, kName)));
    // The name amid garbage still counts when its line is readable.
    EXPECT_EQ("\"3.3\"", Show(VersionFile::Find(garbage.substr(0, 1000) + "\nGlimClock,3.3\n", kName)));
}
