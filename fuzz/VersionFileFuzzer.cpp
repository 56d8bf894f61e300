// Reads arbitrary bytes as the vendor's version file. The program feeds the
// reader whatever each socket read returns, so the same bytes cut at other
// places must give the same answer as the whole file at once; and for plain
// UTF-8 the answer must be the one a line-by-line reading gives.
#include "common/logic/VersionFile.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

namespace
{
void Require(bool condition, const char* what)
{
    if (condition)
        return;
    std::fprintf(stderr, "version file reader: %s\n", what);
    std::abort();
}

bool StartsWith(std::string_view s, std::string_view prefix)
{
    return s.substr(0, prefix.size()) == prefix;
}

// Without a byte-order mark every byte is taken as it is; lines end at CR,
// LF or CR LF, and the last counts without an end.
std::optional<std::string> ReadLineByLine(std::string_view file, std::string_view name)
{
    std::size_t start = 0;
    while (start < file.size())
    {
        std::size_t end = file.find_first_of("\r\n", start);
        if (end == std::string_view::npos)
            end = file.size();
        if (auto version = VersionFile::VersionInLine(file.substr(start, end - start), name))
            return version;
        start = end + 1;
        if (end < file.size() && file[end] == '\r' && start < file.size() && file[start] == '\n')
            ++start;
    }
    return std::nullopt;
}

bool HasMark(std::string_view file)
{
    static const std::string_view kMarks[] = {
        std::string_view("\x00\x00\xFE\xFF", 4), "\xEF\xBB\xBF", "\xFE\xFF", "\xFF\xFE"};
    for (std::string_view mark : kMarks)
        if (StartsWith(file, mark))
            return true;
    return false;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzedDataProvider input(data, size);
    // Mostly the program's own name; sometimes another, even an empty one.
    const std::string name =
        input.ConsumeBool() ? std::string("GlimClock") : input.ConsumeRandomLengthString(16);
    const unsigned cutSeed = input.ConsumeIntegral<uint16_t>();
    const std::string file = input.ConsumeRemainingBytesAsString();

    const std::optional<std::string> whole = VersionFile::Find(file, name);
    if (whole)
    {
        Require(!whole->empty(), "empty version");
        Require(whole->find_first_of("\r\n") == std::string::npos, "line end in version");
        const char first = whole->front(), last = whole->back();
        Require(first != ' ' && first != '\t' && first != ',', "untrimmed start");
        Require(last != ' ' && last != '\t' && last != ',', "untrimmed end");
    }

    // The same bytes in pieces of 1 to 64 bytes, cut where the seed says.
    VersionFile pieces(name);
    unsigned state = cutSeed | 1u;
    for (std::size_t at = 0; at < file.size();)
    {
        state = state * 1103515245u + 12345u;
        const std::size_t n = 1 + (state >> 16) % 64;
        if (!pieces.Feed(std::string_view(file).substr(at, n)))
            break;
        at += n;
    }
    Require(pieces.Finish() == whole, "pieces and whole file disagree");

    if (!HasMark(file))
        Require(ReadLineByLine(file, name) == whole, "differs from a line-by-line reading");
    return 0;
}
